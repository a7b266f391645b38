#include "services/IniFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "services/AtomicFile.h"
#include "services/NumberText.h"
#include "services/SequentialFile.h"

namespace tesk {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

}  // namespace

bool IniSameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

namespace {

// Key and value text of an entry line ("key=value"; not a comment), both trimmed.
std::optional<std::pair<std::string_view, std::string_view>> entryParts(std::string_view line) {
  const std::string_view t = trim(line);
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos || eq == 0 || t.front() == ';' || t.front() == '[') return {};
  return std::pair{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum LineKind : std::uint32_t {
  Other,  // neither a section nor an entry (a comment, say)
  Blank,
  Section,
  Entry,
};

// The kind of one line, and its section name or key, trimmed. They do not depend on how the line's
// other bytes decode: the bytes that make them are ASCII, which reads the same in UTF-8 and
// Windows-1252.
struct LineShape {
  LineKind kind = Other;
  std::string_view name;
};

LineShape shapeOf(std::string_view bytes) {
  if (bytes.substr(0, 3) == kByteOrderMark) bytes.remove_prefix(3);
  const std::string_view t = trim(bytes);
  if (t.empty()) return {Blank, {}};
  if (t.front() == '[') {
    const size_t close = t.find(']');
    return {Section, trim(t.substr(
                         1, close == std::string_view::npos ? std::string_view::npos : close - 1))};
  }
  if (auto parts = entryParts(bytes)) return {Entry, parts->first};
  return {Other, {}};
}

// True when a line of this kind joins the run of lines before it of the kind `last`.
bool joinsRun(LineKind kind, std::uint32_t last) {
  return (kind == Other || kind == Blank) && last == kind;
}

}  // namespace

std::string_view IniDocument::bytesOf(const Line& line) const {
  return std::string_view(bytes_).substr(line.at, line.size);
}

std::string_view IniDocument::nameOf(const Line& line) const { return shapeOf(bytesOf(line)).name; }

IniDocument::Line IniDocument::added(std::string_view line) {
  Line added;
  added.at = static_cast<std::uint32_t>(bytes_.size());
  added.size = static_cast<std::uint32_t>(line.size());
  added.kind = shapeOf(line).kind;
  bytes_.append(line);
  return added;
}

IniDocument IniDocument::parse(std::string bytes) {
  IniDocument doc;
  // All leading marks go, not only the first (an editor may add one before another): text()
  // writes none, and a second one kept would be dropped when its text is read back.
  std::size_t marks = 0;
  while (std::string_view(bytes).substr(marks, 3) == kByteOrderMark) marks += 3;
  bytes.erase(0, marks);
  doc.bytes_ = std::move(bytes);
  const std::string_view text = doc.bytes_;
  // Counted first, so that the list takes no more room than it needs.
  std::size_t count = 0;
  std::uint32_t last = Section;
  ForEachLine(text, [&](std::string_view line) {
    const LineKind kind = shapeOf(line).kind;
    if (!joinsRun(kind, last)) ++count;
    last = kind;
  });
  doc.lines_.reserve(count);
  ForEachLine(text, [&](std::string_view bytes) {
    const LineKind kind = shapeOf(bytes).kind;
    const std::size_t at = static_cast<std::size_t>(bytes.data() - text.data());
    const std::size_t end = at + bytes.size();
    if (!doc.lines_.empty() && joinsRun(kind, doc.lines_.back().kind)) {
      doc.lines_.back().size = static_cast<std::uint32_t>(end - doc.lines_.back().at);
      return;
    }
    Line& line = doc.lines_.emplace_back();
    line.at = static_cast<std::uint32_t>(at);
    line.size = static_cast<std::uint32_t>(end - at);
    line.kind = kind;
  });
  doc.indexSections();
  return doc;
}

void IniDocument::indexSections() {
  sections_.clear();
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Section) sections_.push_back(static_cast<std::uint32_t>(i));
}

std::vector<std::pair<size_t, size_t>> IniDocument::sectionRanges(std::string_view name) const {
  std::vector<std::pair<size_t, size_t>> ranges;
  for (size_t n = 0; n < sections_.size(); ++n) {
    if (!IniSameName(nameOf(lines_[sections_[n]]), name)) continue;
    ranges.emplace_back(sections_[n] + 1,
                        n + 1 < sections_.size() ? sections_[n + 1] : lines_.size());
  }
  return ranges;
}

bool IniDocument::hasSection(std::string_view section) const {
  return !sectionRanges(section).empty();
}

const IniDocument::Line* IniDocument::entry(std::string_view section, std::string_view key) const {
  for (auto [first, end] : sectionRanges(section))
    for (size_t i = first; i < end; ++i)
      if (lines_[i].kind == Entry && IniSameName(nameOf(lines_[i]), key)) return &lines_[i];
  return nullptr;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
  const Line* line = entry(section, key);
  if (!line) return std::nullopt;
  // A line that is not UTF-8 (a file name in another encoding, an old Windows-1252 file) is
  // decoded by itself, leaving the others as they are.
  const std::string decoded = DecodeFileText(bytesOf(*line));
  const auto parts = entryParts(decoded);
  return parts ? unquote(parts->second) : std::string();
}

