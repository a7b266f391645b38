#pragma once
#include <string_view>

// Fixed product strings of the program.
namespace tesk {
inline constexpr std::string_view ProgramShortName = "TESK-RUV";
inline constexpr std::string_view ProgramTitle = "TESK - Laminated Overburden";

// The program's version: major, minor and revision (the revision is shown with two digits).
struct ProgramVersionNumbers {
  int major;
  int minor;
  int revision;
};
inline constexpr ProgramVersionNumbers ProgramVersion{1, 0, 0};
}  // namespace tesk
