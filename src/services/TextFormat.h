#pragma once
// Fixed-width text for the report pages: padding, dot leaders, right-aligned values and wrapped
// paragraphs, plus the version text and a few small numeric helpers. Widths count characters.
#include "services/NumberText.h"
#include "services/ProgramInfo.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace tesk {

// Blanks, then the text, `width` characters in all; a text as long or longer comes back unchanged.
std::string AlignRight(std::string_view text, int width);
// The text, then blanks to `width`; a text as long or longer comes back unchanged.
std::string AlignLeft(std::string_view text, int width);
// The text, then "." to `width`; a text as long or longer comes back unchanged.
std::string AlignLeftDots(std::string_view text, int width);
// Label, dots to `width`, value when label + value is shorter than `width`; else the two joined.
std::string DotLeader(std::string_view label, std::string_view value, int width);
// A value's text right-aligned to `width` when it fits (numbers in general number form).
std::string AlignRightVar(std::string_view text, int width);
template <typename T>
requires std::is_arithmetic_v<T> std::string AlignRightVar(T value, int width) {
  return AlignRightVar(DecimalPointText(value), width);
}

// Breaks the text at blanks into lines, every line followed by CR LF. A line takes at most
// width - 1 characters (the whole rest when it fits in `width`); the rest after a break is trimmed.
// A blank-free run too long for a line is shortened to "..." and its last width - 3 characters, and
// wrapping goes on after it. A width of 20 or less returns the text unchanged, without CR LF.
std::string WrapText(std::string_view text, int width);

// Appends to `out` a description line cut into pieces of at most 60 characters joined by CR LF,
// breaking after the last blank in positions 40..60 (a hard cut at 60 when there is none), so a
// huge line is not built twice. `pieces` receives the number of pieces plus 1. The break search
// runs on every piece, so a rest of 40 to 60 characters with a blank from position 40 on is
// broken once more.
void WrapLine60(std::string& out, std::string_view line, int& pieces);

// The program version: dotted "1.0.04", else "1004" (revision always two digits).
std::string GetVersion(bool dotted, ProgramVersionNumbers version = ProgramVersion);

}  // namespace tesk
