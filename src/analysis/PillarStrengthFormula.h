#pragma once
// The pillar strength formula of the traditional model, header-only so that the laminated solver
// library computes strengths exactly as the program does without linking any program library.

#include <cmath>

namespace tesk::formula {

// Unit strength S1 x (0.64 + 0.54 w / h - 0.18 w^2 / (h L)) of a pillar of width w and length L in
// a seam of height h, in the unit of s1. `divide(x, y, heightTerm)` and `square(x)` are the
// caller's arithmetic (the program's raise on division by zero or overflow); heightTerm marks the
// w / h term.
template <typename Divide, typename Square>
double PillarUnitStrength(double s1, double w, double h, double l, Divide&& divide,
                          Square&& square) {
  return s1 * (0.64 + divide(0.54 * w, h, true) - divide(0.18 * square(w), h * l, false));
}

// The same with plain arithmetic (the caller has checked h > 0 and L > 0).
inline double PillarUnitStrength(double s1, double w, double h, double l) {
  return PillarUnitStrength(
      s1, w, h, l, [](double x, double y, bool) { return x / y; },
      [](double x) { return std::pow(x, 2.0); });
}

// Barrier and remnant barrier strength S1 x (0.64 + 0.54 w / h); 0 for a width below h.
inline double BarrierUnitStrength(double s1, double w, double h) {
  return w < h ? 0.0 : s1 * (0.64 + 0.54 * w / h);
}

}  // namespace tesk::formula
