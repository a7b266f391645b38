#pragma once
// Texts are UTF-8; widths and lengths of the reports count characters, not bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace tesk {

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// Byte offset of character `index` (the text's size when index >= length).
std::size_t Utf8Offset(std::string_view text, std::size_t index);
// The start of the character holding byte `at` (at < the text's size): a cut there never splits
// a character in two.
std::size_t Utf8CharStart(std::string_view text, std::size_t at);
// Characters [first, first + count) of the text; count npos means to the end.
std::string Utf8Mid(std::string_view text, std::size_t first,
                    std::size_t count = std::string_view::npos);

// A character that acts on how the text around it is shown instead of showing itself: a control
// character (below 0x20, 0x7F, U+0080 to U+009F) or a bidirectional control (U+202A to U+202E,
// U+2066 to U+2069), which could colour a terminal, hide text or turn the text around it. Its code
// point and its bytes in the UTF-8 text at `at`; 0 bytes when the character there is none of them.
struct HiddenCharacter {
  char32_t code = 0;
  std::size_t bytes = 0;
};
HiddenCharacter HiddenCharacterAt(std::string_view text, std::size_t at);

// Conversions for routines that work character by character.
std::u32string Utf8ToU32(std::string_view text);
std::string U32ToUtf8(std::u32string_view text);
}  // namespace tesk
