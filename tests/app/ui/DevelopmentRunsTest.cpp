// The development form's Results through the real program: open a project, open the form from the
// Input menu, run each road (traditional single and multiple seam, laminated alone and compared)
// into the results window, and the ways a run fails. In a picture run (`./dev snapshots`), the
// windows of each road are saved as pictures for a look.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "forms/VornaRuns.h"
#include "forms/ui/frmVORNAParm.h"
#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/Snapshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(TESK_TEST_DATA).parent_path().parent_path();
const fs::path kRetreat = kTests / "analysis" / "data" / "dev_retreat_two_gobs.tkr";
const fs::path kMultiSeam = kTests / "multiseam" / "data" / "dev_multiseam.tkr";
const fs::path kMultiSeamMetric = kTests / "multiseam" / "data" / "dev_multiseam_metric.tkr";

// report-dump FILE: the pages of the project's run, page 0 first.
std::vector<std::string> DumpPages(const fs::path& project) {
  QProcess tool;
  tool.start(QString(TESK_BIN_DIR) + "/report-dump", {QString::fromStdString(project.string())});
  tool.waitForFinished(120000);
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  const std::string dump = tool.readAllStandardOutput().toStdString();
  std::vector<std::string> pages;
  for (size_t at = dump.find("=== page "); at != std::string::npos;) {
    const size_t from = dump.find("\r\n", at) + 2;
    const size_t next = dump.find("=== page ", from);
    pages.push_back(dump.substr(from, next == std::string::npos ? std::string::npos : next - from));
    at = next;
  }
  return pages;
}

std::vector<std::string> ProgressLines(const QPlainTextEdit* box) {
  std::vector<std::string> lines;
  std::stringstream text(box->toPlainText().toStdString());
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

// Saves a picture of the window in a picture run.
void Snapshot(QWidget* window, const std::string& name) {
  const QString dir = test::PictureFolder();
  if (dir.isEmpty() || window == nullptr) return;
  QApplication::processEvents();
  window->grab().save(dir + "/" + QString::fromStdString(name) + ".png");
}

// A solver that leaves a critical-stress file with a negative multiple-seam average.
int NegativeAverageSolver(const char* input) {
  std::string stresses(input);
  stresses.replace(stresses.size() - 4, 4, ".yo1");
  std::ofstream(stresses, std::ios::binary) << "1200.5,-35,1500\r\n";
  return 0;
}

class DevelopmentRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    dialogs.queueModal(test::AcceptDisclaimer());
    started = Main({}, dialogs);
    w = started.window.get();
    settings().ShowInputScreenOnLoad = 0;
    settings().iOptDir = 3;
    fs::create_directories(home.path() / "work");
    Folders().SharedTempPath = (home.path() / "work").string() + "/";
    settings().IssueWarningCancel = 0;
    History().DisplayHistoryWin = 1;
  }

  void TearDown() override {
    if (ResultsForm()) ResultsForm()->cmdOK_Click();
    if (form) form->close();
    if (started.window && !started.window->unloaded()) {
      port.queue(IdNo);
      started.window->close();
    }
    started.window.reset();
    reset();
  }

  static void reset() {
    Project().reset();
    ResetSettings();
    Units().reset();
    VornaLibraries() = {};
  }

  // Copies the fixture into HOME under `name`, opens it and opens the form.
  frmVORNAParm* open(const fs::path& fixture, const std::string& name = {}) {
    const fs::path project = home.path() / (name.empty() ? fixture.filename().string() : name);
    fs::copy_file(fixture, project, fs::copy_options::overwrite_existing);
    dialogs.queueFile(QString::fromStdString(project.string()));
    w->mnuFileItem_Click(1);
    EXPECT_EQ(Project().CurrentFileName, project.string());
    w->mnuEditItem_Click(1);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmVORNAParm*>(top); f && f->isVisible()) form = f;
    return form;
  }

  QPlainTextEdit* progressBox() const {
    return form->controls().get<QPlainTextEdit>("txtProgress");
  }
  void choose(const char* group, int index) const { form->controls().group(group)[index]->click(); }
  void results() const { form->controls().get<QPushButton>("cmdResults")->click(); }
  bool resultsShown() const { return ResultsForm() && ResultsForm()->isVisible(); }
  bool pointerNormal() const {
    return QApplication::overrideCursor() == nullptr && form->cursor().shape() == Qt::ArrowCursor;
  }
  // File > Save, then the report tool's pages of the saved file.
  std::vector<std::string> savedPages() const {
    w->mnuFileItem_Click(2);
    return DumpPages(Project().CurrentFileName);
  }
  std::vector<std::string> pages() const {
    std::vector<std::string> out;
    for (int16_t page = 0; page <= Project().OutBufLastPage; ++page)
      out.push_back(Project().OutBuf(page));
    return out;
  }

  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  StartupResult started;
  frmMain* w = nullptr;
  QPointer<frmVORNAParm> form;
};

