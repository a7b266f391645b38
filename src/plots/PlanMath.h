#pragma once
// Checked arithmetic of the plan geometry (the pillar models' checked operations): a fault raises
// the program's run-time error instead of letting an infinite or NaN coordinate reach a drawing.

#include <cmath>

#include "analysis/CheckedMath.h"

namespace tesk::planmath {

inline double Divide(double a, double b, const char* what) { return checked::Div(a, b, what); }

// Stores a computed value into a 32-bit plan field; a value beyond its range is an overflow.
inline float ToSingle(double x) { return checked::ToSingle(x, "plan coordinate"); }

// cos / sin of an angle in degrees.
inline double CotDegrees(double angle, double degToRad) {
  const double r = angle * degToRad;
  return Divide(std::cos(r), std::sin(r), "crosscut angle");
}

// The larger of two 32-bit values; the second when they are equal or unordered.
inline float MaxSingle(float a, float b) { return a > b ? a : b; }

}  // namespace tesk::planmath
