#pragma once
// Process-wide values of the laminated-model link: the grid of the last multiple-seam run and the
// stress tables of the last read of the solver's result files.

#include "laminated/GridParams.h"
#include "laminated/MultiSeamGrid.h"
#include "laminated/SolverResults.h"

namespace tesk {

struct LaminatedState {
  GridParams Grid;
  SeamCodeGrid Codes;
  StressProfile Profile;
  void reset() { *this = LaminatedState{}; }
};

LaminatedState& Laminated();

// Builds the grid of the current project into Laminated() from the working records of its type
// (TeskInput.Method 0 development, otherwise longwall), the form-filled row geometry and the
// CellSizeEnglish setting; the per-row crosscut spacings go into `modelRowSpacing` (the pillar
// models' table). The run drivers call it after switching a metric project to English units.
bool CreateMultiSeamGrid(RowSpacingTable& modelRowSpacing);

}  // namespace tesk
