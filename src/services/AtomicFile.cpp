#include "services/AtomicFile.h"

#include "services/AppError.h"
#include "services/DeferredFlush.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesk {

namespace {

// Removes the temporary file unless released.
struct TempGuard {
    std::string path;
    int fd = -1;
    ~TempGuard()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

} // namespace

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes)
{
    const std::string targetText = target.string();
    if (target.filename().empty())
        throw AppError(52, StandardErrorText(52) + ": " + targetText);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0)
        throw ErrorFromErrno(errno, folder.string(), true);
    if (!S_ISDIR(folderInfo.st_mode))
        throw AppError(76, StandardErrorText(76) + ": " + folder.string());

    // Hidden temporary name beside the target, so the rename stays on one file system.
    TempGuard temp;
    // Its name is cut so that a target name of up to 255 bytes still leaves room for it.
    std::string base = target.filename().string();
    if (base.size() > 200)
        base.resize(200);
    std::string pattern = (folder / ("." + base + ".tmp.XXXXXX")).string();
    temp.fd = ::mkstemp(pattern.data());
    if (temp.fd < 0)
        throw ErrorFromErrno(errno, targetText);
    temp.path = pattern;

    // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
    struct stat old {};
    if (::stat(targetText.c_str(), &old) == 0) {
        ::fchmod(temp.fd, old.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(temp.fd, 0666 & ~mask);
    }

    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(temp.fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ErrorFromErrno(errno, targetText);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Inside a batch the flush is done once for all its files (DeferredFlush).
    if (!DeferredFlush::Defer(folder, folderInfo.st_dev) && ::fsync(temp.fd) != 0)
        throw ErrorFromErrno(errno, targetText);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0)
        throw ErrorFromErrno(errno, targetText);
    if (::rename(temp.path.c_str(), targetText.c_str()) != 0)
        throw ErrorFromErrno(errno, targetText);
    temp.path.clear();
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() = default;

void AtomicFile::append(std::string_view bytes) { bytes_.append(bytes); }

void AtomicFile::commit()
{
    if (committed_)
        return;
    WriteFileAtomic(target_, bytes_);
    committed_ = true;
}

} // namespace tesk
