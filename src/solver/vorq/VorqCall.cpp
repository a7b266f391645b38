/*
 * Carries one call from input path to result file: the text is read, parsed, run through the
 * model, formatted and put in place by rename. A step that fails hands back a reason, which goes
 * to the log, and the call ends with 0. Input and output share the folder and the file's stem, so
 * "a/b.VORQ" gives "a/b_VORQ.CSV" and "a/b_VORQ.log". A failed call leaves an earlier CSV where it
 * was, so the return value must be checked before the CSV is read.
 */
#include "solver/vorq/VorqCall.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "solver/vorq/VorqInput.h"

namespace tesk::vorq {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxInputBytes = 1 << 16;  // one line of 52 numbers is far shorter
constexpr size_t kShownPathBytes = 240;     // of a file name in a message

std::string Number(double v) {
  if (v == 0) return "0";  // no "-0"
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", v);
  return buffer;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A short write goes round again from done; zero bytes count as failure, since repeating them
    // could loop forever.
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// Reads the input: a regular file, never through a link in its last component.
bool ReadInput(const std::string& path, std::string& text, std::string& reason) {
  // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; fstat then refuses it as not
  // a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = "Cannot open the input file " + QuotedText(path, kShownPathBytes) + ": " +
             std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    reason = "The input is not a regular file: " + QuotedText(path, kShownPathBytes);
    return false;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = "Cannot read the input file " + QuotedText(path, kShownPathBytes) + ": " +
               std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    // Tested after each block, so text passes the limit by at most one 4096-byte buffer. Later
    // lines of the file count too.
    if (text.size() > kMaxInputBytes) {
      ::close(fd);
      reason = "The input file is too long to be one line of 52 numbers";
      return false;
    }
  }
  ::close(fd);
  return true;
}

// Writes the whole text to a new file in the target's folder and renames it over the target.
bool WriteReplacing(const fs::path& target, const std::string& text, std::string& reason) {
  // rename cannot cross file systems, so the temporary file sits in the target's folder; mkostemp
  // fills in the X's in place.
  std::string pattern = target.string() + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    reason =
        "Cannot create the result file beside " + target.string() + ": " + std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0644);
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // close may overwrite errno, so the cause of a failed write or fsync is kept first.
  const int err = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(pattern.c_str());
    reason = "Cannot write the result file " + QuotedText(target.string(), kShownPathBytes) + ": " +
             std::strerror(written ? errno : err);
    return false;
  }
  if (::rename(pattern.c_str(), target.c_str()) != 0) {
    reason = "Cannot replace the result file " + QuotedText(target.string(), kShownPathBytes) +
             ": " + std::strerror(errno);
    ::unlink(pattern.c_str());
    return false;
  }
  return true;
}

void WriteLog(const fs::path& log, const std::string& reason) {
  std::string line = reason;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  std::string ignored;
  // A log that cannot be written is given up silently; the caller still gets the 0.
  WriteReplacing(log, line + "\r\n", ignored);
}

}  // namespace

std::string ResultFileText(const VorqResults& r) {
  std::string text = "TESK-RUV laminated model results\r\n";
  // Number of the last value on each line, so the lines hold 9, 10, 9, 8 and 8 values. The last
  // entry must equal kResultCount, or next runs past the array or the text ends in a comma.
  const int lineEnds[] = {9, 19, 28, 36, 44};
  int next = 0;
  for (int i = 1; i <= kResultCount; ++i) {
    text += Number(r(i));
    if (i == lineEnds[next]) {
      text += "\r\n";
      ++next;
    } else {
      text += ",";
    }
  }
  return text;
}

int RunVorqFile(const char* path) {
  if (path == nullptr || *path == '\0') return 0;  // nowhere to write a reason
  const fs::path input(path);
  const fs::path folder = input.parent_path();
  const std::string title = input.stem().string();
  const fs::path csv = folder / (title + "_VORQ.CSV");
  const fs::path log = folder / (title + "_VORQ.log");

  std::string text, reason;
  if (!ReadInput(input.string(), text, reason)) {
    WriteLog(log, reason);
    return 0;
  }
  const VorqParse parsed = ParseVorqLine(text);
  if (!parsed.ok) {
    WriteLog(log, "Input refused: " + parsed.reason);
    return 0;
  }
  const VorqResults results = RunVorqModel(parsed.input);
  if (!results.ok) {
    WriteLog(log, results.reason);
    return 0;
  }
  if (!WriteReplacing(csv, ResultFileText(results), reason)) {
    WriteLog(log, reason);
    return 0;
  }
  std::error_code ec;
  fs::remove(log, ec);
  return 1;
}

}  // namespace tesk::vorq
