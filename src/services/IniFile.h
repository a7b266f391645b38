#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's own settings-file reader and writer. It keeps the rules of the
// Windows private-profile service that the settings code was written against:
// - sections and keys are matched without regard to letter case (ASCII);
// - a value is the text after "=" without surrounding blanks, and a value in
//   matching single or double quotes loses them; values are returned whole;
// - a missing file, section or key reads as missing (the caller's default);
// - the first occurrence of a key wins (also across repeated sections);
// - a write replaces the value in place, or appends the key at the end of its
//   section, or appends the section at the end of the file, and keeps every
//   other line (foreign keys, comments, other sections) as it was;
// - line breaks in a value are written as blanks, so a value can never add
//   keys or sections; outer blanks and quotes of a value are kept by quoting.
// Each line is read as UTF-8 when valid, else Windows-1252, with CR LF, LF or CR
// line ends; lines are written with CR LF, every line not written by the program
// keeping its own bytes, and the file is replaced atomically. A value keeps its
// own bytes too (rawValue), for texts that are not words but names, such as the
// file names of the recent-file list, which need not be UTF-8.
namespace tesk {

// True when two section or key names are the same name: ASCII letter case aside, as the file's
// sections and keys are matched.
bool IniSameName(std::string_view a, std::string_view b);

// True for a key the program reads (section, key; letter case aside).
using IniKnownKey = std::function<bool(std::string_view section, std::string_view key)>;

// The file's bytes are kept once, as read; each line is known by where it stands in them and its
// kind (runs of comment or blank lines as one), so that a file near the size limit takes memory of
// the order of its size. Names and values are found in the line's bytes when asked for.
class IniDocument {
 public:
  IniDocument() = default;
  // The bytes of a file. Its leading UTF-8 byte-order marks, however many, are dropped, and
  // text() writes none.
  static IniDocument parse(std::string bytes);

  // The value as UTF-8 text.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // The value's own bytes, undecoded.
  std::optional<std::string> rawValue(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;
  void set(std::string_view section, std::string_view key, std::string_view value);

  // Drops every line the program never reads: comments, blank and other lines that are not
  // sections or entries, entries before the first section, entries `known` does not take, later
  // occurrences of a key (the first one wins), and sections left without entries.
  void dropUnread(const IniKnownKey& known);

  // The whole document, every line ended by CR LF.
  std::string text() const;
  bool empty() const { return lines_.empty(); }

 private:
  // A line, or a run of comment-like or of blank lines: where its bytes start in bytes_ (the last
  // line end not counted), their size and the kind of line.
  struct Line {
    std::uint32_t at = 0;
    std::uint32_t size : 30 = 0;
    std::uint32_t kind : 2 = 0;
  };
  // A line of new bytes, put at the end of bytes_.
  Line added(std::string_view line);
  std::string_view bytesOf(const Line& line) const;
  // The section name or key of a section or entry line, trimmed.
  std::string_view nameOf(const Line& line) const;
  const Line* entry(std::string_view section, std::string_view key) const;
  // Index range [first, end) of the lines of each section called name, in order.
  std::vector<std::pair<size_t, size_t>> sectionRanges(std::string_view name) const;

  // Notes where the section lines stand in lines_.
  void indexSections();

  std::string bytes_;
  std::vector<Line> lines_;
  std::vector<std::uint32_t> sections_;  // the indices in lines_ of the section lines, in order
};

// The text written for a value: what would break the file layout (CR, LF,
// NUL) becomes a blank, and a value with outer blanks or outer matching quotes
// is put in double quotes, so that it reads back unchanged.
std::string IniSafeValue(std::string_view value);

// True when the bytes can stand in a settings file: no control bytes but tab, CR and LF. A file
// holding others is not a settings file to the reader.
bool IniTextReadable(std::string_view bytes);
// True when a value may be written to the settings file: it holds no control character (below
// 0x20, or 0x7F). One that does (a project or folder name) is left out, its old value kept: no
// file name can then make the file one the reader refuses, nor stand there for another name.
bool IniValueWritable(std::string_view value);

// A missing or unreadable file, or one larger than kMaxWholeFileBytes (left unread), gives an
// empty document.
IniDocument LoadIniFile(const std::filesystem::path& file);
// Writes the document through a temporary file beside the target and a rename.
// False when the file could not be written; the old file then stays as it was.
// A file is never written larger than LoadIniFile reads (kMaxWholeFileBytes): given `known`, a
// document that would be is written without the lines the program never reads (dropUnread);
// when it is still too large, or it would hold bytes the reader refuses (IniTextReadable),
// nothing is written and `why` (when given) says so.
bool SaveIniFile(const std::filesystem::path& file, const IniDocument& doc,
                 const IniKnownKey& known = {}, std::string* why = nullptr);

// Single-key access. ReadINI gives the value text; when it is empty (or missing)
// and a default is given, the default instead.
std::string ReadINI(std::string_view section, std::string_view key,
                    const std::filesystem::path& file,
                    std::optional<std::string_view> defaultValue = std::nullopt);
bool WriteINI(std::string_view section, std::string_view key, std::string_view value,
              const std::filesystem::path& file);
bool WriteINI(std::string_view section, std::string_view key, int16_t value,
              const std::filesystem::path& file);
bool WriteINI(std::string_view section, std::string_view key, float value,
              const std::filesystem::path& file);

// Value texts as the settings file holds them: plain decimal for 16-bit
// integers, at most 7 significant digits with "." for 32-bit floats.
std::string IniValueText(int16_t value);
std::string IniValueText(float value);

}  // namespace tesk
