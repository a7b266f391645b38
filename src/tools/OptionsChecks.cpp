/*
 * Checks the box texts of two dialogs in a fixed order and stops at the first failure, so the
 * caller gets a single refusal to act on. The checks hand back no numbers; the two read functions
 * at the end turn box texts into the values to store.
 */
#include "tools/OptionsChecks.h"

#include "services/DataFolders.h"
#include "services/InputChecks.h"
#include "services/Messages.h"
#include "services/NumberText.h"

namespace tesk {

OptionsRefusal ValidateOptions(std::string_view minText, std::string_view maxText) {
  if (!CheckRange(minText, 0, 150)) return OptionsRefusal::Minimum;
  if (!CheckRange(maxText, 0, 150)) return OptionsRefusal::Maximum;
  // Equal values are refused as well: 50 and 50 give Order.
  if (!(ParseLeadingNumber(maxText) > ParseLeadingNumber(minText))) {
    ShowMessage("Invalid range for parametric graphs. Min Value should be < Max Value", MbOk, "");
    return OptionsRefusal::Order;
  }
  return OptionsRefusal::None;
}

SettingsCheck ValidateSettings(std::string_view pathText, std::string_view sizeText,
                               std::string_view extText) {
  SettingsCheck check;
  check.path = std::string(pathText);
  // The empty test must come first, because back() needs at least one character. "/data" becomes
  // "/data/".
  if (check.path.empty() || check.path.back() != '/') check.path += '/';
  if (!ValidPath(check.path, true)) {
    ShowMessage("Invalid Path for Data Files", MbOk + MbIconStop, Titles().ErrorTitle);
    check.refused = SettingsRefusal::Path;
    return check;
  }
  if (!CheckRange(sizeText, 4096, 16384, "Size of Command History Window")) {
    check.refused = SettingsRefusal::Size;
    return check;
  }
  for (char c : extText) {
    // Lower-case letters are refused, not converted.
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      ShowMessage("Invalid character in file extension", MbOk + MbIconStop,
                  Titles().InvalidCharTitle);
      check.refused = SettingsRefusal::Extension;
      return check;
    }
  }
  return check;
}

float ReadSingleText(std::string_view text) { return static_cast<float>(ParseLeadingNumber(text)); }

int16_t ReadWholeText(std::string_view text) { return RoundToInt16(ParseLeadingNumber(text)); }

}  // namespace tesk
