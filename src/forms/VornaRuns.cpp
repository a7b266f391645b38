/*
 * Runs the traditional model on the working record and fills the numbered report pages held in the
 * shared project state. The record's MultipleSeam flag picks the road; the single-seam one solves,
 * writes the pages from 1 on, and in the full run adds page 0 last, after success only. The
 * laminated road gets the traditional run as a callback.
 */
#include "forms/VornaRuns.h"

#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Messages.h"

namespace tesk {

namespace {

void ClearAnalysisPages() {
  for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page).clear();
}

// The single-seam model and its pages; page 0 is the caller's. A fault while writing leaves no
// half-written report.
bool SolveSingleSeamTrad(ProgressSink* progress) {
  const AnalysisRun run = RunVornaAnalysis(SeamPass::SingleSeam, progress);
  // Tested before ok(), because the plain refusal below returns without a box and would swallow
  // the error text.
  if (run.status == AnalysisRunStatus::Failed) {
    ShowRunError("Error VORNAParm: " + run.errorDescription);
    return false;
  }
  if (!run.ok()) return false;  // refused: the input check has shown its message
  try {
    VORNA_WriteReportPages(1);
  } catch (const std::exception& e) {
    ClearAnalysisPages();
    ShowRunError("Error VORNAParm: " + ToAppError(e).description());
    return false;
  }
  return true;
}

// One page fewer than the multiple-seam run has: 5 against 6 when PillarRecovery is 1, otherwise 3
// against 4.
int16_t SingleSeamLastPage() { return Project().VornaInput.PillarRecovery == 1 ? 5 : 3; }

}  // namespace

VornaRunLibraries& VornaLibraries() {
  static VornaRunLibraries libraries;
  return libraries;
}

void ShowRunError(const std::string& text) { ShowDirectMessage(text, MbOk, Titles().ProgramTitle); }

bool VORNA_Solve(ProgressSink* progress, VornaRunHost* host) {
  ProjectState& p = Project();
  if (host != nullptr) host->SetFormHeightSolve();
  // A refused run must not leave the previous run's pages behind.
  ClearAnalysisPages();
  if (p.VornaInput.MultipleSeam != 0) {
    p.OutBufLastPage = p.VornaInput.PillarRecovery == 1 ? 6 : 4;
    return VORNA_SolveMultiSeam(progress, host, VornaLibraries().solver).ok();
  }
  p.OutBufLastPage = SingleSeamLastPage();
  if (!SolveSingleSeamTrad(progress)) return false;
  VORNA_LoadOutBuf0(2);
  return true;
}

// Unlike VORNA_Solve, this does not empty the pages before solving; a caller that needs them blank
// must do so first.
bool VORNA_Solve_Trad(ProgressSink* progress, VornaRunHost* host) {
  ProjectState& p = Project();
  if (host != nullptr) host->SetFormHeightSolve();
  if (p.VornaInput.MultipleSeam != 0) {
    ShowMessage("Error in invoking traditional model for TESK-RUV. Contact Developer");
    return true;
  }
  p.OutBufLastPage = SingleSeamLastPage();
  return SolveSingleSeamTrad(progress);
}

LaminatedStep VORNA_SolveLaminated(int16_t loadingModel, ProgressSink* progress,
                                   VornaRunHost* host) {
  // The callback holds the bare host pointer, so host must stay alive until the laminated run
  // returns.
  return RunLaminatedModel(loadingModel, progress, VornaLibraries().laminated,
                           [host](ProgressSink* sink) { return VORNA_Solve_Trad(sink, host); });
}

}  // namespace tesk
