#include "services/AtomicFile.h"

#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/DeferredFlush.h"
#include "services/SequentialFile.h"
#include "services/Sha256.h"
#include "services/Utf8.h"
#include "services/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesk {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
// Length of the unique part mkstemp puts at the end of a temporary name.
constexpr std::size_t kUniqueLength = 6;

// Removes the temporary file unless released; the descriptor holds the lock that tells other
// saves of the same file that this temporary file is in use.
struct TempGuard {
  std::string path;
  int fd = -1;
  ~TempGuard() {
    if (!path.empty()) ::unlink(path.c_str());
    if (fd >= 0) ::close(fd);
  }
};

// The file a save really replaces: symbolic links followed to their end, so the link stays a
// link and the file it names gets the new bytes. A link that names nothing names the file to
// create.
fs::path FollowLinks(const fs::path& target) {
  fs::path path = target;
  for (int hop = 0;; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (hop == kMaxLinkHops) throw ErrorFromErrno(ELOOP, target.string());
    std::error_code ec;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) throw ErrorFromErrno(ec.value(), target.string());
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ErrorFromErrno(errno, name);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
}

// The longest name a folder takes.
constexpr std::size_t kNameMax = 255;

// What stands for the file in the names of the files a save puts beside it or in the work folder:
// its whole name when that fits in `room` bytes; else its start followed by a digest of the whole
// name. The two kinds are followed by different marks ("." and "~"), so a cut name never matches a
// whole one, and two long names that start alike never match each other.
struct NamePart {
  std::string text;
  bool whole = true;
};

NamePart NameFor(const fs::path& real, std::size_t room) {
  const std::string name = real.filename().string();
  if (name.size() <= room) return {name, true};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digest;
  for (const char c : Sha256(name).substr(0, 16)) {
    digest += kHex[static_cast<unsigned char>(c) >> 4];
    digest += kHex[static_cast<unsigned char>(c) & 15];
  }
  // Cut at the start of a character, so that what is kept still reads as the name's start.
  const std::size_t keep = Utf8CharStart(name, room - 1 - digest.size());
  return {name.substr(0, keep) + "~" + digest, false};
}

char MarkFor(bool whole) { return whole ? '.' : '~'; }

// The hidden temporary name's start beside `real`: ".NAME.tmp." (".START~DIGEST.tmp~" for a name
// too long to carry it).
std::string TempPrefix(const fs::path& real) {
  const NamePart name = NameFor(real, kNameMax - std::string_view("..tmp.").size() - kUniqueLength);
  return std::string(".").append(name.text).append(".tmp").append(1, MarkFor(name.whole));
}

// The name under which a file rewritten in place keeps its old contents while the save runs is
// "NAME.before-save.XXXXXX": visible, so that the user finds it after a save that died. A name too
// long to carry that gets "START~DIGEST.before-save~XXXXXX".
constexpr std::string_view kCopyMark = ".before-save";
constexpr std::size_t kCopyTail = kCopyMark.size() + 1 + kUniqueLength;

// Where the copy of a file rewritten in place is kept: beside the file, or, when the user cannot
// write the file's folder, in the user's own work folder, under a name that also tells which
// file it is ("NAME.<device>.<inode>.before-save.XXXXXX"), since files of one name from many
// folders meet there.
struct CopyPlace {
  fs::path folder;
  std::string base;
  bool whole = true;  // base holds the file's whole name
  bool beside = true;
};

CopyPlace BesideTheFile(const fs::path& folder, const fs::path& real) {
  const NamePart name = NameFor(real, kNameMax - kCopyTail);
  return {folder, name.text, name.whole, true};
}

std::optional<CopyPlace> InWorkFolder(const fs::path& real, const struct stat& file) {
  // Room for the device and inode numbers, 20 digits each at most, and their dots.
  const NamePart name = NameFor(real, kNameMax - kCopyTail - 42);
  try {
    return CopyPlace{
        PrivateUserFolder(),
        name.text + "." + std::to_string(file.st_dev) + "." + std::to_string(file.st_ino),
        name.whole, false};
  } catch (const AppError&) {
    return std::nullopt;
  }
}

