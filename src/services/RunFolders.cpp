#include "services/RunFolders.h"

#include "services/DataFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

namespace tesk {

namespace fs = std::filesystem;

namespace {

// The owner file's name: work files always carry an extension of their own, so none is called so.
constexpr const char* kOwnerFile = "program.pid";

// When the process started, in clock ticks after the system's start (field 22 of
// /proc/<pid>/stat); nothing when it cannot be read.
std::optional<unsigned long long> ProcessStart(pid_t pid) {
  const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::array<char, 1024> buffer{};
  const ssize_t n = ::read(fd, buffer.data(), buffer.size() - 1);
  ::close(fd);
  if (n <= 0) return std::nullopt;
  // The program name (field 2) may hold blanks and parentheses: the fields after it start after
  // the last ")".
  const std::string text(buffer.data(), static_cast<std::size_t>(n));
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i < 22; ++i) fields >> field;  // fields 3 to 21
  unsigned long long start = 0;
  if (!(fields >> start)) return std::nullopt;
  return start;
}

std::string OwnerText(pid_t pid) {
  const std::optional<unsigned long long> start = ProcessStart(pid);
  return std::to_string(pid) + " " + std::to_string(start.value_or(0)) + "\n";
}

// ---- removal on a termination signal --------------------------------------------------------
// Only async-signal-safe calls below the handler: open, openat, getdents64, unlinkat, close,
// getpid, sigaction, raise. The folders' paths are copied here beforehand.

constexpr int kMaxFolders = 8;
char g_folders[kMaxFolders][PATH_MAX];
volatile sig_atomic_t g_folderCount = 0;
volatile pid_t g_owner = 0;  // the process whose folders they are (a forked child leaves them)
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Removes what the folder `fd` holds, sub-folders `depth` levels deep.
void EmptyFolder(int fd, int depth) {
  alignas(struct dirent64) char buffer[4096];
  for (bool removed = true; removed;) {
    // Entries removed while reading may move the others: read again from the start until a pass
    // removes nothing.
    removed = false;
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        if (::unlinkat(fd, name, 0) == 0) {
          removed = true;
          continue;
        }
        if (errno != EISDIR || depth == 0) continue;
        const int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        EmptyFolder(sub, depth - 1);
        ::close(sub);
        if (::unlinkat(fd, name, AT_REMOVEDIR) == 0) removed = true;
      }
    }
  }
}

void RemoveFoldersOnSignal(int signal) {
  if (::getpid() == g_owner) {
    for (int i = 0; i < g_folderCount; ++i) {
      const int fd = ::open(g_folders[i], O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      EmptyFolder(fd, 4);
      ::close(fd);
      ::rmdir(g_folders[i]);
    }
  }
  // The program ends as the signal would have ended it: the default action, on return from here.
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  ::sigaction(signal, &original, nullptr);
  ::raise(signal);
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveFoldersOnSignal;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaddset(&action.sa_mask, s);  // one cleanup at a time
  for (int s : kSignals) {
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) != 0) continue;
    // Ignored (started with nohup, say) stays ignored; another handler is left alone.
    if (current.sa_handler != SIG_DFL && current.sa_handler != RemoveFoldersOnSignal) continue;
    ::sigaction(s, &action, nullptr);
  }
}

// ---- folders left behind ------------------------------------------------------------------------

// True when the folder was left unchanged for a day.
bool LeftForADay(const fs::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return true;
  const auto age = std::chrono::system_clock::now() -
                   std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
  return age >= std::chrono::hours(24);
}

// True when the owner file names a program that runs: the process exists, is this user's, and
// started when the file says (else its number went to another program).
bool OwnerRuns(const fs::path& folder) {
  const int fd = ::open((folder / kOwnerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  std::array<char, 64> buffer{};
  const ssize_t n = fd < 0 ? -1 : ::read(fd, buffer.data(), buffer.size() - 1);
  if (fd >= 0) ::close(fd);
  std::istringstream text(std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0));
  long long pid = 0;
  unsigned long long start = 0;
  // No owner file, or one that cannot be read: a folder being made now, or one of an older
  // version. Only a folder nothing happened in for a day counts as left behind.
  if (!(text >> pid >> start) || pid <= 0 || pid > INT_MAX) return !LeftForADay(folder);
  // A process of another user (EPERM) is not this user's program.
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;
  const std::optional<unsigned long long> now = ProcessStart(static_cast<pid_t>(pid));
  return start == 0 || !now || *now == start;
}

// `name` is `prefix` followed by the six characters mkdtemp makes.
bool MadeWithPrefix(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

void RemoveLeftFolders(const fs::path& parent, const std::string& prefix) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(parent, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const fs::path folder = it->path();
    if (!MadeWithPrefix(folder.filename().string(), prefix) || !IsPrivateFolder(folder) ||
        OwnerRuns(folder))
      continue;
    std::error_code removeError;
    fs::remove_all(folder, removeError);
  }
}

}  // namespace

bool ClaimRunFolder(const std::string& folder) {
  // Written whole under another name and then renamed, so that a program that looks in meanwhile
  // sees either no owner file or the whole one, never an empty or half-written one.
  const std::string owner = OwnerText(::getpid());
  const fs::path file = fs::path(folder) / kOwnerFile;
  const fs::path part = fs::path(folder) / (std::string(kOwnerFile) + ".part");
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  int err = 0;
  for (std::string_view left = owner; !left.empty() && err == 0;) {
    const ssize_t n = ::write(fd, left.data(), left.size());
    if (n > 0)
      left.remove_prefix(static_cast<std::size_t>(n));
    else if (n == 0)
      err = ENOSPC;
    else if (errno != EINTR)
      err = errno;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(part.c_str(), file.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(part.c_str());
    errno = err;
    return false;
  }
  // A forked copy of the program starts a list of its own.
  if (g_owner != ::getpid()) {
    g_folderCount = 0;
    g_owner = ::getpid();
  }
  if (g_folderCount < kMaxFolders && folder.size() < PATH_MAX) {
    std::memcpy(g_folders[g_folderCount], folder.c_str(), folder.size() + 1);
    g_folderCount = g_folderCount + 1;  // only once the path is whole
  }
  InstallHandlers();
  return true;
}

void RemoveStaleRunFolders() {
  // Only a private folder: nothing of another user's can be inside it.
  const fs::path user = PrivateUserFolderPath();
  if (IsPrivateFolder(user)) RemoveLeftFolders(user, "run-");
  RemoveLeftFolders(user.parent_path(), user.filename().string() + "-");
}

}  // namespace tesk
