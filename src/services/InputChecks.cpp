#include "services/InputChecks.h"

#include "services/AppError.h"
#include "services/Messages.h"
#include "services/NumberText.h"

namespace tesk {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool CheckRange(std::string_view text, double minimum, double maximum, std::string& fieldName) {
  if (!fieldName.empty()) fieldName += ": ";
  const std::string_view trimmed = TrimBlanks(text);
  std::string prompt;
  if (trimmed.empty()) {
    prompt = fieldName + "Blank field not allowed";
  } else {
    bool inside = false;
    try {
      const double value = ParseLeadingNumber(trimmed);
      inside = value >= minimum && value <= maximum;
    } catch (const AppError&) {
      inside = false;  // a number too large for any range
    }
    if (inside) return true;
    prompt = fieldName + "Value " + QuotedItem(trimmed, '\'') +
             " is outside input range\r\nValid range is: " + DecimalPointText(minimum) + "-" +
             DecimalPointText(maximum);
  }
  ShowMessage(prompt, MbIconStop, Titles().RangeErrorTitle);
  return false;
}

bool CheckRange(std::string_view text, double minimum, double maximum,
                const std::string& fieldName) {
  std::string local = fieldName;
  return CheckRange(text, minimum, maximum, local);
}

bool CheckTypedNumber(std::string_view text, const std::string& fieldName) {
  const std::string_view trimmed = TrimBlanks(text);
  try {
    if (trimmed.empty() || ParseTypedNumber(trimmed)) return true;
  } catch (const AppError&) {
    return true;  // a number, if one too large: the range checks speak about its size
  }
  std::string prompt = (fieldName.empty() ? "" : fieldName + ": ") + "Value " +
                       QuotedItem(trimmed, '\'') + " is not a number";
  if (trimmed.find(',') != std::string_view::npos)
    prompt += "\r\nUse a point (.) as decimal separator";
  ShowMessage(prompt, MbIconStop, Titles().InvalidCharTitle);
  return false;
}

int GetArrayIndex(const std::vector<bool>& group, int lowerBound) {
  int index = lowerBound;
  for (size_t i = 0; i < group.size(); ++i)
    if (group[i]) index = lowerBound + static_cast<int>(i);
  return index;
}

bool SetArrayIndex(std::vector<bool>& group, int index, int lowerBound) {
  group.assign(group.size(), false);
  const int position = index - lowerBound;
  if (position < 0 || position >= static_cast<int>(group.size())) {
    ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", MbOk,
                Titles().RangeErrorTitle);
    return false;
  }
  group[static_cast<size_t>(position)] = true;
  return true;
}

int NumericKeyFilter(int keyCode, std::string_view boxText) {
  // Backspace, tab and 12 are editing keys, and "." (46) always passes so that ".5" can be typed
  // into an empty box. Arrow keys never arrive as characters, so their key numbers (37..40) are
  // not let through unconditionally: as characters they are "%&'(".
  if (keyCode == 8 || keyCode == 9 || keyCode == 12 || keyCode == 46) return keyCode;
  if (keyCode <= 0 || keyCode > 0x7F) return 0;
  std::string candidate(boxText);
  candidate += static_cast<char>(keyCode);
  return IsNumericText(candidate) ? keyCode : 0;
}

}  // namespace tesk
