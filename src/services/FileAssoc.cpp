#include "services/FileAssoc.h"

#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/DataFolders.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace tesk {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string UserDataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/share";
}

// A step that failed; its text names it.
struct StepFailed {
  std::string step;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec)
    throw StepFailed{"cannot create the folder " + path.parent_path().string() + " (" +
                     ec.message() + ")"};
  try {
    WriteFileAtomic(path, text);
  } catch (const AppError& e) {
    throw StepFailed{"cannot write " + path.string() + " (" + e.description() + ")"};
  }
}

ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments) {
  ProgramRun run = RunAndWait(program, arguments);
  std::string command = program;
  for (const std::string& a : arguments) command += " " + a;
  if (run.exitCode < 0) throw StepFailed{command + " could not be run"};
  if (run.exitCode != 0)
    throw StepFailed{command + " ended with exit code " + std::to_string(run.exitCode)};
  return run;
}

// The Exec value that runs `program` on the opened file: the path always quoted, with the
// characters the quoting reserves escaped, "%" doubled, and then every backslash doubled for the
// entry's string escaping.
std::string ExecValue(const std::string& program) {
  std::string quoted = "\"";
  for (char c : program) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      throw StepFailed{"the program path holds a control character: " + program};
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    value += c;
    if (c == '\\') value += '\\';
  }
  return value + " %f";
}

// The program's own entry: what the packaged one says, with this program's path to start.
std::string DesktopEntry(const std::string& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=TESK-RUV\n"
         "Comment=Coal-pillar stability design for underground coal mines\n"
         "Exec=" +
         ExecValue(program) +
         "\n"
         "Icon=tesk-ruv\n"
         "MimeType=" +
         std::string(AssocMimeType) +
         ";\n"
         "Terminal=false\n"
         "Categories=Science;Engineering;\n";
}

// The extensions the program's file type maps, lower case: the FileExtension setting and the
// examples' and batch run's ".tes". A glob is matched in either case.
std::vector<std::string> TypeExtensions(const std::string& extension) {
  std::vector<std::string> extensions{Lower(extension)};
  if (extensions.front() != ExampleExtension) extensions.emplace_back(ExampleExtension);
  return extensions;
}

// The globs of the extensions under the packaged type and its description, so the type reads the
// same whichever package the database took it from.
std::string MimePackage(const std::string& extension) {
  std::string globs;
  for (const std::string& e : TypeExtensions(extension))
    globs += "    <glob pattern=\"*." + e + "\"/>\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" +
         std::string(AssocMimeType) +
         "\">\n"
         "    <comment>TESK-RUV project</comment>\n" +
         globs +
         "  </mime-type>\n"
         "</mime-info>\n";
}

// The value of `key` in a desktop entry's text; empty when it has none.
std::string EntryValue(const std::string& text, std::string_view key) {
  std::istringstream in(text);
  const std::string prefix = std::string(key) + "=";
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  return {};
}

// True when a desktop entry's text declares our type.
bool DeclaresOurType(const std::string& text) {
  std::istringstream types(EntryValue(text, "MimeType"));
  for (std::string type; std::getline(types, type, ';');)
    if (type == AssocMimeType) return true;
  return false;
}

// The program an entry's Exec value starts: its first word, unquoted and unescaped, looked up on
// PATH when it names no folder; empty when the value has none.
fs::path ExecProgram(const std::string& value) {
  std::string text;  // the value with the entry's string escapes undone
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char c = value[++i];
      text += c == 's' ? ' ' : c == 't' ? '\t' : c == 'n' ? '\n' : c;
    } else {
      text += value[i];
    }
  }
  std::string word;
  if (!text.empty() && text.front() == '"') {
    for (size_t i = 1; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      word += text[i];
    }
  } else {
    word = text.substr(0, text.find(' '));
  }
  for (size_t at = word.find("%%"); at != std::string::npos; at = word.find("%%", at + 1))
    word.erase(at, 1);
  if (word.empty() || word.find('/') != std::string::npos) return word;
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / word).c_str(), X_OK) == 0)
      return fs::path(dir) / word;
  return {};
}

