#pragma once
// The checks and read-backs of the options and settings dialogs over their box texts. The
// dialogs only map a refusal to the box that gets the focus.
#include <cstdint>
#include <string>
#include <string_view>

namespace tesk {

// What OK of the options dialog refused first; its message has been shown.
enum class OptionsRefusal { None, Minimum, Maximum, Order };
// Minimum and maximum of the parametric sweep: each 0..150 (percent), the minimum strictly below
// the maximum. Text without a leading number reads 0 and passes the range check.
OptionsRefusal ValidateOptions(std::string_view minText, std::string_view maxText);

// What OK of the settings dialog refused first; its message has been shown.
enum class SettingsRefusal { None, Path, Size, Extension };
struct SettingsCheck {
  SettingsRefusal refused = SettingsRefusal::None;
  std::string path;  // the path box's text, ending in "/" (the box keeps it even on a refusal)
};
// The data folder must exist, the history size lie in 4096..16384 (checked while its box is
// disabled too), the extension hold only A-Z and 0-9 (empty passes).
SettingsCheck ValidateSettings(std::string_view pathText, std::string_view sizeText,
                               std::string_view extText);

// Box texts as the values they are stored as: a Single, or a whole number rounded half to even.
float ReadSingleText(std::string_view text);
int16_t ReadWholeText(std::string_view text);

}  // namespace tesk
