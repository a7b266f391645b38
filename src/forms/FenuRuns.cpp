#include "forms/FenuRuns.h"

#include <cstdint>

#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "forms/VornaRuns.h"
#include "multiseam/MultiSeamRun.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Messages.h"

namespace tesk {

namespace {

// A fault while writing the pages leaves no half-written report.
bool SolveSingleSeam() {
  const AnalysisRun run = RunFenuAnalysis(SeamPass::SingleSeam, nullptr);
  if (run.status == AnalysisRunStatus::Failed) {
    ShowRunError("Error FENUParm: " + run.errorDescription);
    return false;
  }
  if (!run.ok()) return false;  // refused: the input check has shown its message
  try {
    FENU_WriteReportPages(1);
  } catch (const std::exception& e) {
    for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page).clear();
    ShowRunError("Error FENUParm: " + ToAppError(e).description());
    return false;
  }
  FENU_LoadOutBuf0(2);
  return true;
}

}  // namespace

bool FENU_Solve(ProgressSink* progress, MultiSeamRunHost* host, YorbRuvFunction solver) {
  ProjectState& p = Project();
  // A refused run must not leave the previous run's pages behind.
  for (int16_t page = 1; page <= 6; ++page) p.OutBuf(page).clear();
  if (p.FenuInput.MultipleSeam != 0) {
    p.OutBufLastPage = 4;
    return FENU_SolveMultiSeam(progress, host, solver).ok();
  }
  p.OutBufLastPage = 3;
  return SolveSingleSeam();
}

}  // namespace tesk
