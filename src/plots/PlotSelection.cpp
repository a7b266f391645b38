/*
 * Hands each caller the same state object, built on first use.
 */
#include "plots/PlotSelection.h"

namespace tesk {

PlotSelectionState& PlotSelection() {
  static PlotSelectionState state;
  return state;
}

}  // namespace tesk
