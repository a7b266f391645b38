#include "services/Utf8.h"

namespace tesk {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        if (!IsContinuation(c))
            ++n;
    return n;
}

std::size_t Utf8Offset(std::string_view text, std::size_t index)
{
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            if (index == 0)
                return i;
            --index;
        }
    }
    return text.size();
}

std::string Utf8Mid(std::string_view text, std::size_t first, std::size_t count)
{
    const std::size_t begin = Utf8Offset(text, first);
    if (count == std::string_view::npos)
        return std::string(text.substr(begin));
    const std::size_t end = begin + Utf8Offset(text.substr(begin), count);
    return std::string(text.substr(begin, end - begin));
}

} // namespace tesk
