#include "services/AtomicFile.h"

#include "services/AppError.h"
#include "services/DeferredFlush.h"

#include <cerrno>
#include <cstdio>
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

// The hidden temporary name's start beside `real`: ".NAME.tmp.", the name cut so that a name
// of up to 255 bytes still leaves room for the whole temporary name.
std::string TempPrefix(const fs::path& real) {
  std::string base = real.filename().string();
  if (base.size() > 200) base.resize(200);
  return "." + base + ".tmp.";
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

// Temporary files of earlier saves of this file that were killed: nobody holds their lock.
// A running save holds the lock of its own, so it is never taken from it.
void RemoveStaleTemps(const fs::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kUniqueLength || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const std::string path = it->path().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

// A file with more than one name is rewritten in place, so that every name keeps showing it.
// The blocks are reserved first, so a full disk refuses the save before the file is touched.
void RewriteInPlace(const fs::path& real, const fs::path& folder, dev_t device,
                    std::string_view bytes, const std::string& targetText) {
  const int fd = ::open(real.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw ErrorFromErrno(errno, targetText);
  TempGuard guard;
  guard.fd = fd;
  if (!bytes.empty() &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    throw ErrorFromErrno(errno, targetText);
  WriteAll(fd, bytes, targetText);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
    throw ErrorFromErrno(errno, targetText);
  if (!DeferredFlush::Defer(folder, device) && ::fsync(fd) != 0)
    throw ErrorFromErrno(errno, targetText);
  guard.fd = -1;
  if (::close(fd) != 0) throw ErrorFromErrno(errno, targetText);
}

}  // namespace

void WriteFileAtomic(const fs::path& target, std::string_view bytes, ExistingTarget existing) {
  const std::string targetText = target.string();
  if (target.filename().empty()) throw AppError(52, StandardErrorText(52) + ": " + targetText);
  const bool keepLinks = existing == ExistingTarget::KeepLinks;
  const fs::path real = keepLinks ? FollowLinks(target) : target;
  fs::path folder = real.parent_path();
  if (folder.empty()) folder = ".";
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) throw ErrorFromErrno(errno, folder.string(), true);
  if (!S_ISDIR(folderInfo.st_mode))
    throw AppError(76, StandardErrorText(76) + ": " + folder.string());

  struct stat old {};
  const bool exists = (keepLinks ? ::stat(real.c_str(), &old) : ::lstat(real.c_str(), &old)) == 0;
  // A file the user may not write is refused, as opening it for output would be; replacing it
  // by renaming would only need the folder's permission.
  if (keepLinks && exists && ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0)
    throw ErrorFromErrno(errno, targetText);

  const std::string prefix = TempPrefix(real);
  if (keepLinks && exists && S_ISREG(old.st_mode) && old.st_nlink > 1) {
    RewriteInPlace(real, folder, folderInfo.st_dev, bytes, targetText);
    RemoveStaleTemps(folder, prefix);
    return;
  }

  // Hidden temporary name beside the target, so the rename stays on one file system.
  TempGuard temp;
  CreateLockedTemp(temp, folder, prefix, targetText);

  // Keep the owner (where the system allows it) and the permissions of the file being
  // replaced; a new file gets the usual 0666 & ~umask.
  if (exists && S_ISREG(old.st_mode)) {
    if (::fchown(temp.fd, old.st_uid, old.st_gid) != 0)
      (void)::fchown(temp.fd, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(temp.fd, old.st_mode & 07777);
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
  RemoveStaleTemps(folder, prefix);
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
