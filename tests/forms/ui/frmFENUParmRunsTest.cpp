// The longwall form's Results offscreen: the single-seam run and its one results window, the
// multiple-seam run through the real solver library (progress lines, seam grid file, pages), the
// busy form, and the failures of the run (stand-in solver, no library, no critical-stress file).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "analysis/PillarModelWork.h"
#include "forms/ui/frmFENUParm.h"
#include "laminated/LaminatedState.h"
#include "multiseam/YorbCalc.h"
#include "plots/PlanCoords.h"
#include "plots/PlotSelection.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/WindowServices.h"
#include "support/ProjectRuns.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// A fixture project of another test module ("analysis", "multiseam").
fs::path Fixture(const char* module, const char* name) {
  const std::string folder = TESK_TEST_DATA;
  return fs::path(folder.substr(0, folder.rfind("/tests/"))) / "tests" / module / "data" / name;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

YorbRuvFunction StandIn() { return BindYorbRuv(TESK_BIN_DIR, "libYorbRuvStandIn.so"); }
YorbRuvFunction RealSolver() { return BindYorbRuv(TESK_BIN_DIR); }
// A solver whose library is not there: the binding fails inside the run.
int MissingLibrary(const char* path) {
  return BindYorbRuv(TESK_BIN_DIR, "libYorbRuvMissing.so")(path);
}

class LongwallRuns : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    savedShared_ = Folders().SharedTempPath;
    Folders().SharedTempPath = dir.path().string() + "/";
  }
  void TearDown() override {
    if (ResultsForm()) delete ResultsForm().data();
    form.reset();
    Folders().SharedTempPath = savedShared_;
    Reset();
  }
  static void Reset() {
    test::ResetRunState();
    Laminated().reset();
    Yorb().reset();
  }

  // Opens the fixture under `name` in the work folder and loads the form over it.
  void Open(const fs::path& fixture, const std::string& name = "lw") {
    ProjectState& p = Project();
    ResetProject(p, Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
    ASSERT_TRUE(FileOpen(p, fixture, NewProjectOptionsFromSettings()));
    p.CurrentFileName = (dir.path() / (name + ".tkr")).string();
    settings().iOptDir = 3;  // work files in the shared temporary folder
    settings().Ruv2DViewProgress = 1;
    form = std::make_unique<frmFENUParm>();
    form->Form_Load();
    form->show();
  }
  QPlainTextEdit* progressBox() const {
    return form->controls().get<QPlainTextEdit>("txtProgress");
  }
  void ClickResults() { form->controls().get<QPushButton>("cmdResults")->click(); }
  static int OpenResultsWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmResTxtPltFENU" && w->isVisible()) ++n;
    return n;
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
  std::unique_ptr<frmFENUParm> form;
  std::string savedShared_;
};

TEST_F(LongwallRuns, SingleSeamShowsOneResultsWindowOverTheDisabledForm) {
  Open(Fixture("analysis", "longwall_five_stages.tkr"));
  form->controls().check("chkArch")->setChecked(false);
  Project().OutBuf(4) = "stale";
  ClickResults();

  // The arch-factor warning once, then the run.
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt.rfind(
                "Warning: The TESK case history data base was analyzed with the Pressure Arch "
                "Factor (Fpa) calculated automatically",
                0),
            0u);
  const ProjectState& p = Project();
  EXPECT_EQ(p.TeskInput.Method, 1);
  EXPECT_EQ(p.OutBufLastPage, 3);
  for (int page = 0; page <= 3; ++page) EXPECT_FALSE(p.OutBuf(page).empty()) << page;
  EXPECT_TRUE(p.OutBuf(4).empty());
  EXPECT_EQ(p.FenuInput.LoadingSelection, 3);
  ASSERT_TRUE(ResultsForm());
  EXPECT_EQ(ResultsForm()->objectName(), "frmResTxtPltFENU");
  EXPECT_EQ(ResultsForm()->CurrentPage(), 1);
  EXPECT_EQ(ResultsCaller(), form.get());
  EXPECT_FALSE(form->isEnabled());
  form->close();  // a disabled form ignores the close box
  EXPECT_TRUE(form->isVisible());

  ResultsForm()->close();
  EXPECT_TRUE(form->isEnabled());
  ClickResults();
  EXPECT_EQ(OpenResultsWindows(), 1);
  EXPECT_EQ(port.boxes().size(), 2u);  // the warning again, nothing else
}