// True when the desktop entry `entry` declares our type and starts `program`.
bool EntryStartsProgram(const fs::path& entry, const fs::path& program) {
  const std::string text = ReadText(entry);
  const fs::path starts = ExecProgram(EntryValue(text, "Exec"));
  if (!DeclaresOurType(text) || starts.empty()) return false;
  std::error_code ec;
  if (fs::equivalent(starts, program, ec)) return true;
  return ec && starts.lexically_normal() == program.lexically_normal();
}

// The packaged entry the desktop finds first: in the user's data folder (where a program installed
// into the home folder puts it), then on XDG_DATA_DIRS (by the XDG base-directory default when
// unset); empty when none is there.
fs::path PackagedEntryFound() {
  std::vector<std::string> dirs{UserDataHome()};
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::istringstream in(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(in, dir, ':');) dirs.push_back(dir);
  for (const std::string& dir : dirs) {
    if (dir.empty() || dir.front() != '/') continue;
    const fs::path entry = fs::path(dir) / "applications" / AssocDesktopFile;
    std::error_code ec;
    if (fs::is_regular_file(entry, ec)) return entry;
  }
  return {};
}

// True when the packaged MIME package in `mime` maps every extension of the type already.
bool PackagedGlobServes(const fs::path& mime, const std::string& extension) {
  const std::string package = Lower(ReadText(mime / "packages" / AssocMimePackage));
  if (package.find("type=\"" + std::string(AssocMimeType) + "\"") == std::string::npos)
    return false;
  for (const std::string& e : TypeExtensions(extension))
    if (package.find("<glob pattern=\"*." + e + "\"") == std::string::npos) return false;
  return true;
}

// An own entry an earlier association wrote for this program would list it a second time beside
// the packaged one; one for another copy of the program stays.
void RemoveOwnEntry(const fs::path& entry, const fs::path& program) {
  if (!EntryStartsProgram(entry, program)) return;
  std::error_code ec;
  fs::remove(entry, ec);
  if (ec) throw StepFailed{"cannot remove " + entry.string() + " (" + ec.message() + ")"};
}

// The list with our type's default set in [Default Applications]; every other line kept.
std::string WithDefault(const std::string& list, std::string_view desktopFile) {
  const std::string key = std::string(AssocMimeType) + "=";
  const std::string entry = key + std::string(desktopFile);
  std::vector<std::string> lines;
  std::istringstream in(list);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  bool inSection = false;
  bool set = false;
  auto header = lines.end();
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (!it->empty() && it->front() == '[') {
      inSection = *it == "[Default Applications]";
      if (inSection) header = it;
    } else if (inSection && it->rfind(key, 0) == 0) {
      *it = entry;
      set = true;
    }
  }
  if (!set) {
    if (header == lines.end()) {
      lines.push_back("[Default Applications]");
      lines.push_back(entry);
    } else {
      lines.insert(header + 1, entry);
    }
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The rebuilt database maps "*.<ext>" to our type ("weight:type:glob" lines), for every extension
// of the type.
void CheckGlobs(const fs::path& mimeFolder, const std::string& extension) {
  const fs::path globs = mimeFolder / "globs2";
  const std::string text = ReadText(globs);
  for (const std::string& e : TypeExtensions(extension)) {
    std::istringstream in(text);
    const std::string wanted = ":" + std::string(AssocMimeType) + ":*." + e;
    bool mapped = false;
    for (std::string line; !mapped && std::getline(in, line);) {
      const size_t at = line.find(':');
      mapped = at != std::string::npos && Lower(line.substr(at)).rfind(wanted, 0) == 0 &&
               (line.size() == at + wanted.size() || line[at + wanted.size()] == ':');
    }
    if (!mapped)
      throw StepFailed{globs.string() + " does not map *." + e + " to " +
                       std::string(AssocMimeType)};
  }
}

void Confirm(const std::string& extension, const std::string& program) {
  ShowMessage("The " + extension + " file extensions has been associated to " + program +
                  "\r\n\r\nNote: if order for this function to be successfully completed the user "
                  "needs to have "
                  "access to the registry",
              MbOk, "");
}

// The extension goes into file names, a glob and XML: anything but letters and digits is refused.
bool CheckExtension(const std::string& extension) {
  if (ValidAssocExtension(extension)) return true;
  ShowMessage(
      "Invalid file extension: " + QuotedItem(extension) + ". Use 1 to 16 letters or digits.", MbOk,
      Titles().ErrorTitle);
  return false;
}

bool Register(bool allUsers, const std::string& folder, const std::string& programName,
              const std::string& extension) {
  if (!CheckExtension(extension)) return false;
  const std::string program = folder + programName;
  try {
    const fs::path root = allUsers ? InstallDataRoot(folder) : UserDataHome();
    const fs::path applications = root / "applications";
    const fs::path mime = root / "mime";
    // A packaged entry that declares the type and starts this program serves as it is: for all
    // users the one in the prefix, for the current user the one the desktop finds first (a program
    // installed into the home folder has it in the user's own folder), so the menu never lists the
    // program twice and both commands take the same entry for the program's. An own entry never
    // takes the packaged entry's name, which it would hide.
    const bool packaged = EntryStartsProgram(
        allUsers ? applications / AssocDesktopFile : PackagedEntryFound(), program);
    const std::string_view desktopFile = packaged ? AssocDesktopFile : AssocOwnDesktopFile;
    if (packaged)
      RemoveOwnEntry(applications / AssocOwnDesktopFile, program);
    else
      Write(applications / desktopFile, DesktopEntry(program));
    if (!PackagedGlobServes(mime, extension))
      Write(mime / "packages" / AssocOwnMimePackage, MimePackage(extension));
    Run("update-mime-database", {mime.string()});
    if (allUsers) {
      const fs::path list = applications / "mimeapps.list";
      Write(list, WithDefault(ReadText(list), desktopFile));
      if (WithDefault(ReadText(list), desktopFile) != ReadText(list))
        throw StepFailed{list.string() + " does not name " + std::string(desktopFile)};
    } else {
      Run("xdg-mime", {"default", std::string(desktopFile), std::string(AssocMimeType)});
      std::string answer = Run("xdg-mime", {"query", "default", std::string(AssocMimeType)}).output;
      while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back())))
        answer.pop_back();
      if (answer != desktopFile)
        throw StepFailed{"xdg-mime names " + QuotedItem(answer) +
                         " as the default application, not " + std::string(desktopFile)};
    }
    CheckGlobs(mime, extension);
  } catch (const StepFailed& failed) {
    ShowMessage("File association failed: " + failed.step, MbOk, Titles().ErrorTitle);
    return false;
  }
  Confirm(extension, program);
  return true;
}

