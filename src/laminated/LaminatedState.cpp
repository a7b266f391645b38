/*
 * Holds the process-wide state of the laminated model and passes it to the grid builder, the
 * solver input writer and the result readers. The grid has to be built before the input file is
 * written or the current project's results are read, since both take their size from it. The
 * last-run readers use the grid saved with that run instead, but fill the same Profile.
 */
#include "laminated/LaminatedState.h"

#include "analysis/PillarModelWork.h"
#include "laminated/SolverCall.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "services/AppError.h"
#include "services/Settings.h"

namespace tesk {

LaminatedState& Laminated() {
  static LaminatedState state;
  return state;
}

bool CreateMultiSeamGrid() {
  const ProjectState& p = Project();
  const GridInput in = p.TeskInput.Method == 0
                           ? GridInputOf(p.VornaInput, p.YorbInput, Plan().VornaRowGeom)
                           : GridInputOf(p.FenuInput, p.FenuYorbInput, Plan().FenuRowGeom);
  LaminatedState& l = Laminated();
  // The cell size goes in by reference: a setting of 0 comes back as 2 and stays so.
  return CreateMultiSeamGrid(in, settings().CellSizeEnglish, l.Grid, l.Codes,
                             Models().shared.RowXcutSpacing);
}

bool WriteRuv2DInputFile(const std::string& path) {
  return WriteRuv2DInputFile(path, Laminated().Grid, Laminated().Codes);
}

void ReadSolverSeamResults() {
  ReadSolverSeamResults(RequireWorkFileName(Project().CurrentFileName, ".dat"), Laminated().Grid,
                        Laminated().Profile);
}

void ReadSolverStressProfile() {
  ReadSolverStressProfile(RequireWorkFileName(Project().CurrentFileName, ".yo2"), Laminated().Grid,
                          Laminated().Profile);
}

namespace {

// Guards both last-run readers, so neither opens a file under an empty name before a run has
// finished; `what` only completes the error text.
const LastMultiSeamRun& FinishedRun(const char* what) {
  const LastMultiSeamRun& run = Laminated().LastRun;
  if (!run.Valid) {
    constexpr int kErrFileNotFound = 53;
    throw AppError(kErrFileNotFound, StandardErrorText(kErrFileNotFound) +
                                         ": no multiple-seam run has written the " + what + " yet");
  }
  return run;
}

}  // namespace

void ReadLastRunSeamResults() {
  const LastMultiSeamRun& run = FinishedRun("solver results file");
  ReadSolverSeamResults(run.ResultsFile, run.Grid, Laminated().Profile);
}

void ReadLastRunStressProfile() {
  const LastMultiSeamRun& run = FinishedRun("stress-profile file");
  ReadSolverStressProfile(run.ProfileFile, run.Grid, Laminated().Profile);
}

}  // namespace tesk
