#pragma once
// The program's folders and the small file and path helpers. Folder values end in "/".
// The data tree lives under the user's Documents folder (else Desktop, else HOME):
//   MyHalvard/               RootDataPath
//   MyHalvard/Temp/          SharedTempPath
//   MyHalvard/TESK-RUV/      UserDataPath (settings file, copied examples)
//   MyHalvard/TESK-RUV/Temp/ UserTempPath
// A folder that cannot be created falls back to AppPath, the program's own folder.
// The program's read-only data (examples, starter projects, documents, help) is in AppDataPath.
#include <string>
#include <string_view>

namespace tesk {

struct DataFolders {
  std::string AppPath;
  std::string AppDataPath;  // the program's read-only data: AppPath, or the installed data folder
  std::string RootDataPath;
  std::string SharedTempPath;
  std::string UserDataPath;
  std::string UserTempPath;
  std::string CurrentPath;  // folder handed between the settings dialog and the folder picker

  void reset();  // all empty
};
DataFolders& Folders();

// AppPath := the running program's folder, with a final "/"; AppDataPath := ProgramDataFolder of
// it.
void SetAppPath();

// Where the program in `appPath` finds its read-only data: beside it when it holds the "examples"
// folder (a build folder), else the data folder of the prefix it is installed in
// (<prefix>/lib/tesk-ruv/ -> <prefix>/share/tesk-ruv/) when that is there, else `appPath`.
std::string ProgramDataFolder(const std::string& appPath);

// The user's Documents and Desktop folders as the desktop names them
// ($XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/Documents and $HOME/Desktop); empty when HOME is not
// set. They need not exist.
std::string DocumentsFolder();
std::string DesktopFolder();

// Finds the base folder (Documents, else Desktop, else HOME, the first that exists) and creates the
// tree below it, one level per folder, each falling back to AppPath when it is not a folder
// afterwards. True when a base folder was found; otherwise every value is AppPath. Call after
// SetAppPath. The program name is Titles().ExeNameUpper.
bool SetupDataFolders();

// An existing regular file whose name does not start with "."; any error gives false.
bool FileExists(std::string_view path);

// True when the path names an existing folder. A check that fails with an error other than "not
// there" shows "Invalid path: <path>" (unless quiet) for errors that end a command, else
// "Internal Error in ValidPath Function: Contact Developer" (also unless quiet).
bool ValidPath(std::string_view path, bool quiet);

// The part after the last "/" ("" for ""). With `cut`, a "." at the name's second character or
// later ends it ("b.c.TKR" -> "b"). A path ending in "/" shows "Error in filename: <last folder>/"
// and comes back whole.
std::string GetFileName(std::string_view path, bool cut);

// Copies a text file line by line (a line ends at CR LF, LF or a lone CR), every line written with
// CR LF; the target is replaced atomically. Shows "Requested File not found: <source>" or
// "File I/O problem with TMP file: <target>" and returns false on failure.
bool CopyTextFile(std::string_view source, std::string_view target);

// The system temporary folder with a final "/"; RootDataPath when it cannot be had.
std::string GetTempFolder();

// Folder names have no short forms here: the path itself.
std::string GetLongPath(std::string_view path);

// Where the per-user private folder stands, <temp>/tesk-ruv-<uid> (without a final "/"); nothing
// is made.
std::string PrivateUserFolderPath();
// True for a real folder owned by this user that others cannot enter.
bool IsPrivateFolder(const std::string& folder);

// The per-user private folder <temp>/tesk-ruv-<uid>/: created with mode 0700, and refused
// (AppError 70) unless it is a real folder owned by this user with no access for others.
std::string PrivateUserFolder();

// The running program's own work folder inside the per-user one, <temp>/tesk-ruv-<uid>/run-XXXXXX/
// (mode 0700, made on first use, made again if it went away): two running copies never share work
// files. When the per-user folder is not this user's private one (another user made it first), a
// fresh private <temp>/tesk-ruv-<uid>-XXXXXX/ serves instead. It is removed with everything in it
// when the program ends, also by SIGTERM, SIGHUP or SIGINT (RunFolders.h). A folder that cannot be
// marked as this program's (a full disk) is removed again and the error raised.
std::string PrivateTempFolder();

// Copies the example projects (AppDataPath/*.<extension>, either letter case, no hidden names) into
// UserDataPath when they are not there yet; an example the user changed is never overwritten.
// Nothing is copied when UserDataPath has fallen back to the program's folder.
void CopyExampleProjects(bool copyExampleFiles, std::string_view extension = "TKR");

}  // namespace tesk
