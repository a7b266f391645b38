#pragma once
// Associates the project-file extension with this program on a freedesktop system: a desktop entry
// for the program, a shared-mime-info package that maps "*.<ext>" to the program's file type, the
// MIME database rebuilt and the program made the type's default application. Every step is checked,
// and the confirmation comes only after the result has been read back.
//
// The files the install rules ship (the desktop entry "tesk-ruv.desktop" and the MIME package
// "tesk-ruv.xml") are never written here: the association writes files of its own names beside
// them, so it can neither hide the packaged entry nor change what the package declared.
#include <string>
#include <string_view>

namespace tesk {

inline constexpr std::string_view AssocProgramName = "tesk-ruv";
inline constexpr std::string_view AssocMimeType = "application/x-tesk-ruv";
// The type maps this extension beside FileExtension: the example projects and the projects the
// batch run writes end in it.
inline constexpr std::string_view ExampleExtension = "tes";
// The packaged desktop entry and MIME package.
inline constexpr std::string_view AssocDesktopFile = "tesk-ruv.desktop";
inline constexpr std::string_view AssocMimePackage = "tesk-ruv.xml";
// The ones the association writes where no packaged file serves.
inline constexpr std::string_view AssocOwnDesktopFile = "tesk-ruv-assoc.desktop";
inline constexpr std::string_view AssocOwnMimePackage = "tesk-ruv-assoc.xml";

// The options dialog's two commands: they ask first ("... Proceed?", Yes/No), then associate the
// FileExtension setting with AppPath + "tesk-ruv" and log "<AppPath> tesk-ruv <ext>". A refused
// extension or a failed step shows a message naming it; nothing is confirmed or logged then.
//
// FileAssocCurUser works in the user's data folder ($XDG_DATA_HOME, else ~/.local/share). Where the
// packaged entry the desktop finds first (in that folder, where an install into the home folder
// puts it, then on $XDG_DATA_DIRS) declares the type and starts this program, it makes that entry
// the type's default with xdg-mime and writes no entry of its own (an own entry an earlier
// association left for this program is removed), so the menu lists the program once. Otherwise (a
// program run from its build folder, for one) it writes the program's own desktop entry there
// (shown in menus, with the packaged entry's icon and categories) and makes that the default.
// FileAssoc works in the data folder of the prefix the program is installed in (see
// InstallDataRoot), the same way: where the packaged entry there declares the type and starts this
// program, it only makes that entry the default (in that folder's applications/mimeapps.list);
// otherwise it writes the program's own entry there and makes that the default.
// Either writes its own MIME package mapping the extension and ".tes" unless the folder's packaged
// one already maps both, and rebuilds that folder's MIME database.
void FileAssoc();
void FileAssocCurUser();

// The association itself (no question), then the confirmation. True when it was made and checked.
bool RegisterFileType(const std::string& folder, const std::string& programName,
                      const std::string& extension);
bool RegisterFileTypeCurUser(const std::string& folder, const std::string& programName,
                             const std::string& extension);

// The data folder ("share") of the prefix the program at `programFolder` is installed in: the
// program sits in <prefix>/lib/tesk-ruv/ (as the install rules lay it out). A program run from
// elsewhere, its build folder for one, takes the prefix it is configured to be installed in.
std::string InstallDataRoot(const std::string& programFolder);

// Extensions that can go into file names, globs and XML unchanged: 1 to 16 letters and digits.
bool ValidAssocExtension(std::string_view extension);

}  // namespace tesk
