#pragma once
// Checked arithmetic of the plan geometry: a fault raises the program's run-time error instead of
// letting an infinite or NaN coordinate reach a drawing.

#include <cmath>

#include "services/AppError.h"

namespace tesk::planmath {

inline constexpr int kErrOverflow = 6;
inline constexpr int kErrDivisionByZero = 11;

[[noreturn]] inline void Raise(int number) { throw AppError(number, StandardErrorText(number)); }

inline double Divide(double a, double b) {
  if (b == 0) Raise(a == 0 ? kErrOverflow : kErrDivisionByZero);
  return a / b;
}

// Stores a computed value into a 32-bit field; a value beyond its range is an overflow.
inline float ToSingle(double x) {
  const float f = static_cast<float>(x);
  if (!std::isfinite(f)) Raise(kErrOverflow);
  return f;
}

// cos / sin of an angle in degrees.
inline double CotDegrees(double angle, double degToRad) {
  const double r = angle * degToRad;
  return Divide(std::cos(r), std::sin(r));
}

// The larger of two 32-bit values; the second when they are equal or unordered.
inline float MaxSingle(float a, float b) { return a > b ? a : b; }

}  // namespace tesk::planmath
