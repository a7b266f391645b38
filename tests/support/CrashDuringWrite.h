#pragma once
// Saves that die half-way: the save runs in a child process that is killed (SIGKILL) when its
// writing of a file in a given folder reaches a chosen point, as a power cut or a killed program
// would stop it. Linking this in replaces write(), rename(), fsync() and syncfs() of the test
// program with versions that pass everything through unless armed.
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tesk::test {

enum class KillPoint {
  FileOpened,    // before the first byte is written
  HalfWritten,   // after half of the first write's bytes
  BeforeRename,  // the file is complete, the rename over the target not yet done
  BeforeSyncfs,  // the files are renamed into place, the flush of the folder's file system not yet
                 // done
};

// True when the child died at `point`; false when it finished without reaching it. With `file`,
// only the writing of that file counts (a save may write others in the same folder first).
bool SaveKilledAt(KillPoint point, const std::filesystem::path& folder,
                  const std::function<void()>& save, const std::filesystem::path& file = {});

// How a save run in a child process under a file-size limit ended.
enum class LimitedSave {
  Finished,  // without an error
  Failed,    // it raised an error
  Killed,    // the system ended it when a write passed the limit (SIGXFSZ)
};

// Runs `save` in a child process whose files may not grow past `maxFileBytes` (RLIMIT_FSIZE).
// With `signalIgnored` the child ignores SIGXFSZ, so the write past the limit fails (EFBIG)
// instead of ending it.
LimitedSave SaveUnderSizeLimit(std::size_t maxFileBytes, bool signalIgnored,
                               const std::function<void()>& save);

// While alive: writes to `file` fail as on a full disk once `allowed` bytes went to it through
// write() (the write reaching the limit is cut short there, the later ones fail with `error`).
class FailingWrites {
 public:
  FailingWrites(const std::filesystem::path& file, std::size_t allowed, int error = ENOSPC);
  ~FailingWrites();
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

// While alive: counts fsync() and syncfs() calls; with `syncfsError`, every syncfs() fails with it
// (a write-back error of the device, which cannot be provoked on a healthy disk).
class SyncWatch {
 public:
  explicit SyncWatch(int syncfsError = 0);
  ~SyncWatch();
  SyncWatch(const SyncWatch&) = delete;
  SyncWatch& operator=(const SyncWatch&) = delete;
  int fsyncs() const;
  int syncfses() const;
};

// The names in `folder` a user sees (those not starting with ".").
std::vector<std::string> VisibleFiles(const std::filesystem::path& folder);

}  // namespace tesk::test
