#include "forms/VornaRuns.h"

#include <cstdint>

#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "multiseam/MultiSeamRun.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"
#include "services/Messages.h"

namespace tesk {

namespace {

bool SolveSingleSeam(ProgressSink* progress) {
  const AnalysisRun run = RunVornaAnalysis(SeamPass::SingleSeam, progress);
  if (run.status == AnalysisRunStatus::Failed) {
    ShowMessage("Error VORNAParm: " + run.errorDescription);
    return false;
  }
  if (!run.ok()) return false;  // refused: the input check has shown its message
  VORNA_WriteReportPages(1);
  VORNA_LoadOutBuf0(2);
  return true;
}

}  // namespace

bool VORNA_Solve(ProgressSink* progress, MultiSeamRunHost* host) {
  ProjectState& p = Project();
  // A refused run must not leave the previous run's pages behind.
  for (int16_t page = 1; page <= 6; ++page) p.OutBuf(page).clear();
  const bool recovery = p.VornaInput.PillarRecovery == 1;
  if (p.VornaInput.MultipleSeam != 0) {
    p.OutBufLastPage = recovery ? 6 : 4;
    return VORNA_SolveMultiSeam(progress, host).ok();
  }
  p.OutBufLastPage = recovery ? 5 : 3;
  return SolveSingleSeam(progress);
}

}  // namespace tesk
