#pragma once
#include <string>

namespace tesk {

// Fixed texts of the start-up and Help dialogs.
std::string DisclaimerText();  // "Disclaimer of Liability Clause" ..., CR LF line ends
std::string DisclaimerCaption(const std::string& exeNameUpper);
inline constexpr const char* DisclaimerAcceptOnceText =
    "I accept this disclaimer for this and any subsequent use of this program. "
    "Please do not show this disclaimer again.";

std::string AboutTitle(const std::string& exeNameUpper);
std::string AboutText(const std::string& exeNameUpper, const std::string& version);

// Help menu messages.
std::string HelpFileMissingText(
    const std::string& fileName);  // "Help file (" name ") not available"
inline constexpr const char* OptionNotActiveText = "Option not active yet";
inline constexpr const char* OperationFailedText = "Operation Failed";

}  // namespace tesk
