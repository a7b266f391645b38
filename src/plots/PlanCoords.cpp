#include "plots/PlanCoords.h"

namespace tesk {

PlanState& Plan() {
  static PlanState state;
  return state;
}

}  // namespace tesk
