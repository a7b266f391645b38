/*
 * Turns a data range into axis ends, a round tick step, a first tick and a label precision.
 */
#include "results/GraphAxis.h"

#include <cmath>
#include <initializer_list>

namespace tesk {

GraphAxisScale GraphAxisScaleFor(double lo, double hi) {
  const double span = hi - lo;
  // Written as a negation so that NaN lands here too. Equal ends of 5 give an axis from 4 to 6
  // with a tick at 5.
  if (!(span > 0) || !std::isfinite(span)) return {lo - 1, hi + 1, lo, 1};
  // The smallest round step that divides the span into at most 6 steps.
  const double raw = span / 6;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * magnitude;
  // For 0 to 100, raw is about 16.7 and magnitude 10, so 2 is the first factor that fits and the
  // step is 20.
  for (double f : {1.0, 2.0, 2.5, 5.0}) {
    if (f * magnitude >= raw * (1 - 1e-9)) {
      step = f * magnitude;
      break;
    }
  }
  int decimals = 0;
  for (double t = step; decimals < 9 && std::abs(t - std::round(t)) > 1e-6 * t; t *= 10) ++decimals;
  const double margin = span * 0.04;
  return {lo - margin, hi + margin, std::ceil(lo / step - 1e-9) * step, step, decimals};
}

}  // namespace tesk
