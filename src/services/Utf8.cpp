/*
 * Counts, cuts and converts UTF-8 text and spots hidden characters, with no state between calls.
 * Counting and cutting take every byte outside 0x80 to 0xBF as the start of a character, so a
 * position is found by walking the bytes. Utf8Mid gets both its ends from Utf8Offset, while the
 * two conversions work on whole code points.
 */
#include "services/Utf8.h"

namespace tesk {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::size_t Utf8CharStart(std::string_view text, std::size_t at) {
  while (at > 0 && IsContinuation(text[at])) --at;
  return at;
}

// Counts `index` down at each character start: in "aéb" (61 C3 A9 62) index 2 passes 61 and C3,
// skips A9 and gives offset 3.
std::size_t Utf8Offset(std::string_view text, std::size_t index) {
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (!IsContinuation(text[i])) {
      if (index == 0) return i;
      --index;
    }
  }
  return text.size();
}

std::string Utf8Mid(std::string_view text, std::size_t first, std::size_t count) {
  const std::size_t begin = Utf8Offset(text, first);
  if (count == std::string_view::npos) return std::string(text.substr(begin));
  // The second search starts at `begin`, so its result is relative and must be added back.
  const std::size_t end = begin + Utf8Offset(text.substr(begin), count);
  return std::string(text.substr(begin, end - begin));
}

HiddenCharacter HiddenCharacterAt(std::string_view text, std::size_t at) {
  // Bytes past the end read as 0, which is no continuation byte, so a sequence cut short never
  // matches.
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  if (at >= text.size()) return {};
  const unsigned c = byte(0);
  if (c < 0x20 || c == 0x7F) return {c, 1};
  if (c == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return {byte(1), 2};  // U+0080..U+009F
  if (c == 0xE2) {
    // E2 80 AE gives 0x2000 + 0 + 0x2E = U+202E.
    const char32_t code = 0x2000 + ((byte(1) & 0x3F) << 6) + (byte(2) & 0x3F);
    const bool sequence = (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80;
    if (sequence && ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)))
      return {code, 3};
  }
  return {};
}

std::u32string Utf8ToU32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload: E2 82 AC starts as 2, then becomes 0x82 and 0x20AC.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    size_t j = i + 1;
    // Stops early at a byte that is no continuation, which then starts the next character.
    for (; j < text.size() && j <= i + static_cast<size_t>(extra) &&
           (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80;
         ++j)
      cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    out.push_back(cp);
    i = j;
  }
  return out;
}

std::string U32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace tesk
