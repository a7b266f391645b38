/*
 * Collects solver output in pending_ and hands it to a stdio stream. Print formats and passes its
 * text to WriteText, which converts line ends; WriteText and WriteRaw flush at once in unbuffered
 * mode, while otherwise the text waits for Close. A failed write sets failed_, which lasts until
 * the next Create.
 */
#include "solver/SolverTextFile.h"

#include <cstdarg>
#include <fcntl.h>
#include <unistd.h>

namespace tesk::solver {

SolverTextFile::~SolverTextFile() { Close(); }

bool SolverTextFile::Create(const std::string& path, bool unbuffered) {
  Close();
  failed_ = false;
  pending_.clear();
  unbuffered_ = unbuffered;
  // Work files live in a folder others cannot write to; still never follow a planted link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    return false;
  }
  if (unbuffered) std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

void SolverTextFile::Print(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so the second pass, for text of 512 bytes or more, needs its
  // own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    failed_ = true;
  } else if (static_cast<size_t>(length) < sizeof small) {
    WriteText(std::string_view(small, static_cast<size_t>(length)));
  } else {
    // The extra byte takes the terminator vsnprintf writes; pop_back drops it before the text goes
    // out.
    std::string big(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    big.pop_back();
    WriteText(big);
  }
  va_end(again);
}

void SolverTextFile::WriteText(std::string_view text) {
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) {
      pending_.append(text.substr(begin));
      break;
    }
    pending_.append(text.substr(begin, end - begin));
    pending_.append("\r\n");
    begin = end + 1;
  }
  if (unbuffered_) FlushPending();
}

void SolverTextFile::WriteRaw(std::string_view text) {
  pending_.append(text);
  if (unbuffered_) FlushPending();
}

void SolverTextFile::FlushPending() {
  if (pending_.empty()) return;
  // Text that meets no open file or a short write is dropped, not retried; only failed_ keeps the
  // trace.
  if (file_ == nullptr ||
      std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size())
    failed_ = true;
  pending_.clear();
}

bool SolverTextFile::Close() {
  if (file_ == nullptr) {
    pending_.clear();
    return !failed_;
  }
  FlushPending();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace tesk::solver