// The active gob's abutment angle has no box on this form and the run does not read it: a stored
// 0 is neither refused nor warned about at Results, and the pages are those of the stored 21.
TEST_F(LongwallRuns, StoredActiveGobAngleOfZeroRunsAsAnyOther) {
  std::vector<std::string> pages[2];
  for (double angle : {21.0, 0.0}) {
    SCOPED_TRACE(angle);
    if (ResultsForm()) delete ResultsForm().data();
    Reset();
    Open(Fixture("analysis", "longwall_five_stages.tkr"));
    Project().FenuFormData.ActiveGob.AbutmentAngle = angle;
    ClickResults();
    EXPECT_TRUE(port.boxes().empty()) << port.last().prompt;
    ASSERT_TRUE(ResultsForm());
    for (int16_t page = 1; page <= 3; ++page)
      pages[angle == 0 ? 1 : 0].push_back(Project().OutBuf(page));
  }
  EXPECT_EQ(pages[1], pages[0]);
}

TEST_F(LongwallRuns, MultipleSeamRunsThroughTheSolverLibrary) {
  for (const char* fixture : {"longwall_multiseam.tkr", "longwall_multiseam_metric.tkr"}) {
    SCOPED_TRACE(fixture);
    if (ResultsForm()) delete ResultsForm().data();
    Reset();
    Open(Fixture("multiseam", fixture));
    const int16_t units = Units().UnitSystem;
    form->Solver = RealSolver();
    EXPECT_GE(form->height(), progressBox()->geometry().bottom());  // the progress box shows
    // Results, OK and closing wait while the run lets window messages run.
    bool pendingRan = false;
    QTimer::singleShot(0, form.get(), [&] {
      pendingRan = true;
      ClickResults();
      form->close();
    });
    ClickResults();
    EXPECT_TRUE(pendingRan);
    EXPECT_TRUE(form->isVisible());

    const QString text = progressBox()->toPlainText();  // (the box keeps line feeds only)
    EXPECT_TRUE(
        text.startsWith("Checking parameters ...\nCreating Grid for Multiple Seam ...\n"
                        "Saving Temporary Files ...\nInvoking Multiple Seam Calculations ...\n"
                        "Reading Multi Seam Stress ...\navgSingleSeamStress = "))
        << text.toStdString();
    EXPECT_EQ(text.count("Checking parameters ..."), 1);
    EXPECT_TRUE(text.contains("\navgMultiSeamStress = ") &&
                text.contains("\navgMultiSeamStress adjusted= "));

    const int n = Laminated().Grid.NumElements;
    const std::string grid = ReadFile(dir.path() / "lw.grid");
    ASSERT_EQ(grid.size(), size_t(2 * n + 4));
    EXPECT_EQ(grid.substr(n, 2), "\r\n");
    EXPECT_EQ(grid.substr(2 * n + 2), "\r\n");

    const ProjectState& p = Project();
    EXPECT_EQ(p.OutBufLastPage, 4);
    for (int page = 0; page <= 4; ++page) EXPECT_FALSE(p.OutBuf(page).empty()) << page;
    EXPECT_EQ(p.FenuInput.LoadingSelection, 0);
    EXPECT_EQ(p.FenuYorbInput.RunStatus, 0);
    EXPECT_EQ(Units().UnitSystem, units);
    EXPECT_EQ(OpenResultsWindows(), 1);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_FALSE(fs::exists(WorkCopyPath()));
    EXPECT_TRUE(port.boxes().empty()) << port.last().prompt;
  }
}

TEST_F(LongwallRuns, FailedMultipleSeamRunTellsAndGivesTheFormBack) {
  struct Case {
    const char* name;  // the project's name: the stand-in returns the code it holds
    YorbRuvFunction (*solver)();
    const char* message;  // start of the one box shown
    bool aborted;         // "Calculations aborted ..." ends the progress
  };
  const Case cases[] = {
      {"code12", StandIn, "Error in Solution Module: SOR-> Maximum Number of Iterations Reached",
       true},
      {"nolibrary", [] { return YorbRuvFunction(MissingLibrary); }, "Error FENUParm: ", false},
      {"nostress", StandIn, "Error FENUParm: File not found", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Open(Fixture("multiseam", "longwall_multiseam_metric.tkr"), c.name);
    const FenuData before = Project().FenuFormData;
    form->Solver = c.solver();
    test::ScriptedMessagePort boxes;
    ClickResults();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last().prompt.rfind(c.message, 0), 0u) << boxes.last().prompt;
    EXPECT_EQ(progressBox()->toPlainText().endsWith("Calculations aborted ...\n"), c.aborted);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(ResultsForm());
    EXPECT_FALSE(fs::exists(WorkCopyPath()));
    EXPECT_EQ(Units().UnitSystem, 1);
    EXPECT_EQ(Project().FenuFormData, before);
    for (int page = 1; page <= 6; ++page) EXPECT_TRUE(Project().OutBuf(page).empty()) << page;
  }
}

}  // namespace
}  // namespace tesk
