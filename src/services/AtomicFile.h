#pragma once
// Whole-file writes that never leave a truncated file behind: the bytes go to a temporary file in
// the target's folder, are flushed to disk (or, inside a DeferredFlush, later with the batch's
// other files), and the temporary file is renamed over the target.
// What a save may replace: a file the user may not write is refused (70) and stays untouched, and
// so is a pipe, device or folder (75, "<path> is not a regular file"), also behind a link; a
// symbolic link is followed, the file it names is replaced in that file's folder and the link
// stays; a file with several names is rewritten in place so that every name shows the new bytes,
// with a whole copy of its old contents beside it ("NAME.before-save.XXXXXX") until the new ones
// are on disk: a save killed part-way leaves the file cut off and that copy. A rewrite holds an
// exclusive lock (flock) on the file, so two saves of it never mix their bytes. A file the user
// may write in a folder the user may not is rewritten in place too, its copy kept in the user's
// work folder; when that folder cannot be had, or a new file is to be made in such a folder, the
// save is refused naming the folder (70). The owner (where
// the system allows it) and the permissions are kept. Temporary files and copies left beside
// the file by earlier saves that were killed are removed by the next save of that file that
// succeeds: only the user's own, and only those named after that file's whole name (a name too
// long to carry the suffix gets its start and a digest of the whole name, marked "~" instead of
// "."), so another file's copy, or another user's file, stays. On any failure the original stays as
// it was and an AppError (53, 61, 70, 75, 76 ...) is raised; should the old contents of a rewritten
// file fail to go back, its text names the copy that holds them. Binary mode: the caller supplies
// the line ends (CR LF).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// The copies of its earlier contents that saves of `target` (under any of its names in its
// folder) left beside it, or in the user's work folder, when they did not finish, the newest first
// (a save that died on a file cut off by an earlier one copied it cut off, so the older copies
// stay of use). Only copies that belong to this user or to the file's owner count.
std::vector<std::filesystem::path> UnfinishedSaveCopies(const std::filesystem::path& target);
// "The contents before a save that did not finish are kept in: " and the copy.
std::string KeptCopyText(const std::filesystem::path& copy);

}  // namespace tesk
