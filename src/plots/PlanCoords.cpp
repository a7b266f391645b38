/*
 * Converts crosscut spacings to feet in place, so each call scales again, and holds the one shared
 * plan store.
 */
#include "plots/PlanCoords.h"

namespace tesk {

void RowSpacingsToFeet(RowGeomRec& geom, int rows) {
  constexpr double kFeetPerMetre = 3.280839895013123;
  for (int i = 1; i <= rows; ++i) {
    geom.RowXcutSpacing(i) = static_cast<float>(geom.RowXcutSpacing(i) * kFeetPerMetre);
  }
}

PlanState& Plan() {
  static PlanState state;
  return state;
}

}  // namespace tesk
