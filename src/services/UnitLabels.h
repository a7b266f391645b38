#pragma once
#include <cstdint>
#include <string>

// Unit texts appended to values and axis titles. Every label begins with a
// blank and is in parentheses (" (ft)"), ready to be appended.
namespace tesk {

inline constexpr int UnitQuantityCount = 18;  // quantities 0..17
inline constexpr int16_t EnglishUnits = 0;    // ft, in, lbs, psi, pcf
inline constexpr int16_t MetricUnits = 1;     // m, cm, kN, MPa, kN/m3

// The unit system of the open project (0 English, 1 metric).
struct UnitState {
  int16_t UnitSystem = EnglishUnits;
  void reset() { *this = UnitState{}; }
};
UnitState& Units();

// Label of quantity q (0..17) in unit system 0 or 1; "" for any other
// index, so a bad value in a file can never index past the table.
const std::string& UnitLabels(int system, int quantity);
// "ft, in, lbs, psi, pcf" and "m, cm, kN, MPa, kN/m3"; "" for any other system.
const std::string& UnitSystemText(int system);

}  // namespace tesk
