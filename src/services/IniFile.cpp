#include "services/IniFile.h"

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

// Key and value of an entry line ("key=value"; not a comment), trimmed, the value unquoted.
std::optional<std::pair<std::string, std::string>> entryParts(std::string_view line) {
  const std::string_view t = trim(line);
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos || eq == 0 || t.front() == ';' || t.front() == '[') return {};
  return std::pair{std::string(trim(t.substr(0, eq))), unquote(trim(t.substr(eq + 1)))};
}

}  // namespace

IniDocument::Line IniDocument::classify(std::string bytes) {
  Line line;
  // A line that is not UTF-8 (a file name in another encoding, an old Windows-1252 file) is
  // decoded by itself, leaving the others as they are.
  const std::string text = DecodeFileText(bytes);
  const std::string_view t = trim(text);
  if (!t.empty() && t.front() == '[') {
    size_t close = t.find(']');
    line.kind = Line::Section;
    line.name = std::string(
        trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
  } else if (auto parts = entryParts(text)) {
    line.kind = Line::Entry;
    line.name = parts->first;
    line.value = parts->second;
    const auto raw = text == bytes ? parts : entryParts(bytes);
    line.rawValue = raw ? raw->second : line.value;
  }
  line.bytes = std::move(bytes);
  return line;
}

IniDocument IniDocument::parse(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  IniDocument doc;
  SequentialReader reader{std::string(bytes)};
  while (auto line = reader.readLine()) doc.lines_.push_back(classify(std::move(*line)));
  return doc;
}

std::vector<std::pair<size_t, size_t>> IniDocument::sectionRanges(std::string_view name) const {
  std::vector<std::pair<size_t, size_t>> ranges;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Line::Section || !IniSameName(lines_[i].name, name)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Line::Section) ++end;
    ranges.emplace_back(i + 1, end);
    i = end - 1;
  }
  return ranges;
}

bool IniDocument::hasSection(std::string_view section) const {
  return !sectionRanges(section).empty();
}

const IniDocument::Line* IniDocument::entry(std::string_view section, std::string_view key) const {
  for (auto [first, end] : sectionRanges(section))
    for (size_t i = first; i < end; ++i)
      if (lines_[i].kind == Line::Entry && IniSameName(lines_[i].name, key)) return &lines_[i];
  return nullptr;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
  if (const Line* line = entry(section, key)) return line->value;
  return std::nullopt;
}

std::optional<std::string> IniDocument::rawValue(std::string_view section,
                                                 std::string_view key) const {
  if (const Line* line = entry(section, key)) return line->rawValue;
  return std::nullopt;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string safe = IniSafeValue(value);
  auto ranges = sectionRanges(section);
  for (auto [first, end] : ranges)
    for (size_t i = first; i < end; ++i)
      if (lines_[i].kind == Line::Entry && IniSameName(lines_[i].name, key)) {
        lines_[i] = classify(lines_[i].name + "=" + safe);
        return;
      }
  Line entry = classify(std::string(key) + "=" + safe);
  if (!ranges.empty()) {
    // After the section's last non-blank line, so blank separators stay below it.
    auto [first, end] = ranges.front();
    size_t at = first;
    for (size_t i = first; i < end; ++i)
      if (!trim(lines_[i].bytes).empty()) at = i + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(entry));
    return;
  }
  if (!lines_.empty() && !trim(lines_.back().bytes).empty()) lines_.push_back(classify(""));
  lines_.push_back(classify(std::string("[").append(section).append("]")));
  lines_.push_back(std::move(entry));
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
  for (Line& line : lines_) {
    if (line.kind == Line::Section) {
      dropEmptyHeader();
      kept.push_back(std::move(line));
      header = kept.size() - 1;
      headerHasEntries = false;
      continue;
    }
    if (line.kind != Line::Entry || !header) continue;
    const std::string& section = kept[*header].name;
    if (!known(section, line.name) ||
        !seen.insert(lowered(section) + '\n' + lowered(line.name)).second)
      continue;
    kept.push_back(std::move(line));
    headerHasEntries = true;
  }
  dropEmptyHeader();
  lines_ = std::move(kept);
}

std::string IniDocument::text() const {
  std::string out;
  for (const auto& l : lines_) {
    out += l.bytes;
    out += "\r\n";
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
  if (text.size() > kMaxWholeFileBytes) {
    // Written, it would be refused at the next start: the file on disk stays as it is.
    if (why)
      *why = "it would be " + std::to_string(text.size()) + " bytes; at most " +
             std::to_string(kMaxWholeFileBytes) + " are read";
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
