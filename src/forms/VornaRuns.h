#pragma once
// The development form's runs over the working records (VornaInput, YorbInput): the traditional
// single-seam road (model, report pages 1 onwards, input-data page 0), the multiple-seam run, and
// the laminated roads (the laminated library alone or beside the traditional model). The window
// work stays with the caller: a true result means the report is written and the results window
// may open.
#include <cstdint>
#include <string>

#include "laminated/SolverCall.h"
#include "laminated/VORNARuv2D.h"
#include "multiseam/MultiSeamRun.h"

namespace tesk {

class ProgressSink;

// What the runs ask of the development form beyond the multiple-seam run's window work.
class VornaRunHost : public MultiSeamRunHost {
 public:
  // The form's height for the run from the working record's multiple-seam flag.
  virtual void SetFormHeightSolve() {}
};

// The libraries the runs call. Unset, the solver library and the laminated library are bound by
// name from the program's folder; tests put stand-ins here.
struct VornaRunLibraries {
  YorbRuvFunction solver = nullptr;
  std::string laminated = kLaminatedLibraryName;
};
VornaRunLibraries& VornaLibraries();

// Empties pages 1 to 6, sets OutBufLastPage and runs the traditional road the working record asks
// for. A refused or failed run has told the user and returns false.
bool VORNA_Solve(ProgressSink* progress, VornaRunHost* host);

// The comparison's traditional pages: the single-seam pages 1 to 3 (4, 5 with retreat) without
// page 0, OutBufLastPage 3 / 5. With the multiple-seam flag set it only says that the traditional
// model cannot be invoked (the comparison goes on: true). False: refused or failed, the user told.
bool VORNA_Solve_Trad(ProgressSink* progress, VornaRunHost* host);

// The laminated road for loading model 1 (alone) or 2 (compared to the traditional model, through
// VORNA_Solve_Trad), after the user's Yes: pages 1 to 4 / 1 to 5, OutBufLastPage 4 / 5. Page 0 and
// the results window are the caller's; on failure pages 1 to 6 are empty and the caller shows
// message() when it is not empty.
LaminatedStep VORNA_SolveLaminated(int16_t loadingModel, ProgressSink* progress,
                                   VornaRunHost* host);

// The run's error box: a plain box with the program's title, not logged to the history.
void ShowRunError(const std::string& text);

}  // namespace tesk