std::optional<std::string> IniDocument::rawValue(std::string_view section,
                                                 std::string_view key) const {
  const Line* line = entry(section, key);
  if (!line) return std::nullopt;
  const auto parts = entryParts(bytesOf(*line));
  return parts ? unquote(parts->second) : std::string();
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string safe = IniSafeValue(value);
  auto ranges = sectionRanges(section);
  for (auto [first, end] : ranges)
    for (size_t i = first; i < end; ++i)
      if (lines_[i].kind == Entry && IniSameName(nameOf(lines_[i]), key)) {
        lines_[i] = added(std::string(nameOf(lines_[i])) + "=" + safe);
        return;
      }
  const Line entry = added(std::string(key) + "=" + safe);
  if (!ranges.empty()) {
    // After the section's last non-blank line, so blank separators stay below it.
    auto [first, end] = ranges.front();
    size_t at = first;
    for (size_t i = first; i < end; ++i)
      if (lines_[i].kind != Blank) at = i + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), entry);
    for (std::uint32_t& later : sections_)
      if (later >= at) ++later;
    return;
  }
  if (!lines_.empty() && lines_.back().kind != Blank) lines_.push_back(added(""));
  sections_.push_back(static_cast<std::uint32_t>(lines_.size()));
  lines_.push_back(added(std::string("[").append(section).append("]")));
  lines_.push_back(entry);
}

void IniDocument::dropUnread(const IniKnownKey& known) {
  std::vector<Line> kept;
  std::set<std::string> seen;    // section and key in lower case, the first occurrences
  std::optional<size_t> header;  // the current section's line in `kept`
  bool headerHasEntries = false;
  const auto dropEmptyHeader = [&] {
    if (header && !headerHasEntries) kept.pop_back();
  };
  const auto lowered = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
  };
  for (const Line& line : lines_) {
    if (line.kind == Section) {
      dropEmptyHeader();
      kept.push_back(line);
      header = kept.size() - 1;
      headerHasEntries = false;
      continue;
    }
    if (line.kind != Entry || !header) continue;
    const std::string_view section = nameOf(kept[*header]);
    if (!known(section, nameOf(line)) ||
        !seen.insert(lowered(section) + '\n' + lowered(nameOf(line))).second)
      continue;
    kept.push_back(line);
    headerHasEntries = true;
  }
  dropEmptyHeader();
  lines_ = std::move(kept);
  indexSections();
}

std::string IniDocument::text() const {
  std::size_t size = 0;
  for (const Line& l : lines_) size += l.size + 2;
  std::string out;
  out.reserve(size);
  for (const Line& l : lines_) {
    // Each line of a run ends in CR LF too.
    const std::string_view bytes = bytesOf(l);
    for (std::size_t at = 0;;) {
      const std::size_t end = bytes.find_first_of("\r\n", at);
      out.append(bytes.substr(at, end == std::string_view::npos ? end : end - at));
      out += "\r\n";
      if (end == std::string_view::npos) break;
      at = end + 1;
      if (bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
    }
  }
  return out;
}

std::string IniSafeValue(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  // The reader drops outer blanks and one pair of matching outer quotes; a
  // value that has either is put in quotes so that it reads back as written.
  const bool quoted =
      out.size() >= 2 && (out.front() == '"' || out.front() == '\'') && out.back() == out.front();
  if (!out.empty() && (isBlank(out.front()) || isBlank(out.back()) || quoted))
    out = '"' + out + '"';
  return out;
}

bool IniTextReadable(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && u != '\t' && u != '\r' && u != '\n';
  });
}

bool IniValueWritable(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

IniDocument LoadIniFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  try {
    return IniDocument::parse(ReadFileBytes(file));
  } catch (const std::exception&) {
  }
  return {};
}

bool SaveIniFile(const std::filesystem::path& file, const IniDocument& doc,
                 const IniKnownKey& known, std::string* why) {
  std::string text = doc.text();
  if (text.size() > kMaxWholeFileBytes && known) {
    IniDocument smaller = doc;
    smaller.dropUnread(known);
    text = smaller.text();
  }
  // Written, it would be refused at the next start: the file on disk stays as it is.
  if (text.size() > kMaxWholeFileBytes) {
    if (why)
      *why = "it would be " + std::to_string(text.size()) + " bytes; at most " +
             std::to_string(kMaxWholeFileBytes) + " are read";
    return false;
  }
  if (!IniTextReadable(text)) {
    if (why) *why = "it would hold control characters, which a settings file cannot hold";
    return false;
  }
  try {
    WriteFileAtomic(file, text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string ReadINI(std::string_view section, std::string_view key,
                    const std::filesystem::path& file,
                    std::optional<std::string_view> defaultValue) {
  std::string v = LoadIniFile(file).value(section, key).value_or(std::string());
  if (v.empty() && defaultValue) return std::string(*defaultValue);
  return v;
}

bool WriteINI(std::string_view section, std::string_view key, std::string_view value,
              const std::filesystem::path& file) {
  IniDocument doc = LoadIniFile(file);
  doc.set(section, key, value);
  return SaveIniFile(file, doc);
}

bool WriteINI(std::string_view section, std::string_view key, int16_t value,
              const std::filesystem::path& file) {
  return WriteINI(section, key, std::string_view(IniValueText(value)), file);
}

bool WriteINI(std::string_view section, std::string_view key, float value,
              const std::filesystem::path& file) {
  return WriteINI(section, key, std::string_view(IniValueText(value)), file);
}

std::string IniValueText(int16_t value) { return std::to_string(value); }

std::string IniValueText(float value) {
  // "nan" or "inf" would read back as 0 anyway; never write them.
  return std::isfinite(value) ? DecimalPointText(value) : std::string("0");
}

}  // namespace tesk
