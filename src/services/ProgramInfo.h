#pragma once
#include <string_view>

// Fixed product strings of the program.
namespace tesk {
inline constexpr std::string_view ProgramShortName = "TESK-RUV";
inline constexpr std::string_view ProgramTitle = "TESK - Laminated Overburden";
} // namespace tesk