std::string CopyPrefix(const CopyPlace& place) {
  return place.base + std::string(kCopyMark) + MarkFor(place.whole);
}

// True when `name` is `prefix` and a unique part of the length mkstemp makes.
bool NamedLike(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kUniqueLength &&
         name.compare(0, prefix.size(), prefix) == 0;
}

// True when `name` in the place's folder is a copy kept by a save of the file `file` describes:
// made under the file's own name (matched whole), or, beside it, under another name the same file
// has in that folder.
bool IsCopyOf(const std::string& name, const CopyPlace& place, const struct stat& file) {
  if (name.size() <= kCopyTail ||
      name.compare(name.size() - kCopyTail, kCopyMark.size(), kCopyMark) != 0)
    return false;
  const char mark = name[name.size() - kCopyTail + kCopyMark.size()];
  if (mark != MarkFor(true) && mark != MarkFor(false)) return false;
  const bool whole = mark == MarkFor(true);
  const std::string base = name.substr(0, name.size() - kCopyTail);
  if (whole == place.whole && base == place.base) return true;
  // Only a whole name is the name of a file.
  if (!place.beside || !whole) return false;
  struct stat other {};
  return ::stat((place.folder / base).c_str(), &other) == 0 && other.st_dev == file.st_dev &&
         other.st_ino == file.st_ino;
}

// Keeps the owner (where the system allows it) and the permissions of the file `old` describes.
void KeepOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  ::fchmod(fd, old.st_mode & 07777);
}

// A new, locked temporary file in `folder`. The lock is taken after the file exists, so a
// cleaner may have taken it for stale in between; then it is gone and another one is made.
void CreateLockedTemp(TempGuard& temp, const fs::path& folder, const std::string& prefix,
                      const std::string& targetText) {
  for (int attempt = 0;; ++attempt) {
    std::string pattern = (folder / (prefix + std::string(kUniqueLength, 'X'))).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw ErrorFromErrno(errno, targetText);
    struct stat info {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) {
      temp.fd = fd;
      temp.path = pattern;
      return;
    }
    const int err = errno;
    ::close(fd);
    if (attempt == 3) throw ErrorFromErrno(err == 0 ? EAGAIN : err, targetText);
  }
}

// Temporary files and kept copies of earlier saves of this file that were killed: nobody holds
// their lock. A running save holds the lock of its own, so it is never taken from it. Called only
// once a save has succeeded: until then a kept copy may be all that is left of the old contents.
// Only the user's own files go: in a folder others may write, a file of that name that another
// user put there is theirs.
void RemoveStaleFiles(const CopyPlace& place, const fs::path& real) {
  const std::string temps = TempPrefix(real);
  struct stat file {};
  if (::stat(real.c_str(), &file) != 0) return;
  std::error_code ec;
  for (auto it = fs::directory_iterator(place.folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!NamedLike(name, temps) && !IsCopyOf(name, place, file)) continue;
    const std::string path = it->path().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

// Copies the whole contents of `from` (read from its start, whatever its offset) to `to` at
// its offset.
void CopyContents(int from, int to, const std::string& name) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ErrorFromErrno(errno, name);
    if (n == 0) return;
    WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)), name);
    at += n;
  }
}

void SyncFolder(const fs::path& folder, const std::string& name) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw ErrorFromErrno(errno, name);
  const int synced = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (synced != 0) throw ErrorFromErrno(err, name);
}

// Gives the finished copy in `copy` its visible name beside the file (a fresh one: an older
// copy of a save that died stays as it is) and drops the temporary name.
void NameCopy(TempGuard& copy, const fs::path& folder, const std::string& prefix,
              const std::string& name) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    std::string unique(kUniqueLength, 'x');
    for (char& c : unique) c = kLetters[random() % (sizeof kLetters - 1)];
    const std::string visible = (folder / (prefix + unique)).string();
    if (::link(copy.path.c_str(), visible.c_str()) == 0) {
      ::unlink(copy.path.c_str());
      copy.path = visible;
      return;
    }
    if (errno != EEXIST || attempt == 99) throw ErrorFromErrno(errno, name);
  }
}