void AssociateCommand(bool allUsers) {
  const std::string extension = settings().FileExtension;
  if (!CheckExtension(extension)) return;
  if (ShowMessage("This operation may break an existing association of file extension " +
                      extension + " with other programs on this computer. Proceed?",
                  MbYesNo, "") != IdYes)
    return;
  const std::string folder = Folders().AppPath;
  const std::string name(AssocProgramName);
  const bool done = allUsers ? RegisterFileType(folder, name, extension)
                             : RegisterFileTypeCurUser(folder, name, extension);
  if (done) AddHistory(folder + " " + name + " " + extension);
}

}  // namespace

bool ValidAssocExtension(std::string_view extension) {
  return !extension.empty() && extension.size() <= 16 &&
         std::all_of(extension.begin(), extension.end(),
                     [](unsigned char c) { return std::isalnum(c) && c < 0x80; });
}

std::string InstallDataRoot(const std::string& programFolder) {
  const fs::path data = TESK_INSTALL_DATADIR;
  if (data.is_absolute()) return data.string();
  std::string app = programFolder;
  while (app.size() > 1 && app.back() == '/') app.pop_back();
  const std::string appDir = "/" TESK_INSTALL_APPDIR;
  std::string prefix = TESK_INSTALL_PREFIX;
  if (app.size() >= appDir.size() && app.ends_with(appDir))
    prefix = app.substr(0, app.size() - appDir.size());
  return (fs::path(prefix.empty() ? "/" : prefix) / data).string();
}

bool RegisterFileType(const std::string& folder, const std::string& programName,
                      const std::string& extension) {
  return Register(true, folder, programName, extension);
}

bool RegisterFileTypeCurUser(const std::string& folder, const std::string& programName,
                             const std::string& extension) {
  return Register(false, folder, programName, extension);
}

void FileAssoc() { AssociateCommand(true); }
void FileAssocCurUser() { AssociateCommand(false); }

}  // namespace tesk
