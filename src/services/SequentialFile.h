#pragma once
// Sequential text files of the program: one reader of comma-separated items and whole lines
// over the whole file with one cursor, and one writer of the item forms.
// Every project, import, results and solver text file goes through these two.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "services/AppError.h"

namespace tesk {

// The text of a file as UTF-8: a UTF-8 byte-order mark is stripped; valid UTF-8 is
// kept as it is, anything else is read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);

// Files that are read whole are refused unread above this size: no project, import, settings,
// batch or result file of the program comes near it, and a file of another kind that does would
// otherwise take minutes and gigabytes before it is found out.
constexpr std::uint64_t kMaxWholeFileBytes = 64ull << 20;

// How much of a file's start is read to find its format tag.
constexpr std::uint64_t kTagBytes = 4096;

// A file larger than a reader takes (AppError 7, naming the path and both sizes).
class FileTooLargeError : public AppError {
 public:
  FileTooLargeError(const std::filesystem::path& path, std::uint64_t size, std::uint64_t limit);
  std::uint64_t size() const { return size_; }
  std::uint64_t limit() const { return limit_; }

 private:
  std::uint64_t size_;
  std::uint64_t limit_;
};

// A folder, pipe or device where a file is read (AppError 75, "<path> is not a regular file").
class NotRegularFileError : public AppError {
 public:
  explicit NotRegularFileError(const std::filesystem::path& path);
};

// The reason shown when a file is refused for its size: "The file is too large for <kind> (...)."
std::string TooLargeReason(const FileTooLargeError& e, std::string_view kind);

// The bytes of a whole regular file (a folder, FIFO or device raises NotRegularFileError). With
// `noFollow` a symbolic link is refused too (O_NOFOLLOW). A file larger than `limit`
// raises FileTooLargeError before anything is read; other failures raise AppError by
// errno, naming the path.
std::string ReadFileBytes(const std::filesystem::path& path, bool noFollow = false,
                          std::uint64_t limit = kMaxWholeFileBytes);

// The first item of a file (its format tag, read as readItem reads) read from the file's first
// kTagBytes only, so that a file of another kind is refused before it is read whole.
// nullopt for an empty file. Open failures raise AppError as ReadFileBytes does.
std::optional<std::string> ReadFileTag(const std::filesystem::path& path, bool noFollow = false);

// Reads items and lines from a text. Line ends may be CR LF, LF or a lone CR.
// Every read returns std::nullopt at the end of the text and leaves the cursor there.
class SequentialReader {
 public:
  explicit SequentialReader(std::string text);
  // Reads and decodes a whole file (see ReadFileBytes).
  static SequentialReader fromFile(const std::filesystem::path& path, bool noFollow = false);

  // True when nothing is left to read.
  bool atEnd() const { return pos_ >= text_.size(); }
  // True at the start of the text and right after a line end: the last item ended its line.
  bool atLineStart() const {
    return pos_ == 0 || text_[pos_ - 1] == '\n' || text_[pos_ - 1] == '\r';
  }

  // An item read as text: leading blanks skipped; a quoted item runs to its closing
  // quote (line ends included) and the quotes are dropped; an unquoted item runs to a
  // comma or line end, trailing blanks dropped. An empty line gives an empty item.
  // One terminator is consumed: blanks, then one comma or line end.
  // nullopt at the end of the text or inside an unclosed quote.
  std::optional<std::string> readItem();

  // An item read as a number: leading blanks and line ends skipped; the item ends at a
  // blank, comma or line end, then one terminator (blanks, then one comma or line end)
  // is consumed. Returns the item's text as it stands (it may be empty or not a number:
  // the caller decides); nullopt at the end of the text.
  std::optional<std::string> readNumberItem();
  // The same as a view into the text (valid while the reader lives): an item of any size is
  // looked at where it stands, never copied.
  std::optional<std::string_view> readNumberView();

  // The rest of the current line, its line end consumed.
  std::optional<std::string> readLine();

  // 1-based line of the cursor, for messages.
  int lineNumber() const;

 private:
  bool isLineEnd(std::size_t at) const;
  void skipLineEnd();
  void skipBlanks();
  void consumeTerminator();

  std::string text_;
  std::size_t pos_ = 0;
  // Line count up to countedTo_; the cursor only moves forward, so counting resumes there.
  mutable std::size_t countedTo_ = 0;
  mutable int lines_ = 1;
};

// Calls line(its text) for each line of `text`, in order, as readLine gives them back but without a
// copy: a line ends at CR LF, LF or a lone CR, and a line end at the very end starts no further
// line.
template <class F>
void ForEachLine(std::string_view text, F&& line) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    line(text.substr(at, end - at));
    at = end + 1;
    if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
}

// Builds the text of a sequential file, one item a line, each ending in CR LF.
class SequentialWriter {
 public:
  // Text as it is.
  void text(std::string_view s);
  // A 16-bit integer in print form: " 2 ", "-3 ".
  void integer(std::int16_t v);
  // General number text ("." always; 15 significant digits for a double, 7 for a float;
  // an int16 as plain digits). A non-finite value raises AppError 6: it never reaches a file.
  void number(double v);
  void number(float v);
  void number(std::int16_t v);
  // A single in print form: " .75 ", "-1.5 ".
  void printSingle(float v);

  // Room for `bytes` in all, so a huge text is not copied as the output grows.
  void reserve(std::size_t bytes) { out_.reserve(bytes); }

  const std::string& str() const { return out_; }
  // The text written, moved out (the writer is left empty).
  std::string take() { return std::move(out_); }

 private:
  void line(std::string_view s);
  std::string out_;
};

}  // namespace tesk
