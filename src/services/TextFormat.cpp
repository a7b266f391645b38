#include "services/TextFormat.h"

#include "services/AppError.h"
#include "services/Utf8.h"

#include <cmath>

namespace tesk {

namespace {

const std::string kCrLf = "\r\n";

std::string Pad(std::string_view text, int width, char fill, bool before)
{
    const long length = static_cast<long>(Utf8Length(text));
    if (length >= width)
        return std::string(text);
    std::string padding(static_cast<size_t>(width - length), fill);
    return before ? padding + std::string(text) : std::string(text) + padding;
}

std::u32string Trim(std::u32string_view s)
{
    size_t b = s.find_first_not_of(U' ');
    if (b == std::u32string_view::npos)
        return {};
    size_t e = s.find_last_not_of(U' ');
    return std::u32string(s.substr(b, e - b + 1));
}

} // namespace

std::string AlignRight(std::string_view text, int width) { return Pad(text, width, ' ', true); }

std::string AlignLeft(std::string_view text, int width) { return Pad(text, width, ' ', false); }

std::string AlignLeftDots(std::string_view text, int width) { return Pad(text, width, '.', false); }

std::string DotLeader(std::string_view label, std::string_view value, int width)
{
    const long used = static_cast<long>(Utf8Length(label) + Utf8Length(value));
    if (used < width)
        return std::string(label) + std::string(static_cast<size_t>(width - used), '.') + std::string(value);
    return std::string(label) + std::string(value);
}

std::string AlignRightVar(std::string_view text, int width) { return Pad(text, width, ' ', true); }

std::string WrapText(std::string_view text, int width)
{
    if (width <= 20)
        return std::string(text);
    const size_t w = static_cast<size_t>(width);
    std::u32string rest = Utf8ToU32(text);
    std::string result;
    size_t c = w; // 1-based column looked at
    for (;;) {
        if (w >= rest.size()) {
            result += U32ToUtf8(rest) + kCrLf;
            break;
        }
        if (rest[c - 1] == U' ') {
            result += U32ToUtf8(rest.substr(0, c - 1)) + kCrLf;
            rest = Trim(std::u32string_view(rest).substr(c - 1));
            c = w;
        } else if (c == 1) {
            // No blank in the first `width` characters: shorten this run only, then go on after it.
            size_t runEnd = rest.find(U' ');
            if (runEnd == std::u32string::npos)
                runEnd = rest.size();
            std::u32string run = rest.substr(0, runEnd);
            result += "..." + U32ToUtf8(run.substr(run.size() - (w - 3))) + kCrLf;
            rest = Trim(std::u32string_view(rest).substr(runEnd));
            if (rest.empty())
                break;
            c = w;
        } else {
            --c;
        }
    }
    return result;
}

std::string WrapLine60(std::string_view lineText, int& pieces)
{
    std::u32string line = Utf8ToU32(lineText);
    pieces = 1;
    std::string out;
    while (!line.empty()) {
        size_t n = 0;
        // Positions past the end of the line count as non-blank.
        auto blankAt = [&line](size_t position) { return position <= line.size() && line[position - 1] == U' '; };
        if (!blankAt(60)) {
            for (n = 1; 60 - n >= 40; ++n)
                if (blankAt(60 - n))
                    break;
            if (60 - n < 40)
                n = 0;
        }
        const size_t take = std::min(line.size(), 60 - n);
        out += U32ToUtf8(line.substr(0, take));
        ++pieces;
        if (line.size() + n <= 60) {
            line.clear();
        } else {
            line = line.substr(take);
            out += kCrLf;
        }
    }
    return out;
}

std::string GetVersion(bool dotted, ProgramVersionNumbers version)
{
    std::string revision = std::to_string(version.revision);
    if (revision.size() < 2)
        revision.insert(revision.begin(), '0');
    const std::string sep = dotted ? "." : "";
    return std::to_string(version.major) + sep + std::to_string(version.minor) + sep + revision;
}

double Log10(double x)
{
    if (x == 0)
        return 1;
    if (x < 0 || std::isnan(x))
        throw AppError(5, StandardErrorText(5));
    return std::log(x) / std::log(10.0);
}

} // namespace tesk
