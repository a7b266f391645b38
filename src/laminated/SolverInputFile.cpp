/*
 * Builds the solver's input text in memory and writes it to a file. Write calls Text before
 * opening the path, so an existing file is truncated only once the whole replacement text is
 * ready.
 */
#include "laminated/SolverInputFile.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>

namespace tesk {

namespace {

void AppendNumber(std::string& text, int value) {
  // An int needs at most 11 characters with its sign, so to_chars cannot run out of room and its
  // error code is not checked.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

void AppendNumber(std::string& text, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

}  // namespace

std::string SolverInputFile::Text() const {
  std::string text;
  AppendNumber(text, unitSystem);
  for (float value : {extractionRatio1, extractionRatio2, elementWidth}) {
    text += ',';
    AppendNumber(text, value);
  }
  text += ',';
  AppendNumber(text, elementCount);
  for (float value : {depth1, depth2, thickness1, thickness2}) {
    text += ',';
    AppendNumber(text, value);
  }
  for (int value : {criticalElement, criticalSeam}) {
    text += ',';
    AppendNumber(text, value);
  }
  text += "\r\n";
  text += seam1Codes;
  text += "\r\n";
  text += seam2Codes;
  text += "\r\n\r\n";  // line 4 is empty
  return text;
}

bool SolverInputFile::Write(const std::string& path) const {
  const std::string text = Text();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  size_t done = 0;
  // write may take fewer bytes than offered, so the loop goes on from the first unwritten byte. An
  // interrupted call is repeated with the same rest.
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(written);
  }
  // Some file systems report a write error only at close, so its result counts too.
  return ::close(fd) == 0;
}

}  // namespace tesk
