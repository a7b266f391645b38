/*
 * Turns the bytes of a regular file into UTF-8 text, takes such text apart by item, number or
 * line, and builds text of the same kind for output. On the way in, a file is opened and checked,
 * read up to a limit, decoded, and handed to a SequentialReader that owns the text. The reader's
 * methods share the cursor pos_, which only moves forward, so the kinds of read can be mixed and
 * each starts where the last one stopped. File failures leave as exceptions, while the end of the
 * text is an empty optional. The writer appends to a string and touches no file.
 */
#include "services/SequentialFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "services/AppError.h"
#include "services/NumberText.h"
#include "services/Messages.h"

namespace tesk {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;
  // C0 and C1 could only start overlong forms of ASCII, and 80 to BF are continuation bytes, so as
  // first bytes they end in the 0 below, like F5 to FF.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Checked before the continuation bytes are looked at, so a sequence cut off by the end of the
  // text is invalid instead of being read past the end.
  if (i + n > s.size()) return 0;
  // Only the second byte has a narrowed range. E0 9F BF fails here because 9F is below A0: it
  // would encode U+07FF, which fits in two bytes.
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  }
  return n;
}

bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Writes at most three bytes, so cp must be below 0x10000; values from a char16_t table or a
// single byte are. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 0x80..0x9F; the five unassigned bytes keep their C1 code points.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string DecodeFileText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // The choice holds for the whole text: one invalid sequence anywhere makes all of it
  // Windows-1252, and a valid C3 A9 elsewhere then becomes two characters.
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 && c <= 0x9F) {
      appendUtf8(out, kCp1252High[c - 0x80]);
    } else {
      appendUtf8(out, c);  // Latin-1 range maps to itself
    }
  }
  return out;
}

namespace {

// Opens a regular file for reading (a folder, FIFO or device is refused); the caller closes it.
int openRegularFile(const std::filesystem::path& path, bool noFollow, std::uint64_t& size) {
  // Non-blocking so that a FIFO cannot hang the open; only regular files are read.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  if (noFollow) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  // With O_NOFOLLOW a symbolic link fails with ELOOP, which is reported as a denied access.
  if (fd < 0) throw ErrorFromErrno(errno == ELOOP ? EACCES : errno, path.string());
  struct stat st {};
  // Asks the open descriptor, not the path, so the file checked is the file read even if the path
  // is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may change errno.
    const int err = errno;
    ::close(fd);
    throw ErrorFromErrno(err, path.string());
  }
  if (!S_ISREG(st.st_mode)) {
    // A folder, pipe or device: no retry can help, so not the permission error.
    ::close(fd);
    throw NotRegularFileError(path);
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

// Reads up to `limit` bytes from the start; fewer when the file is shorter. Room for `expected`
// bytes is made first, so that a large file is not copied as its buffer grows.
std::string readUpTo(int fd, const std::filesystem::path& path, std::uint64_t limit,
                     std::uint64_t expected = 0) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(std::min(expected, limit)));
  std::array<char, 65536> buf{};
  while (bytes.size() < limit) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buf.size(), limit - bytes.size()));
    const ssize_t n = ::read(fd, buf.data(), want);
    if (n < 0) {
      // A signal arrived before any data did; nothing is lost by reading again.
      if (errno == EINTR) continue;
      throw ErrorFromErrno(errno, path.string());
    }
    if (n == 0) break;
    bytes.append(buf.data(), static_cast<std::size_t>(n));
  }
  return bytes;
}

// Closes the descriptor on every way out of the scope, exceptions included. It must not be copied,
// since both copies would close the same descriptor.
struct FdCloser {
  int fd;
  ~FdCloser() { ::close(fd); }
};

}  // namespace

NotRegularFileError::NotRegularFileError(const std::filesystem::path& path)
    : AppError(75, QuotedName(path.string()) + " is not a regular file") {}

FileTooLargeError::FileTooLargeError(const std::filesystem::path& path, std::uint64_t size,
                                     std::uint64_t limit)
    : AppError(7, "The file is too large to be read (" + std::to_string(size) + " bytes; at most " +
                      std::to_string(limit) + " are read): " + QuotedName(path.string())),
      size_(size),
      limit_(limit) {}

std::string TooLargeReason(const FileTooLargeError& e, std::string_view kind) {
  return "The file is too large for " + std::string(kind) + " (" + std::to_string(e.size()) +
         " bytes; at most " + std::to_string(e.limit()) + " are read).";
}

std::string ReadFileBytes(const std::filesystem::path& path, bool noFollow, std::uint64_t limit) {
  std::uint64_t size = 0;
  const FdCloser file{openRegularFile(path, noFollow, size)};
  if (size > limit) throw FileTooLargeError(path, size, limit);
  // A file that grows while it is read is still cut off at the limit.
  std::string bytes = readUpTo(file.fd, path, limit + 1, size + 1);
  // One byte above the limit was asked for, so a file of exactly limit bytes passes and one that
  // grew shows itself. The size reported is then limit + 1, not the file's full length.
  if (bytes.size() > limit) throw FileTooLargeError(path, bytes.size(), limit);
  return bytes;
}

