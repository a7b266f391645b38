#include "services/DataFolders.h"

#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/Messages.h"
#include "services/RunFolders.h"
#include "services/SequentialFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tesk {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home ? std::string(home) : std::string();
}

// Value of XDG_<key>_DIR in user-dirs.dirs ("$HOME/..." or an absolute path); empty when absent.
std::string UserDirsEntry(const std::string& key) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string home = HomeFolder();
  std::string file =
      config && *config ? std::string(config) : (home.empty() ? "" : home + "/.config");
  if (file.empty()) return {};
  std::ifstream in(file + "/user-dirs.dirs");
  std::string line;
  const std::string prefix = "XDG_" + key + "_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (value.empty() || value.front() != '/') return {};
    return value;
  }
  return {};
}

std::string UserDir(const std::string& key, const std::string& fallbackName) {
  std::string dir = UserDirsEntry(key);
  if (!dir.empty()) return dir;
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/" + fallbackName;
}

// Creates one folder level (errors ignored); the folder, or AppPath when it is not there after.
std::string MakeFolder(const std::string& folder) {
  ::mkdir(folder.c_str(), 0777);
  return IsFolder(folder) ? folder : Folders().AppPath;
}

void ShowError(const std::string& prompt) { ShowMessage(prompt, MbOk, Titles().ErrorTitle); }

}  // namespace

void DataFolders::reset() { *this = DataFolders{}; }

DataFolders& Folders() {
  static DataFolders folders;
  return folders;
}

void SetAppPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  Folders().AppPath = WithSlash(ec ? fs::current_path(ec).string() : exe.parent_path().string());
  Folders().AppDataPath = ProgramDataFolder(Folders().AppPath);
}

std::string ProgramDataFolder(const std::string& appPath) {
  if (IsFolder(appPath + "examples")) return appPath;
  const fs::path installed = (fs::path(appPath) / TESK_DATA_FROM_APPDIR).lexically_normal();
  return IsFolder(installed.string()) ? WithSlash(installed.string()) : appPath;
}

std::string DocumentsFolder() { return UserDir("DOCUMENTS", "Documents"); }

std::string DesktopFolder() { return UserDir("DESKTOP", "Desktop"); }

