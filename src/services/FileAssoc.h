#pragma once
// Associates the project-file extension with this program on a freedesktop system: a desktop entry
// for the program, a shared-mime-info package that maps "*.<ext>" to the program's file type, the
// MIME database rebuilt and the program made the type's default application. Every step is checked,
// and the confirmation comes only after the result has been read back.
#include <string>
#include <string_view>

namespace tesk {

inline constexpr std::string_view AssocProgramName = "tesk-ruv";
inline constexpr std::string_view AssocMimeType = "application/x-tesk-ruv";
inline constexpr std::string_view AssocDesktopFile = "tesk-ruv.desktop";

// The options dialog's two commands: they ask first ("... Proceed?", Yes/No), then associate the
// FileExtension setting with AppPath + "tesk-ruv" and log "<AppPath> tesk-ruv <ext>". FileAssoc is
// for every user of the machine (under AllUsersDataRoot), FileAssocCurUser for the current user
// ($XDG_DATA_HOME, else ~/.local/share). A refused extension or a failed step shows a message
// naming it; nothing is confirmed or logged then.
void FileAssoc();
void FileAssocCurUser();

// The association itself (no question), then the confirmation. True when it was made and checked.
bool RegisterFileType(const std::string& folder, const std::string& programName,
                      const std::string& extension);
bool RegisterFileTypeCurUser(const std::string& folder, const std::string& programName,
                             const std::string& extension);

// Where the all-users association goes: "/usr/share" unless set otherwise (tests).
void SetAllUsersDataRoot(std::string root);
const std::string& AllUsersDataRoot();

// Extensions that can go into file names, globs and XML unchanged: 1 to 16 letters and digits.
bool ValidAssocExtension(std::string_view extension);

}  // namespace tesk