std::optional<std::string> ReadFileTag(const std::filesystem::path& path, bool noFollow) {
  std::uint64_t size = 0;
  const FdCloser file{openRegularFile(path, noFollow, size)};
  // The cut may fall inside a UTF-8 sequence, and the piece is then decoded as Windows-1252; a tag
  // in ASCII reads the same either way.
  return SequentialReader(DecodeFileText(readUpTo(file.fd, path, kTagBytes))).readItem();
}

SequentialReader::SequentialReader(std::string text) : text_(std::move(text)) {}

SequentialReader SequentialReader::fromFile(const std::filesystem::path& path, bool noFollow) {
  return SequentialReader(DecodeFileText(ReadFileBytes(path, noFollow)));
}

bool SequentialReader::isLineEnd(std::size_t at) const {
  return at < text_.size() && (text_[at] == '\r' || text_[at] == '\n');
}

// CR LF goes as one line end; a leftover LF would give the next readItem an empty item that is not
// in the file.
void SequentialReader::skipLineEnd() {
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (text_[pos_] == '\n') {
    ++pos_;
  }
}

void SequentialReader::skipBlanks() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

// Takes at most one separator, so "a",,"b" keeps its empty middle item. Other text right after a
// closing quote stays for the next read: "a"b gives a, then b.
void SequentialReader::consumeTerminator() {
  skipBlanks();
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == ',') {
    ++pos_;
  } else if (isLineEnd(pos_)) {
    skipLineEnd();
  }
}

std::optional<std::string> SequentialReader::readItem() {
  // Tested before blanks are skipped: text ending in a comma gives no further item, but a blank
  // after that comma gives an empty one.
  if (atEnd()) return std::nullopt;
  skipBlanks();
  std::string item;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    const std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string::npos) {
      // Moving to the end makes later reads return nullopt too, so the rest is not read as items
      // from the middle of a broken one.
      pos_ = text_.size();
      return std::nullopt;
    }
    item = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    consumeTerminator();
    return item;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(pos_)) ++pos_;
  item = text_.substr(start, pos_ - start);
  while (!item.empty() && isBlank(item.back())) item.pop_back();
  if (pos_ < text_.size()) {
    if (text_[pos_] == ',') {
      ++pos_;
    } else {
      skipLineEnd();
    }
  }
  return item;
}

std::optional<std::string> SequentialReader::readNumberItem() {
  const std::optional<std::string_view> item = readNumberView();
  if (!item) return std::nullopt;
  return std::string(*item);
}

// Line ends are skipped before the item but commas are not: "1 2", a line end and "3" give 1, 2,
// 3, while "5,,7" gives an empty item between 5 and 7.
std::optional<std::string_view> SequentialReader::readNumberView() {
  while (pos_ < text_.size() && (isBlank(text_[pos_]) || isLineEnd(pos_))) ++pos_;
  if (atEnd()) return std::nullopt;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != ',' && !isLineEnd(pos_))
    ++pos_;
  const std::string_view item = std::string_view(text_).substr(start, pos_ - start);
  consumeTerminator();
  return item;
}

// Starts at the cursor, not at the line's start: after readItem took "a" from "a,b,c" this returns
// "b,c".
std::optional<std::string> SequentialReader::readLine() {
  if (atEnd()) return std::nullopt;
  const std::size_t start = pos_;
  const char* text = text_.data();
  const std::size_t size = text_.size();
  while (pos_ < size && text[pos_] != '\r' && text[pos_] != '\n') ++pos_;
  std::string line = text_.substr(start, pos_ - start);
  skipLineEnd();
  return line;
}

// A CR followed by LF is passed over and the LF counted, so CR LF adds one line. Though const,
// this updates countedTo_ and lines_, so two threads must not call it on one reader at once.
int SequentialReader::lineNumber() const {
  const std::size_t end = std::min(pos_, text_.size());
  for (; countedTo_ < end; ++countedTo_) {
    const char c = text_[countedTo_];
    if (c == '\n' ||
        (c == '\r' && (countedTo_ + 1 >= text_.size() || text_[countedTo_ + 1] != '\n')))
      ++lines_;
  }
  return lines_;
}

void SequentialWriter::line(std::string_view s) {
  out_.append(s);
  out_.append("\r\n");
}

// Nothing is quoted or escaped: a text with a comma comes back whole through readLine, but in
// pieces through readItem.
void SequentialWriter::text(std::string_view s) { line(s); }
void SequentialWriter::integer(std::int16_t v) { line(PrintFormInt16(v)); }
void SequentialWriter::number(double v) { line(DecimalPointText(v)); }
// Kept apart from the double form because widening would show digits the float never had: 0.1f to
// 15 digits is 0.100000001490116.
void SequentialWriter::number(float v) { line(DecimalPointText(v)); }
void SequentialWriter::number(std::int16_t v) { line(DecimalPointText(v)); }
void SequentialWriter::printSingle(float v) { line(PrintFormSingle(v)); }

}  // namespace tesk
