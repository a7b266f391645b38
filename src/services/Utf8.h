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
// Characters [first, first + count) of the text; count npos means to the end.
std::string Utf8Mid(std::string_view text, std::size_t first,
                    std::size_t count = std::string_view::npos);

// Conversions for routines that work character by character.
std::u32string Utf8ToU32(std::string_view text);
std::string U32ToUtf8(std::u32string_view text);
}  // namespace tesk
