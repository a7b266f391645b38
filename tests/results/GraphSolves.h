#pragma once
// The parameter forms' solve procedures as the graph generator calls them, put together from the
// core the way the forms' Results command runs it: the traditional run with its report pages and
// page 0, or the multiple-seam run through the real solver library. Used by the graph tests and
// the graph benchmark until the forms' own solves exist.

#include <functional>
#include <string>
#include <vector>

#include "analysis/PillarModelWork.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "multiseam/MultiSeamRun.h"
#include "multiseam/RunCases.h"
#include "plots/PlanCoords.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"
#include "results/GraphCalc.h"

namespace tesk::test {

inline bool SingleSeamSolve(bool development) {
  ProjectState& p = Project();
  for (int16_t page = 1; page <= 6; ++page) p.OutBuf(page).clear();
  Models().results.SFResults(5) = 0;
  p.OutBufLastPage = development ? (p.VornaInput.PillarRecovery == 1 ? 5 : 3) : 3;
  const AnalysisRun run = development ? RunVornaAnalysis(SeamPass::SingleSeam, nullptr)
                                      : RunFenuAnalysis(SeamPass::SingleSeam, nullptr);
  if (!run.ok()) return false;
  if (development) {
    VORNA_WriteReportPages(1);
    VORNA_LoadOutBuf0(2);
  } else {
    FENU_WriteReportPages(1);
    FENU_LoadOutBuf0(2);
  }
  return true;
}

inline bool FormSolve(bool development) {
  const ProjectState& p = Project();
  const bool multipleSeam =
      development ? p.VornaInput.MultipleSeam != 0 : p.FenuInput.MultipleSeam != 0;
  if (!multipleSeam) return SingleSeamSolve(development);
  return (development ? VORNA_SolveMultiSeam(nullptr) : FENU_SolveMultiSeam(nullptr)).ok();
}

// A host whose solve is the form's solve built above (or any other), recording what the
// generator asked of the windows.
class RecordingGraphHost : public GraphHost {
 public:
  explicit RecordingGraphHost(bool development) : development_(development) {}
  bool Solve() override {
    ++solves;
    return solve ? solve() : FormSolve(development_);
  }
  void SetCallerBusy(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
  void ShowGraph(int16_t kind) override { events.push_back("show " + std::to_string(kind)); }
  void ResetMainPointer() override { events.push_back("main pointer"); }

  std::function<bool()> solve;  // replaces the form's solve when set
  std::vector<std::string> events;
  int solves = 0;

 private:
  bool development_;
};

}  // namespace tesk::test
