#pragma once
// Whole-file writes that never leave a truncated file behind: the bytes go to a temporary file in
// the target's folder, are flushed to disk (or, inside a DeferredFlush, later with the batch's
// other files), and the temporary file is renamed over the target.
// What a save may replace: a file the user may not write is refused (70) and stays untouched; a
// symbolic link is followed, the file it names is replaced in that file's folder and the link
// stays; a file with several names is rewritten in place so that every name shows the new bytes
// (a full disk still refuses it untouched, but a kill part-way leaves it half written). The
// owner (where the system allows it) and the permissions are kept. Hidden temporary files left
// beside the file by earlier saves that were killed are removed by the next save of that file.
// On any failure the original stays as it was and an AppError (53, 61, 70, 75, 76 ...) is raised.
// Binary mode: the caller supplies the line ends (CR LF).
#include <filesystem>
#include <string>
#include <string_view>

namespace tesk {

// What a write does with what already stands at the target's name.
enum class ExistingTarget {
  KeepLinks,    // a user's file: refused when not writable, links kept (above)
  ReplaceName,  // a work file of the program: the name (a symbolic link too) gets a new file
};

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     ExistingTarget existing = ExistingTarget::KeepLinks);

// The same, built up piece by piece: append(), then commit(). Without commit() (an exception on
// the way, for one) the temporary file is removed and the target is untouched.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void append(std::string_view bytes);
  void commit();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::string bytes_;
  bool committed_ = false;
};

}  // namespace tesk
