#pragma once
// Process-wide values of the laminated-model link: the grid of the last multiple-seam run and the
// stress tables of the last read of the solver's result files, with the link's operations over
// them and the working records.

#include <string>

#include "laminated/GridParams.h"
#include "laminated/MultiSeamGrid.h"
#include "laminated/SolverResults.h"

namespace tesk {

// The last multiple-seam run that finished: its grid and the result files it left. The stress
// profile graphs read these, so a later Save As (which renames the work files) or a failed run
// (which rebuilds the grid) does not change what they show.
struct LastMultiSeamRun {
  bool Valid = false;
  GridParams Grid;
  std::string ResultsFile;  // ".dat"
  std::string ProfileFile;  // ".yo2"
};

struct LaminatedState {
  GridParams Grid;
  SeamCodeGrid Codes;
  StressProfile Profile;
  LastMultiSeamRun LastRun;
  void reset() { *this = LaminatedState{}; }
};

LaminatedState& Laminated();

// Builds the grid of the current project into Laminated() from the working records of its type
// (TeskInput.Method 0 development, otherwise longwall), the form-filled row geometry and the
// CellSizeEnglish setting, and writes the per-row crosscut spacings into the pillar models'
// table. The run drivers call it after switching a metric project to English units.
bool CreateMultiSeamGrid();

// The solver input file from Laminated()'s grid.
bool WriteRuv2DInputFile(const std::string& path);

// The result files of the current project's work files (GetWorkFileName of CurrentFileName) into
// Laminated().Profile, sized by Laminated().Grid. A work-folder option without a folder raises
// AppError 76 naming the option; the readers' own errors as in SolverResults.h.
void ReadSolverSeamResults();
void ReadSolverStressProfile();

// The same files of Laminated().LastRun, sized by its grid; AppError 53 naming the files when no
// multiple-seam run has finished yet.
void ReadLastRunSeamResults();
void ReadLastRunStressProfile();

}  // namespace tesk