// Results on the retreat fixture shows page 1 of the report with the form and the main window
// disabled; the pages are those the report tool prints for the project saved after OK.
TEST_F(DevelopmentRunsTest, TraditionalRunShowsTheReportOfTheSavedProject) {
  ASSERT_NE(open(kRetreat), nullptr);
  results();
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(ResultsForm()->CurrentPage(), 1);
  EXPECT_EQ(Project().OutBufLastPage, 5);
  EXPECT_FALSE(form->isEnabled());
  EXPECT_FALSE(w->isEnabled());
  const std::vector<std::string> shown = pages();
  Snapshot(ResultsForm(), "results-traditional");

  ResultsForm()->cmdOK_Click();
  EXPECT_TRUE(form->isEnabled());
  form->controls().get<QPushButton>("cmdOK")->click();
  QApplication::processEvents();
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(savedPages(), shown);
}

// A multiple-seam project, English and metric, through the solver library of this build: the
// progress lines in order, the multiple-seam page first, the last page by retreat, the pages the
// report tool prints, and units and working values as they were.
TEST_F(DevelopmentRunsTest, MultipleSeamRunThroughTheRealSolver) {
  settings().Ruv2DViewProgress = 1;
  for (const fs::path& fixture : {kMultiSeam, kMultiSeamMetric}) {
    SCOPED_TRACE(fixture.filename().string());
    ASSERT_NE(open(fixture), nullptr);
    ASSERT_TRUE(form->controls().check("chkMultiple")->isChecked());
    const int16_t units = Units().UnitSystem;
    form->VORNA_FormToInput();
    form->VORNA_FormToYORB();
    const VornaData vorna = Project().VornaInput;
    const YorbData yorb = Project().YorbInput;

    results();
    ASSERT_TRUE(resultsShown());
    const std::vector<std::string> lines = ProgressLines(progressBox());
    const std::vector<std::string> fixed{
        "Checking parameters ...", "Creating Grid for Multiple Seam ...",
        "Saving Temporary Files ...", "Invoking Multiple Seam Calculations ...",
        "Reading Multi Seam Stress ..."};
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), fixed);
    EXPECT_TRUE(StartsWith(lines[5], "avgSingleSeamStress = ")) << lines[5];
    EXPECT_TRUE(StartsWith(lines[6], "avgMultiSeamStress = ")) << lines[6];
    EXPECT_TRUE(StartsWith(lines[7], "avgMultiSeamStress adjusted= ")) << lines[7];
    EXPECT_EQ(Project().OutBufLastPage, vorna.PillarRecovery == 1 ? 6 : 4);
    EXPECT_EQ(ResultsForm()->CurrentPage(), 1);
    EXPECT_NE(Project().OutBuf(1).find("MULTIPLE"), std::string::npos)
        << Project().OutBuf(1).substr(0, 300);
    const std::vector<std::string> shown = pages();
    EXPECT_EQ(Units().UnitSystem, units);
    EXPECT_EQ(Project().VornaInput, vorna);
    YorbData after = Project().YorbInput;
    after.RunStatus = yorb.RunStatus;
    EXPECT_EQ(after, yorb);
    EXPECT_FALSE(fs::exists(WorkCopyPath()));
    EXPECT_TRUE(pointerNormal());
    if (fixture == kMultiSeam) {
      progressBox()->verticalScrollBar()->setValue(0);  // the run's own lines come first
      Snapshot(form, "form-progress");
      Snapshot(ResultsForm(), "results-multiple-seam");
    }
    ResultsForm()->cmdOK_Click();
    form->controls().get<QPushButton>("cmdOK")->click();
    QApplication::processEvents();
    EXPECT_EQ(savedPages(), shown);
  }
}

