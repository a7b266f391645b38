#include "services/DeferredFlush.h"

#include "services/AppError.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tesk {

namespace {

// One open folder per file system written to: syncfs needs a descriptor on it, and holding it
// keeps the file system reachable even if the folder is removed before the flush.
struct Held {
  dev_t device;
  int fd;
  std::string folder;
};

struct Pending {
  int depth = 0;
  std::vector<Held> held;
};

thread_local Pending pending;

// Flushes and closes everything held; the first failure is returned (0 when all went well).
int FlushHeld(std::string& failedFolder) {
  int failure = 0;
  for (const Held& h : pending.held) {
    if (::syncfs(h.fd) != 0 && failure == 0) {
      failure = errno;
      failedFolder = h.folder;
    }
    ::close(h.fd);
  }
  pending.held.clear();
  return failure;
}

}  // namespace

DeferredFlush::DeferredFlush() : outermost_(pending.depth == 0) { ++pending.depth; }

DeferredFlush::~DeferredFlush() {
  if (outermost_) {
    std::string folder;
    FlushHeld(folder);
  }
  --pending.depth;
}

void DeferredFlush::finish() {
  if (!outermost_) return;
  std::string folder;
  if (const int err = FlushHeld(folder)) throw ErrorFromErrno(err, folder, true);
}

bool DeferredFlush::Defer(const std::filesystem::path& folder, dev_t device) {
  if (pending.depth == 0) return false;
  for (const Held& h : pending.held)
    if (h.device == device) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  pending.held.push_back({device, fd, folder.string()});
  return true;
}

}  // namespace tesk
