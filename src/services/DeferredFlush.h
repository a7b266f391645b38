#pragma once
// Durability per batch instead of per file. While a DeferredFlush is alive on this thread,
// WriteFileAtomic still writes each file beside its target and renames it over the target, so a
// killed program never leaves a half file; it only leaves out the flush of each file to disk,
// which costs milliseconds a file on a real disk. finish() then flushes each file system written
// to once (syncfs). Scopes nest: an inner scope leaves the flush to the outermost one.
#include <filesystem>
#include <sys/types.h>

namespace tesk {

class DeferredFlush {
 public:
  DeferredFlush();
  // Flushes what finish() has not, ignoring failures (a destructor does not throw).
  ~DeferredFlush();
  DeferredFlush(const DeferredFlush&) = delete;
  DeferredFlush& operator=(const DeferredFlush&) = delete;

  // Flushes every file system written to so far; a failure raises the classified AppError
  // (57 for an I/O error, 61 for a full disk) naming the folder. Nothing to do in an inner scope.
  void finish();

  // For WriteFileAtomic, after writing a file into `folder` (on device `device`): true when a
  // scope is alive and takes over its flush; false when the file must be flushed now (no scope,
  // or the folder cannot be opened to be flushed later).
  static bool Defer(const std::filesystem::path& folder, dev_t device);

 private:
  bool outermost_;
};

}  // namespace tesk
