#include "services/IniFile.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "services/AtomicFile.h"
#include "services/NumberText.h"

namespace tesk {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::string unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Settings files written by hand or by older tools may be Windows-1252; a text
// that is valid UTF-8 is taken as such.
bool validUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        if (c < 0x80)
            n = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if ((c & 0xF0) == 0xE0)
            n = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3;
        else
            return false;
        if (i + n >= s.size() && n > 0)
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n + 1;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string decodeFileText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (validUtf8(bytes))
        return std::string(bytes);
    // 0x80..0x9F of Windows-1252; the rest of the upper half equals Latin-1.
    static constexpr char16_t high[32] = {
        0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? char32_t(high[c - 0x80]) : char32_t(c));
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace

IniDocument::Line IniDocument::classify(std::string text)
{
    Line line;
    std::string_view t = trim(text);
    if (!t.empty() && t.front() == '[') {
        size_t close = t.find(']');
        line.kind = Line::Section;
        line.name = std::string(trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    } else if (size_t eq = t.find('='); eq != std::string_view::npos && eq > 0 && t.front() != ';') {
        line.kind = Line::Entry;
        line.name = std::string(trim(t.substr(0, eq)));
        line.value = unquote(trim(t.substr(eq + 1)));
    }
    line.text = std::move(text);
    return line;
}

IniDocument IniDocument::parse(std::string_view text)
{
    IniDocument doc;
    for (auto& l : splitLines(text))
        doc.lines_.push_back(classify(std::move(l)));
    return doc;
}

std::vector<std::pair<size_t, size_t>> IniDocument::sectionRanges(std::string_view name) const
{
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Line::Section || !sameName(lines_[i].name, name))
            continue;
        size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != Line::Section)
            ++end;
        ranges.emplace_back(i + 1, end);
        i = end - 1;
    }
    return ranges;
}

bool IniDocument::hasSection(std::string_view section) const
{
    return !sectionRanges(section).empty();
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    for (auto [first, end] : sectionRanges(section))
        for (size_t i = first; i < end; ++i)
            if (lines_[i].kind == Line::Entry && sameName(lines_[i].name, key))
                return lines_[i].value;
    return std::nullopt;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string safe = IniSafeValue(value);
    auto ranges = sectionRanges(section);
    for (auto [first, end] : ranges)
        for (size_t i = first; i < end; ++i)
            if (lines_[i].kind == Line::Entry && sameName(lines_[i].name, key)) {
                lines_[i] = classify(lines_[i].name + "=" + safe);
                return;
            }
    Line entry = classify(std::string(key) + "=" + safe);
    if (!ranges.empty()) {
        // After the section's last non-blank line, so blank separators stay below it.
        auto [first, end] = ranges.front();
        size_t at = first;
        for (size_t i = first; i < end; ++i)
            if (!trim(lines_[i].text).empty())
                at = i + 1;
        lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(entry));
        return;
    }
    if (!lines_.empty() && !trim(lines_.back().text).empty())
        lines_.push_back(classify(""));
    lines_.push_back(classify("[" + std::string(section) + "]"));
    lines_.push_back(std::move(entry));
}

std::string IniDocument::text() const
{
    std::string out;
    for (const auto& l : lines_) {
        out += l.text;
        out += "\r\n";
    }
    return out;
}

std::string IniSafeValue(std::string_view value)
{
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return out;
}

IniDocument LoadIniFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return {};
    try {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad())
            return IniDocument::parse(decodeFileText(bytes));
    } catch (const std::exception&) {
    }
    return {};
}

bool SaveIniFile(const std::filesystem::path& file, const IniDocument& doc)
{
    try {
        WriteFileAtomic(file, doc.text());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string ReadINI(std::string_view section, std::string_view key, const std::filesystem::path& file,
                    std::optional<std::string_view> defaultValue)
{
    std::string v = LoadIniFile(file).value(section, key).value_or(std::string());
    if (v.empty() && defaultValue)
        return std::string(*defaultValue);
    return v;
}

bool WriteINI(std::string_view section, std::string_view key, std::string_view value,
              const std::filesystem::path& file)
{
    IniDocument doc = LoadIniFile(file);
    doc.set(section, key, value);
    return SaveIniFile(file, doc);
}

bool WriteINI(std::string_view section, std::string_view key, int16_t value, const std::filesystem::path& file)
{
    return WriteINI(section, key, std::string_view(IniValueText(value)), file);
}

bool WriteINI(std::string_view section, std::string_view key, float value, const std::filesystem::path& file)
{
    return WriteINI(section, key, std::string_view(IniValueText(value)), file);
}

std::string IniValueText(int16_t value) { return std::to_string(value); }

std::string IniValueText(float value)
{
    // "nan" or "inf" would read back as 0 anyway; never write them.
    return std::isfinite(value) ? DecimalPointText(value) : std::string("0");
}

} // namespace tesk
