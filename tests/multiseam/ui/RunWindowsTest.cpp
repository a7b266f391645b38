// The results-side windows after a real multiple-seam run (the solver library of this build) of
// the development and longwall fixtures, English and metric: the chart saves "plot.bmp" at the
// client size, the grid shows the run's grid, the output window finds the solver's files, and a
// colour chosen in the colour dialog shows in the next grid.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>

#include "analysis/PillarModelWork.h"
#include "laminated/GridColors.h"
#include "laminated/LaminatedState.h"
#include "laminated/ui/GridTableModel.h"
#include "laminated/ui/frmGrid.h"
#include "laminated/ui/frmGridColors.h"
#include "laminated/ui/frmRuv2DOut.h"
#include "multiseam/MultiSeamRun.h"
#include "multiseam/YorbCalc.h"
#include "multiseam/ui/frmPlotCrit.h"
#include "plots/PlanCoords.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ProjectRuns.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

class RunWindows : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Reset();
    savedShared_ = Folders().SharedTempPath;
    savedData_ = Folders().UserDataPath;
    Folders().SharedTempPath = dir.path().string() + "/";
    Folders().UserDataPath = dir.path().string() + "/";
    SetGridColorDefaults();
  }
  void TearDown() override {
    Folders().SharedTempPath = savedShared_;
    Folders().UserDataPath = savedData_;
    Reset();
    GridColorTable().fill({});
  }
  static void Reset() {
    Project().reset();
    Plan().reset();
    Laminated().reset();
    Models() = PillarModels{};
    Yorb().reset();
    Units().reset();
    ResetSettings();
  }

  // Opens the fixture and runs it as the parameter form's Results command does.
  void OpenAndRun(const char* name) {
    ProjectState& p = Project();
    ResetProject(p, Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
    ASSERT_TRUE(FileOpen(p, fs::path(TESK_TEST_DATA) / name, NewProjectOptionsFromSettings()));
    // The run writes its work files in the shared temporary folder.
    settings().iOptDir = 3;
    const bool development = test::CopyRunRecords();
    const MultiSeamRunResult run =
        development ? VORNA_SolveMultiSeam(nullptr) : FENU_SolveMultiSeam(nullptr);
    ASSERT_TRUE(run.ok()) << run.message;
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
  std::string savedShared_, savedData_;
};

TEST_P(RunWindows, ChartGridOutputAndColours) {
  ASSERT_NO_FATAL_FAILURE(OpenAndRun(GetParam()));
  const bool metric = Units().UnitSystem == 1;

  // Chart: the run's labels in the project's unit; "plot.bmp" reads back at the client size.
  frmPlotCrit chart;
  const CritChartData data = CritChartFromRun();
  EXPECT_EQ(data.Metric, metric);
  EXPECT_EQ(CritBoundaryLabels(data, false)[0].endsWith(metric ? " (m)" : " (ft)"), true);
  EXPECT_EQ(chart.height(), (data.HasRetreat ? 5085 - 405 : 3085 - 405) / 15);
  ASSERT_TRUE(chart.mnuSave_Click());
  const QImage saved(QString::fromStdString((dir.path() / "plot.bmp").string()), "BMP");
  EXPECT_EQ(saved.size(), chart.centralWidget()->size());

  // Grid: every element of both seams, the marker at the critical element.
  const LaminatedState& lam = Laminated();
  const int n = lam.Grid.NumElements;
  ASSERT_GT(n, 0);
  {
    frmGrid grid;
    ASSERT_EQ(grid.model()->columnCount(), n);
    for (int e = 1; e <= n; ++e) {
      EXPECT_EQ(grid.model()->code(10, e - 1), lam.Codes(1, e)) << e;
      EXPECT_EQ(grid.model()->code(19, e - 1), lam.Codes(2, e)) << e;
    }
    EXPECT_TRUE(grid.marker().Shown);
    EXPECT_EQ(grid.marker().Column, lam.Grid.CriticalElement - 1);
  }

  // Output window: the solver's three files are there and open as one argument each.
  test::RecordingDesktop desktop;
  frmRuv2DOut out;
  for (QPushButton* b : {out.cmdOutput, out.cmdInput, out.cmdResults}) b->click();
  EXPECT_EQ(desktop.started.size(), 3u);
  for (const auto& s : desktop.started)
    EXPECT_TRUE(fs::exists(s.arguments.back())) << s.arguments.back();
  for (const auto& box : port.boxes())
    EXPECT_EQ(box.prompt.find("not found"), std::string::npos) << box.prompt;

  // Grid Colors recolours "A"; the next grid shows it.
  frmGridColors colors(
      [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(0, 128, 0)); });
  colors.vsFlexArray1->setCurrentCell(0, 0);
  colors.PickGridColor();
  colors.Command2->click();
  frmGrid recoloured;
  int active = 0;
  for (int e = 1; e <= n && !active; ++e)
    if (lam.Codes(1, e) == 'A')
      active = e;
    else if (lam.Codes(2, e) == 'A')
      active = -e;
  ASSERT_NE(active, 0);
  const int row = active > 0 ? 10 : 19;
  EXPECT_EQ(recoloured.model()->background(row, std::abs(active) - 1), QColor(0, 128, 0));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RunWindows,
                         testing::Values("dev_multiseam.tkr", "dev_multiseam_metric.tkr",
                                         "longwall_multiseam.tkr", "longwall_multiseam_metric.tkr"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace tesk