// Puts the old contents back from the copy; false when that failed too.
bool PutBack(int fd, int copyFd, const std::string& name) {
  if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return false;
  try {
    CopyContents(copyFd, fd, name);
  } catch (const AppError&) {
    return false;
  }
  return ::fsync(fd) == 0;
}

// A file with more than one name is rewritten in place, so that every name keeps showing it.
// First a whole copy of the old contents is put beside it and flushed to disk; it is removed
// only once the new contents are on disk, so a save killed part-way leaves it. The file is
// emptied before the new bytes go in, so a killed save leaves the new bytes cut off (which a
// reader refuses), never new bytes followed by old ones. A failure that is reported puts the
// old contents back. The blocks are reserved first, so a full disk refuses the save before the
// file is touched.
// Two saves of one file take turns: each holds an exclusive lock on the file from before its copy
// is made until its new contents are on disk, so the file ends up holding one save's bytes whole.
void RewriteInPlace(const fs::path& real, const CopyPlace& place, const struct stat& old,
                    std::string_view bytes, const std::string& targetText) {
  TempGuard file;
  file.fd = ::open(real.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (file.fd < 0) throw ErrorFromErrno(errno, targetText);
  while (::flock(file.fd, LOCK_EX) != 0)
    if (errno != EINTR) throw ErrorFromErrno(errno, targetText);
  if (!bytes.empty() &&
      ::fallocate(file.fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    throw ErrorFromErrno(errno, targetText);

  TempGuard copy;  // removed at the end unless a failure leaves it as the only whole contents
  CreateLockedTemp(copy, place.folder, TempPrefix(real), targetText);
  KeepOwnerAndMode(copy.fd, old);
  CopyContents(file.fd, copy.fd, targetText);
  if (::fsync(copy.fd) != 0) throw ErrorFromErrno(errno, targetText);
  NameCopy(copy, place.folder, CopyPrefix(place), targetText);
  SyncFolder(place.folder, targetText);

  try {
    if (::ftruncate(file.fd, 0) != 0) throw ErrorFromErrno(errno, targetText);
    WriteAll(file.fd, bytes, targetText);
    if (::fsync(file.fd) != 0) throw ErrorFromErrno(errno, targetText);
  } catch (const AppError& e) {
    if (PutBack(file.fd, copy.fd, targetText)) throw;
    const std::string kept = std::exchange(copy.path, {});
    throw AppError(e.number(), e.description() + "\r\n" + KeptCopyText(kept));
  }
  const int fd = std::exchange(file.fd, -1);
  if (::close(fd) != 0) throw ErrorFromErrno(errno, targetText);
}

}  // namespace

void WriteFileAtomic(const fs::path& target, std::string_view bytes, ExistingTarget existing) {
  const std::string targetText = target.string();
  if (target.filename().empty())
    throw AppError(52, StandardErrorText(52) + ": " + QuotedName(targetText));
  const bool keepLinks = existing == ExistingTarget::KeepLinks;
  const fs::path real = keepLinks ? FollowLinks(target) : target;
  fs::path folder = real.parent_path();
  if (folder.empty()) folder = ".";
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) throw ErrorFromErrno(errno, folder.string(), true);
  if (!S_ISDIR(folderInfo.st_mode))
    throw AppError(76, StandardErrorText(76) + ": " + QuotedName(folder.string()));

  struct stat old {};
  const bool exists = (keepLinks ? ::stat(real.c_str(), &old) : ::lstat(real.c_str(), &old)) == 0;
  // A pipe, device or folder is refused as opening it is: replacing it by a file would leave
  // whatever used it without it.
  if (keepLinks && exists && !S_ISREG(old.st_mode)) throw NotRegularFileError(target);
  // A file the user may not write is refused, as opening it for output would be; replacing it
  // by renaming would only need the folder's permission.
  if (keepLinks && exists && ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0)
    throw ErrorFromErrno(errno, targetText);
  const bool folderWritable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;

  // A file with several names, or one the user may write in a folder the user may not, is
  // rewritten in place; the copy of its old contents then goes to the user's work folder.
  if (keepLinks && exists && (old.st_nlink > 1 || !folderWritable)) {
    const std::optional<CopyPlace> place =
        folderWritable ? BesideTheFile(folder, real) : InWorkFolder(real, old);
    if (!place) throw ErrorFromErrno(EACCES, folder.string());
    RewriteInPlace(real, *place, old, bytes, targetText);
    RemoveStaleFiles(*place, real);
    return;
  }
  // Nothing can be made in the folder: the message names the folder, not the file.
  if (!folderWritable) throw ErrorFromErrno(EACCES, folder.string());

  // Hidden temporary name beside the target, so the rename stays on one file system.
  TempGuard temp;
  CreateLockedTemp(temp, folder, TempPrefix(real), targetText);

  // Keep the owner and the permissions of the file being replaced; a new file gets the usual
  // 0666 & ~umask.
  if (exists && S_ISREG(old.st_mode)) {
    KeepOwnerAndMode(temp.fd, old);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(temp.fd, 0666 & ~mask);
  }

  WriteAll(temp.fd, bytes, targetText);
  // Inside a batch the flush is done once for all its files (DeferredFlush).
  if (!DeferredFlush::Defer(folder, folderInfo.st_dev) && ::fsync(temp.fd) != 0)
    throw ErrorFromErrno(errno, targetText);
  // A second descriptor keeps the lock through the rename; closing the first reports any
  // late write error before the target is replaced.
  const int lockFd = ::fcntl(temp.fd, F_DUPFD_CLOEXEC, 0);
  if (lockFd < 0) throw ErrorFromErrno(errno, targetText);
  const int fd = temp.fd;
  temp.fd = lockFd;
  if (::close(fd) != 0) throw ErrorFromErrno(errno, targetText);
  if (::rename(temp.path.c_str(), real.c_str()) != 0) throw ErrorFromErrno(errno, targetText);
  temp.path.clear();
  RemoveStaleFiles(BesideTheFile(folder, real), real);
}

std::vector<fs::path> UnfinishedSaveCopies(const fs::path& target) {
  fs::path real;
  try {
    real = FollowLinks(target);
  } catch (const AppError&) {
    return {};
  }
  fs::path folder = real.parent_path();
  if (folder.empty()) folder = ".";
  struct stat file {};
  if (::stat(real.c_str(), &file) != 0) return {};
  std::vector<std::pair<struct timespec, fs::path>> found;
  std::vector<CopyPlace> places = {BesideTheFile(folder, real)};
  if (std::optional<CopyPlace> work = InWorkFolder(real, file)) places.push_back(*work);
  for (const CopyPlace& place : places) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(place.folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      // Only a copy a save of this user (or of the file's owner) made: a file of that name put
      // there by someone else is not named to the user as holding the project.
      struct stat info {};
      if (IsCopyOf(it->path().filename().string(), place, file) &&
          ::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          (info.st_uid == ::geteuid() || info.st_uid == file.st_uid))
        found.emplace_back(info.st_mtim, it->path());
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    const struct timespec &s = x.first, &t = y.first;
    return s.tv_sec != t.tv_sec ? s.tv_sec > t.tv_sec : s.tv_nsec > t.tv_nsec;
  });
  std::vector<fs::path> copies;
  for (auto& f : found) copies.push_back(std::move(f.second));
  return copies;
}

std::string KeptCopyText(const fs::path& copy) {
  return "The contents before a save that did not finish are kept in: " + QuotedName(copy.string());
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() = default;

void AtomicFile::append(std::string_view bytes) { bytes_.append(bytes); }

void AtomicFile::commit() {
  if (committed_) return;
  WriteFileAtomic(target_, bytes_);
  committed_ = true;
}

}  // namespace tesk