// The laminated roads on the retreat fixture after the question: alone pages 1-4, compared pages
// 1-5 with the caution message; No runs nothing. On a multiple-seam project the box is cleared
// and the comparison runs the single-seam model without complaint.
TEST_F(DevelopmentRunsTest, LaminatedRoadsAfterTheQuestion) {
  const std::string question =
      "The laminated model will invoke Quennel in the background and may take a few minutes to "
      "run. Continue?";
  const std::string caution =
      "Results from the Traditional Overburden VORNA will be included in the results "
      "without any warnings. Results should be used with caution.";
  struct Case {
    const char* name;
    fs::path fixture;
    int model;
    int answer;
    int16_t lastPage;     // 0: nothing runs
    bool manual = false;  // arch factor and breadth set by hand: both warnings, arch factor first
  };
  const Case cases[] = {
      {"alone", kRetreat, 1, IdYes, 4},
      {"compared", kRetreat, 2, IdYes, 5},
      {"declined", kRetreat, 1, IdNo, 0},
      {"compared multiple seam", kMultiSeam, 2, IdYes, 5},
      {"alone, arch factor and breadth by hand", kRetreat, 1, IdYes, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(c.fixture), nullptr);
    choose("optRuv", c.model);
    form->controls().check("chkArch")->setChecked(!c.manual);
    form->controls().check("chkAMZ")->setChecked(!c.manual);
    for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page) = "earlier";
    const size_t boxes = port.boxes().size();
    port.queue(c.answer);
    results();
    ASSERT_GT(port.boxes().size(), boxes);
    EXPECT_EQ(port.boxes()[boxes].prompt, question);
    std::vector<std::string> prompts;
    for (size_t i = boxes + 1; i < port.boxes().size(); ++i)
      prompts.push_back(port.boxes()[i].prompt);
    if (c.lastPage == 0) {
      EXPECT_FALSE(resultsShown());
      EXPECT_TRUE(form->isEnabled());
      EXPECT_EQ(Project().OutBuf(1), "earlier");
      EXPECT_TRUE(prompts.empty());
    } else {
      ASSERT_TRUE(resultsShown());
      EXPECT_EQ(Project().OutBufLastPage, c.lastPage);
      for (int16_t page = 0; page <= c.lastPage; ++page)
        EXPECT_FALSE(Project().OutBuf(page).empty()) << page;
      EXPECT_TRUE(Project().OutBuf(6).empty());
      EXPECT_EQ(ResultsForm()->CurrentPage(), 1);
      std::vector<std::string> expected;
      if (c.manual) {
        expected.push_back(port.boxes()[boxes + 1].prompt);
        expected.push_back(port.boxes()[boxes + 2].prompt);
        EXPECT_TRUE(StartsWith(expected[0],
                               "Warning: The TESK case history data base was analyzed with "
                               "the Pressure Arch Factor (Fpa)"));
        EXPECT_TRUE(StartsWith(expected[1],
                               "Warning: The TESK case history data base was analyzed with "
                               "the breadth of the pillar system"));
      }
      if (c.model == 2) expected.push_back(caution);
      EXPECT_EQ(prompts, expected);
      EXPECT_FALSE(form->controls().check("chkMultiple")->isChecked());
      EXPECT_EQ(Project().VornaInput.MultipleSeam, 0);
      EXPECT_FALSE(form->isEnabled());
      EXPECT_TRUE(pointerNormal());
      if (c.fixture == kRetreat)
        Snapshot(ResultsForm(), c.model == 1 ? "results-laminated" : "results-compared");
      ResultsForm()->cmdOK_Click();
    }
    form->close();
    QApplication::processEvents();
  }
}

