#include "multiseam/CritChart.h"

#include <algorithm>
#include <cmath>

namespace tesk {

float CritMarkerOffset(float v, float c0, float c1) {
  constexpr float S = kCritZoneWidth;
  const float a0 = 2.0f * c0 - c1;  // interburden at the bar's left end
  const float a3 = 2.0f * c1 - c0;  // and at its right end
  float p;
  if (v > a0) {
    p = 0;
  } else if (v >= c0) {
    // c0 = c1 = v would divide 0 by 0: the boundary itself is the sound place.
    p = (c0 == a0) ? S : (v - a0) / (c0 - a0) * S;
  } else if (v >= c1) {
    p = (v - c0) / (c1 - c0) * S + S;
  } else if (v >= a3) {
    p = (v - c1) / (a3 - c1) * S + 2 * S;
  } else {
    p = 3 * S;
  }
  // Rounding of the 32-bit ends may step just outside the bar.
  if (std::isnan(p)) return S;
  return std::clamp(p, 0.0f, 3 * S);
}

}  // namespace tesk
