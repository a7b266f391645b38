/*
 * Defines write, rename, fsync and syncfs ahead of the C library's, so that saves can be killed,
 * cut short or counted. Each wrapper consults the flags and settings below and otherwise forwards
 * to the real function. Kill settings are made in a forked child and vanish with it, while the
 * failing-write and sync-counting settings belong to the calling process and are switched off by
 * destructors. There is one set of each, without locking.
 */
#include "support/CrashDuringWrite.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Set only in a child of SaveKilledAt.
bool armed = false;
tesk::test::KillPoint killPoint{};
std::string armedFolder;
std::string armedFile;  // when set, the one file whose writing counts

// Set by FailingWrites.
bool failArmed = false;
std::string failFile;
std::size_t failAllowed = 0;
std::size_t failWritten = 0;
int failError = 0;

// Set by SyncWatch.
bool syncWatched = false;
int fsyncCount = 0;
int syncfsCount = 0;
int syncfsError = 0;

// The separator check keeps siblings out: with /tmp/a armed, /tmp/a/x matches, but /tmp/ab/x and
// /tmp/a itself do not.
bool InArmedFolder(const std::string& path) {
  return armed && path.size() > armedFolder.size() &&
         path.compare(0, armedFolder.size(), armedFolder) == 0 && path[armedFolder.size()] == '/';
}

std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length; a failure
  // gives an empty path, which matches no armed folder.
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

[[noreturn]] void Die() {
  ::kill(::getpid(), SIGKILL);
  ::_exit(99);  // not reached
}

// RTLD_NEXT finds the definition after this one in the search order; calling the plain name here
// would recurse into the wrapper.
template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const std::string path = armed ? PathOfDescriptor(fd) : std::string();
  if (armed && InArmedFolder(path) && (armedFile.empty() || path == armedFile)) {
    if (killPoint == tesk::test::KillPoint::FileOpened) Die();
    if (killPoint == tesk::test::KillPoint::HalfWritten) {
      // The real write is used, so the bytes reach the file before the kill: a first write of 101
      // bytes leaves 50.
      next(fd, data, size / 2);
      Die();
    }
  }
  if (failArmed && size > 0 && PathOfDescriptor(fd) == failFile) {
    if (failWritten >= failAllowed) {
      errno = failError;
      return -1;
    }
    // With 100 bytes allowed and 80 written, a write of 50 passes 20 on and returns 20, a normal
    // short write; the caller's next attempt gets the error.
    const ssize_t n = next(fd, data, std::min(size, failAllowed - failWritten));
    if (n > 0) failWritten += static_cast<std::size_t>(n);
    return n;
  }
  return next(fd, data, size);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  // The target is what is tested, so a temporary file coming from elsewhere counts too.
  // InArmedFolder also checks that the child is armed.
  if (killPoint == tesk::test::KillPoint::BeforeRename && InArmedFolder(to)) Die();
  return next(from, to);
}

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  if (syncWatched) ++fsyncCount;
  return next(fd);
}

extern "C" int syncfs(int fd) {
  static const auto next = Next<int (*)(int)>("syncfs");
  if (killPoint == tesk::test::KillPoint::BeforeSyncfs && armed) {
    const std::string folder = PathOfDescriptor(fd);
    if (folder == armedFolder || InArmedFolder(folder)) Die();
  }
  if (syncWatched) {
    ++syncfsCount;
    if (syncfsError != 0) {
      errno = syncfsError;
      return -1;
    }
  }
  return next(fd);
}

namespace tesk::test {

FailingWrites::FailingWrites(const std::filesystem::path& file, std::size_t allowed, int error) {
  // Descriptor links give resolved paths, so the name is resolved as well; the weak form accepts a
  // file that does not exist yet.
  failFile = std::filesystem::weakly_canonical(file).string();
  failAllowed = allowed;
  failWritten = 0;
  failError = error;
  failArmed = true;
}

FailingWrites::~FailingWrites() { failArmed = false; }

SyncWatch::SyncWatch(int error) {
  fsyncCount = syncfsCount = 0;
  syncfsError = error;
  syncWatched = true;
}

SyncWatch::~SyncWatch() { syncWatched = false; }

int SyncWatch::fsyncs() const { return fsyncCount; }
int SyncWatch::syncfses() const { return syncfsCount; }

bool SaveKilledAt(KillPoint point, const std::filesystem::path& folder,
                  const std::function<void()>& save, const std::filesystem::path& file) {
  // Empties the stdio buffers before the fork, so that the child cannot print the parent's pending
  // output a second time.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    killPoint = point;
    armedFolder = std::filesystem::canonical(folder).string();
    if (!file.empty()) armedFile = std::filesystem::canonical(file).string();
    // Set last, once the paths are in place, so the set-up itself cannot trigger a kill.
    armed = true;
    try {
      save();
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  // A save that throws exits with 0 like one that finishes, so both give false.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

LimitedSave SaveUnderSizeLimit(std::size_t maxFileBytes, bool signalIgnored,
                               const std::function<void()>& save) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const struct rlimit noCore { 0, 0 };
    ::setrlimit(RLIMIT_CORE, &noCore);  // a killed child leaves no core file behind
    const struct rlimit size { maxFileBytes, maxFileBytes };
    if (signalIgnored) ::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(2);
    try {
      save();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return LimitedSave::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) return LimitedSave::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? LimitedSave::Finished
                                                       : LimitedSave::Failed;
}

std::vector<std::string> VisibleFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name[0] != '.') names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tesk::test
