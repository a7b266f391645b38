#include "services/TextFormat.h"

#include "services/AppError.h"
#include "services/Utf8.h"

#include <array>
#include <cmath>

namespace tesk {

namespace {

const std::string kCrLf = "\r\n";

std::string Pad(std::string_view text, int width, char fill, bool before) {
  const long length = static_cast<long>(Utf8Length(text));
  if (length >= width) return std::string(text);
  std::string padding(static_cast<size_t>(width - length), fill);
  return before ? padding + std::string(text) : std::string(text) + padding;
}

std::u32string Trim(std::u32string_view s) {
  size_t b = s.find_first_not_of(U' ');
  if (b == std::u32string_view::npos) return {};
  size_t e = s.find_last_not_of(U' ');
  return std::u32string(s.substr(b, e - b + 1));
}

}  // namespace

std::string AlignRight(std::string_view text, int width) { return Pad(text, width, ' ', true); }

std::string AlignLeft(std::string_view text, int width) { return Pad(text, width, ' ', false); }

std::string AlignLeftDots(std::string_view text, int width) { return Pad(text, width, '.', false); }

std::string DotLeader(std::string_view label, std::string_view value, int width) {
  const long used = static_cast<long>(Utf8Length(label) + Utf8Length(value));
  if (used < width)
    return std::string(label) + std::string(static_cast<size_t>(width - used), '.') +
           std::string(value);
  return std::string(label) + std::string(value);
}

std::string AlignRightVar(std::string_view text, int width) { return Pad(text, width, ' ', true); }

std::string WrapText(std::string_view text, int width) {
  if (width <= 20) return std::string(text);
  const size_t w = static_cast<size_t>(width);
  std::u32string rest = Utf8ToU32(text);
  std::string result;
  size_t c = w;  // 1-based column looked at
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
      if (runEnd == std::u32string::npos) runEnd = rest.size();
      std::u32string run = rest.substr(0, runEnd);
      result += "..." + U32ToUtf8(run.substr(run.size() - (w - 3))) + kCrLf;
      rest = Trim(std::u32string_view(rest).substr(runEnd));
      if (rest.empty()) break;
      c = w;
    } else {
      --c;
    }
  }
  return result;
}

void WrapLine60(std::string& out, std::string_view lineText, int& pieces) {
  // Pieces are cut from the text itself, and only the byte offsets of the next 61 characters are
  // known at a time: a line of any length takes time and memory of the order of its own size.
  constexpr size_t kWindow = 61;
  std::array<size_t, kWindow + 1> at{};  // at[k]: byte offset of character k of the rest
  size_t known = 0;                      // characters of the rest whose offsets are in `at`
  auto charEnd = [&lineText](size_t i) {
    const unsigned char c = static_cast<unsigned char>(lineText[i]);
    const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    size_t j = i + 1;
    while (j < lineText.size() && j <= i + extra &&
           (static_cast<unsigned char>(lineText[j]) & 0xC0) == 0x80)
      ++j;
    return j;
  };
  // Offsets of the rest's characters from `from` on, up to the window (or the end of the line).
  auto fill = [&](size_t from) {
    at[0] = from;
    known = 0;
    while (known < kWindow && at[known] < lineText.size()) {
      at[known + 1] = charEnd(at[known]);
      ++known;
    }
  };

  pieces = 1;
  out.reserve(out.size() + lineText.size() + lineText.size() / 30);
  fill(0);
  while (known > 0) {
    // `left` is the number of characters of the rest, counted up to 61: only whether it is
    // at most 60 matters below.
    const size_t left = known;
    size_t n = 0;
    // Positions past the end of the line count as non-blank.
    auto blankAt = [&](size_t position) {
      return position <= left && lineText[at[position - 1]] == ' ';
    };
    if (!blankAt(60)) {
      for (n = 1; 60 - n >= 40; ++n)
        if (blankAt(60 - n)) break;
      if (60 - n < 40) n = 0;
    }
    const size_t take = std::min(left, 60 - n);
    out.append(lineText.substr(at[0], at[take] - at[0]));
    ++pieces;
    if (left + n <= 60) break;
    out += kCrLf;
    fill(at[take]);
  }
}

std::string GetVersion(bool dotted, ProgramVersionNumbers version) {
  std::string revision = std::to_string(version.revision);
  if (revision.size() < 2) revision.insert(revision.begin(), '0');
  const std::string sep = dotted ? "." : "";
  return std::to_string(version.major) + sep + std::to_string(version.minor) + sep + revision;
}

}  // namespace tesk