bool SetupDataFolders() {
  DataFolders& f = Folders();
  std::string base;
  for (const std::string& candidate : {DocumentsFolder(), DesktopFolder(), HomeFolder()}) {
    if (IsFolder(candidate)) {
      base = WithSlash(candidate);
      break;
    }
  }
  if (base.empty()) {
    f.RootDataPath = f.SharedTempPath = f.UserDataPath = f.UserTempPath = f.AppPath;
    return false;
  }
  const std::string root = base + "MyHalvard/";
  const std::string user = root + Titles().ExeNameUpper + "/";
  f.RootDataPath = MakeFolder(root);
  f.SharedTempPath = MakeFolder(root + "Temp/");
  f.UserDataPath = MakeFolder(user);
  f.UserTempPath = MakeFolder(user + "Temp/");  // from the composed path, before any fallback
  return true;
}

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  const std::string p(path);
  struct stat info {};
  if (::stat(p.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const std::string name = fs::path(p).filename().string();
  return !name.empty() && name.front() != '.';
}

bool ValidPath(std::string_view path, bool quiet) {
  const std::string p(path);
  struct stat info {};
  if (::stat(p.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const int err = errno;
  if (err == ENOENT || err == ENOTDIR || p.empty()) return false;
  const ErrorAction action = HandleError(ErrorFromErrno(err, p, true), false);
  if (quiet) return false;
  if (action == ErrorAction::Terminated)
    ShowMessage("Invalid path: " + QuotedName(p), MbOk, Titles().ErrorTitle);
  else
    ShowMessage("Internal Error in ValidPath Function: Contact Developer", MbOk,
                Titles().RangeErrorTitle);
  return false;
}

std::string GetFileName(std::string_view path, bool cut) {
  std::string_view rest = path;
  for (size_t slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
    if (slash == rest.size() - 1) {
      ShowError("Error in filename: " + std::string(rest));
      return std::string(path);
    }
    rest.remove_prefix(slash + 1);
  }
  std::string name(rest);
  if (cut) {
    size_t dot = name.find('.');
    if (dot != std::string::npos && dot >= 1) name.erase(dot);
  }
  return name;
}

bool CopyTextFile(std::string_view source, std::string_view target) {
  const std::string src(source), dst(target);
  if (!FileExists(src)) {
    ShowError("Requested File not found: " + QuotedName(src));
    return false;
  }
  try {
    std::ifstream in(src, std::ios::binary);
    if (!in) throw ErrorFromErrno(errno, src);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw AppError(57, StandardErrorText(57));
    const std::string text = buffer.str();
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    ForEachLine(text, [&out](std::string_view line) { out.append(line).append("\r\n"); });
    WriteFileAtomic(dst, out);
  } catch (const std::exception&) {
    ShowError("File I/O problem with TMP file: " + dst);
    return false;
  }
  return true;
}

std::string GetTempFolder() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  std::string longForm = ec ? std::string() : GetLongPath(temp.string());
  if (longForm.empty() || !IsFolder(longForm)) return Folders().RootDataPath;
  return WithSlash(longForm);
}

std::string GetLongPath(std::string_view path) { return std::string(path); }

std::string PrivateUserFolderPath() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return (temp / ("tesk-ruv-" + std::to_string(::getuid()))).string();
}

bool IsPrivateFolder(const std::string& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

namespace {

// The running program's own folder inside the per-user one, so that two running copies never
// share work files; made on first use and removed, with everything in it, when the program ends.
class RunFolders {
 public:
  RunFolders() : owner_(::getpid()) {}
  ~RunFolders() {
    if (::getpid() != owner_)  // a forked child ending leaves its parent's folders alone
      return;
    for (const auto& made : made_) {
      std::error_code ec;
      fs::remove_all(made.second, ec);
    }
  }
  RunFolders(const RunFolders&) = delete;
  RunFolders& operator=(const RunFolders&) = delete;

  std::string in(const std::string& userFolder) { return made(userFolder + "run-"); }
  // A folder of the program's own beside an unusable per-user one (its name followed by "-" and a
  // random part), used in its place.
  std::string beside(const std::string& userFolder) { return made(userFolder + "-"); }

 private:
  // The folder made with this prefix while it stands as made; else a new one, prefix + XXXXXX,
  // marked as this program's (also for its removal on a termination signal). A forked copy of the
  // program makes folders of its own.
  std::string made(const std::string& prefix) {
    if (::getpid() != owner_) {
      owner_ = ::getpid();
      made_.clear();
    }
    for (const auto& made : made_)
      if (made.first == prefix && IsPrivateFolder(made.second)) return made.second + "/";
    std::string pattern = prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw ErrorFromErrno(errno, prefix, true);
    // A folder that cannot be marked as this program's is not used (the disk is full, say).
    if (!ClaimRunFolder(pattern)) {
      const int err = errno;
      std::error_code ec;
      fs::remove_all(pattern, ec);
      throw ErrorFromErrno(err, pattern, true);
    }
    made_.emplace_back(prefix, pattern);
    return pattern + "/";
  }

  pid_t owner_;
  std::vector<std::pair<std::string, std::string>> made_;  // prefix, folder
};

// <temp>/tesk-ruv-<uid> (without a final "/"), made 0700 when missing; true when it is this
// user's private folder.
bool userFolderUsable(std::string& folder) {
  folder = PrivateUserFolderPath();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw ErrorFromErrno(errno, folder, true);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) throw ErrorFromErrno(errno, folder, true);
  return IsPrivateFolder(folder);
}

}  // namespace

std::string PrivateUserFolder() {
  std::string folder;
  // Someone else's folder, a symbolic link or a folder others can enter is never used.
  if (!userFolderUsable(folder)) throw AppError(70, StandardErrorText(70) + ": " + folder);
  return folder + "/";
}

std::string PrivateTempFolder() {
  static RunFolders runFolders;
  std::string folder;
  if (userFolderUsable(folder)) return runFolders.in(folder + "/");
  // Another user made the folder first (or it is a link, or open to others): work in a fresh
  // private folder instead, never in that one.
  return runFolders.beside(folder);
}

void CopyExampleProjects(bool copyExampleFiles, std::string_view extension) {
  const DataFolders& f = Folders();
  // The fallback folder is the program's own: the data is already there, or it cannot be written.
  if (!copyExampleFiles || f.UserDataPath == f.AppPath) return;
  std::string ext = std::string(".").append(extension);
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::directory_iterator(f.AppDataPath, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    if (name.size() > ext.size() && lower(name.substr(name.size() - ext.size())) == lower(ext))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (!FileExists(f.UserDataPath + name))
      CopyTextFile(f.AppDataPath + name, f.UserDataPath + name);
}

}  // namespace tesk
