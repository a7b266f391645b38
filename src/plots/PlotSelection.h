#pragma once
// The plot-selection values every plan window and the plan drawing share, for the whole run.

#include <cstdint>
#include <string>

namespace tesk {

struct PlotSelectionState {
  // Which window opened the plan windows: 1 development form, 2 longwall form,
  // 3 development results window, 4 longwall results window; 0 none yet.
  int16_t PlotCaller = 0;
  // What the pillar labels show: 1 pillar dimensions, 2 unit pillar strength,
  // 3 pillar load-bearing capacity; anything else no label and no legend.
  int16_t PlotType = 1;
  // 0 after an input form has loaded; 255 (development) or 1 (longwall) once a results window
  // opens its plan window.
  uint8_t PlotFromInputForm = 0;
  // "frmVORNA" or "frmFENU": the analysis of the input form that loaded last.
  std::string ActiveInputForm;

  void reset() { *this = PlotSelectionState{}; }
};

PlotSelectionState& PlotSelection();

}  // namespace tesk