// Every failed run tells the user, leaves no page and no results window, gives the form back
// enabled with the normal pointer, keeps the working records and units and removes the work copy.
TEST_F(DevelopmentRunsTest, FailedRunsTellAndGiveTheFormBack) {
  settings().Ruv2DViewProgress = 1;
  struct Case {
    const char* name;
    fs::path fixture;
    std::string project;
    std::function<void(frmVORNAParm&)> change;
    std::string message;  // the start of the last box
    bool aborted;         // "Calculations aborted ..." ends the progress lines
  };
  const auto laminated = [this](const char* library) {
    return [this, library](frmVORNAParm&) {
      VornaLibraries().laminated = library;
      choose("optRuv", 1);
      port.queue(IdYes);
    };
  };
  const Case cases[] = {
      {"solver code 12", kMultiSeam, "code12.tkr",
       [](frmVORNAParm&) {
         VornaLibraries().solver = BindYorbRuv(TESK_BIN_DIR, "libYorbRuvStandIn.so");
       },
       "Error in Solution Module: SOR-> Maximum Number of Iterations Reached", true},
      {"interburden at the depth", kMultiSeam, "deep.tkr",
       [this](frmVORNAParm& f) {
         choose("optVertical", 1);
         f.controls().box("txtInter")->setText(f.controls().box("txtDepthCover")->text());
       },
       "Interburden must be less than the depth of cover", false},
      {"grid error", kMultiSeam, "grid.tkr",
       [](frmVORNAParm& f) {
         // Entries wider than the solid ground beside the old workings.
         f.controls().box("txtInter")->setText("50");
         f.controls().box("txtEntryWidth")->setText("450");
         f.controls().box("txtXcutSpacing")->setText("1000");
         for (int row = 1; row < f.entryCount(); ++row)
           f.controls().box("txtEntryCenters", row)->setText("1000");
       },
       "Grid Generation Error: ", false},
      {"missing laminated library", kRetreat, "nolib.tkr", laminated("libNoSuchLaminated.so"),
       "Error VORNAParm: ", false},
      {"laminated solution failed", kRetreat, "fail.tkr", laminated("libVornaRuvStandIn.so"),
       "Laminated solution failed: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(c.fixture, c.project), nullptr);
    c.change(*form);
    form->VORNA_FormToInput();
    form->VORNA_FormToYORB();
    const VornaData vorna = Project().VornaInput;
    const YorbData yorb = Project().YorbInput;
    const int16_t units = Units().UnitSystem;
    for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page) = "earlier";
    const size_t boxes = port.boxes().size();

    results();
    ASSERT_GT(port.boxes().size(), boxes);
    EXPECT_TRUE(StartsWith(port.last().prompt, c.message)) << port.last().prompt;
    const std::vector<std::string> lines = ProgressLines(progressBox());
    EXPECT_EQ(!lines.empty() && lines.back() == "Calculations aborted ...", c.aborted);
    if (c.aborted) Snapshot(form, "form-aborted");
    EXPECT_FALSE(resultsShown());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(pointerNormal());
    for (int16_t page = 1; page <= 6; ++page) EXPECT_TRUE(Project().OutBuf(page).empty()) << page;
    VornaData vornaAfter = Project().VornaInput;
    vornaAfter.MultipleSeam = vorna.MultipleSeam;  // the laminated roads clear it
    EXPECT_EQ(vornaAfter, vorna);
    YorbData yorbAfter = Project().YorbInput;
    yorbAfter.RunStatus = yorb.RunStatus;
    EXPECT_EQ(yorbAfter, yorb);
    EXPECT_EQ(Units().UnitSystem, units);
    EXPECT_FALSE(fs::exists(WorkCopyPath()));
    VornaLibraries() = {};
    form->close();
    QApplication::processEvents();
  }
}

// The road decides the last page; without retreat the loading condition is 0 whatever the option
// shows; a negative multiple-seam average is read as 0.
TEST_F(DevelopmentRunsTest, RoadsSetTheLastPage) {
  struct Case {
    const char* name;
    fs::path fixture;
    bool retreat;
    bool negativeAverage;
    int16_t lastPage;
  };
  const Case cases[] = {
      {"single seam", kRetreat, false, false, 3},
      {"single seam, retreat", kRetreat, true, false, 5},
      {"multiple seam", kMultiSeam, false, true, 4},
      {"multiple seam, retreat", kMultiSeam, true, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(c.fixture), nullptr);
    form->controls().check("chkPillarRec")->setChecked(c.retreat);
    if (c.negativeAverage) VornaLibraries().solver = NegativeAverageSolver;
    results();
    ASSERT_TRUE(resultsShown());
    EXPECT_EQ(Project().OutBufLastPage, c.lastPage);
    if (!c.retreat) {
      EXPECT_EQ(Project().VornaInput.LoadingCondition, 0);
    }
    if (c.negativeAverage) {
      const std::vector<std::string> lines = ProgressLines(progressBox());
      EXPECT_NE(std::find(lines.begin(), lines.end(), "avgMultiSeamStress = 0"), lines.end());
    }
    VornaLibraries() = {};
    ResultsForm()->cmdOK_Click();
    form->close();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace tesk
