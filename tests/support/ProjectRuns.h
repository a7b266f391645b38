#pragma once
// The single-seam run of a parameter form's Results command over the open project, for tests and
// test tools: the saved records of the project type become the working ones (with the plan's row
// geometry), the traditional run, the report writers and page 0. Header only: the user links
// analysis_core, plots_core and project_core.
#include "analysis/PillarModelWork.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "plots/PlanCoords.h"
#include "plots/PlotSelection.h"
#include "project/FileNew.h"
#include "project/InputReport.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/ReportPrinter.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

#include <string>

namespace tesk::test {

// The plan's row geometry from the working record of the project type, as the parameter form
// copies it before a run.
inline void FillRunRowGeometry(bool development) {
  const ProjectState& p = Project();
  auto fillRows = [](RowGeomRec& g, const auto& r) {
    for (int i = 1; i <= r.NumberEntries - 1; ++i) {
      g.RowXcutSpacing(i) =
          static_cast<float>(r.AdvancedGeometry != 0 ? r.AdvXcutSpacing(i) : r.XcutSpacing);
      g.RowXcutAngle(i) =
          static_cast<float>(r.AdvancedGeometry != 0 ? r.AdvXcutAngles(i) : r.XcutAngle);
    }
  };
  if (development)
    fillRows(Plan().VornaRowGeom, p.VornaInput);
  else
    fillRows(Plan().FenuRowGeom, p.FenuInput);
}

// Saved -> working records of the project type and the plan's row geometry; true for a
// development project.
inline bool CopyRunRecords() {
  ProjectState& p = Project();
  const bool development = p.TeskFormData.Method == 0;
  if (development) {
    CopyVornaToInput(p);
    CopyYorbToInput(p);
  } else {
    CopyFenuToInput(p);
    p.FenuYorbInput = p.FenuYorbFormData;
  }
  p.TeskInput.Method = p.TeskFormData.Method;
  FillRunRowGeometry(development);
  return development;
}

// The traditional single-seam run of the working records; with `writePages` the report pages
// and page 0 follow. false after the model's refusal or an error message.
inline bool RunSingleSeam(bool development, bool writePages) {
  ProjectState& p = Project();
  for (int16_t page = 1; page <= 6; ++page) p.OutBuf(page).clear();
  Models().results.SFResults(5) = 0;
  p.OutBufLastPage = development ? (p.VornaInput.PillarRecovery == 1 ? 5 : 3) : 3;
  const AnalysisRun run = development ? RunVornaAnalysis(SeamPass::SingleSeam, nullptr)
                                      : RunFenuAnalysis(SeamPass::SingleSeam, nullptr);
  if (run.status == AnalysisRunStatus::Failed) {
    ShowMessage((development ? "Error VORNAParm: " : "Error FENUParm: ") + run.errorDescription);
    return false;
  }
  if (!run.ok()) return false;  // refused: the check has shown its message
  if (!writePages) return true;
  if (development) {
    VORNA_WriteReportPages(1);
    VORNA_LoadOutBuf0(2);
  } else {
    FENU_WriteReportPages(1);
    FENU_LoadOutBuf0(2);
  }
  return true;
}

#ifdef TESK_TEST_DATA
// A fixture project of the analysis tests (TESK_TEST_DATA names the test module's own folder).
inline std::string AnalysisDataFile(const std::string& name) {
  const std::string folder = TESK_TEST_DATA;
  return folder.substr(0, folder.rfind("/tests/")) + "/tests/analysis/data/" + name;
}

// Opens a project file into a fresh project; true when opened.
inline bool OpenProjectFile(const std::string& file) {
  Units().reset();
  Project().reset();
  ResetProject(Project(), Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
  return FileOpen(Project(), file, NewProjectOptionsFromSettings());
}

// Opens that fixture project and makes its single-seam run with report pages; true when written.
inline bool OpenAndRun(const std::string& name) {
  return OpenProjectFile(AnalysisDataFile(name)) && RunSingleSeam(CopyRunRecords(), true);
}
#endif

// Every process-wide owner a run or a plan reads, back to its start.
inline void ResetRunState() {
  Project().reset();
  Models() = PillarModels{};
  ResetSettings();
  Units().reset();
  Plan().reset();
  PlotSelection().reset();
  ResetPrinting();
}

}  // namespace tesk::test
