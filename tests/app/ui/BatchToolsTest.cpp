// The options dialog's two hidden tools, clicked in the real program offscreen: the CSV batch run
// through the development form and its results window, and the workbook import.
#include "ScriptedDialogs.h"

#include "project/BatchResults.h"
#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "forms/FormsState.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/BatchCases.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "tools/BatchCsv.h"
#include "tools/ui/WorkbookFixtures.h"
#include "tools/ui/frmTESKOpts.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Splits a file at each CRLF. Text after the last CRLF is dropped, so a final line counts only if
// it was properly ended.
std::vector<std::string> Lines(const fs::path& path) {
  // Binary mode keeps the CRLF pairs as written on every platform.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::vector<std::string> lines;
  std::string text = s.str();
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// Carries out pending deleteLater calls before counting, so a form that is closed but not yet
// deleted does not inflate the number.
int TopLevelWidgets() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return static_cast<int>(QApplication::topLevelWidgets().size());
}

// Runs the real program with its message boxes and dialogs answered from queues. An answer has to
// be queued before the click that needs it, because the click returns only after the question has
// been dealt with. `started` is declared last, so it is destroyed before the helpers declared
// above it.
class BatchToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    if (started.window && !started.window->unloaded()) {
      // Answers No in case closing asks about unsaved changes, as a test may leave the project
      // edited.
      port.queue(IdNo);
      started.window->close();
    }
    started.window.reset();
    reset();
  }
  // These objects outlive a single test, so they are reset both before and after each one;
  // otherwise the settings or project of one test would reach the next.
  static void reset() {
    Project().reset();
    ResetSettings();
    Units().reset();
    Forms().reset();
  }

  // The disclaimer's acceptance is queued first because the dialog comes up inside Main. The
  // returned window stays owned by `started`.
  frmMain* start() {
    dialogs.queueModal(test::AcceptDisclaimer());
    started = Main({}, dialogs);
    settings().ShowInputScreenOnLoad = 0;
    settings().iOptDir = 3;  // work files of the multiple-seam case under the temporary HOME
    return started.window.get();
  }

  // The menu click returns with the dialog still open, so the dialog is looked up among the
  // visible top-level widgets. Gives null when none is shown, which callers must check.
  frmTESKOpts* openOptions(frmMain& w) {
    w.mnuUtilItem_Click(1);
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* o = qobject_cast<frmTESKOpts*>(t); o && o->isVisible()) return o;
    return nullptr;
  }

  // The results line a saved case gives when it is opened and run by hand, as the user would.
  std::string byHand(frmMain& w, const std::string& id, const std::string& mine,
                     const fs::path& project) {
    Project().PrevFileName = Project().CurrentFileName;
    // The path is handed over through the project state, in place of a choice in the file dialog.
    Project().CurrentFileName = project.string();
    w.LoadProjFile();
    EXPECT_EQ(Project().CurrentFileName, project.string());
    // Cleared before the run so that values left by an earlier case do not end up in the line
    // built below.
    Batch().ClearCaseSlots();
    w.mnuEditItem_Click(1);
    QDialog* form = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "frmVORNAParm" && t->isVisible()) form = qobject_cast<QDialog*>(t);
    // This text and "no results" cannot equal a real results line, so a run that breaks down shows
    // up as a mismatch in the caller's comparison.
    if (!form) return "no form";
    form->findChild<QPushButton*>("cmdResults")->click();

    // Noted before the window is closed, since the return value still depends on it.
    const bool shown = ResultsForm() && ResultsForm()->isVisible();
    if (shown) ResultsForm()->cmdOK_Click();
    // The form's automatic breadth and arch factor differ from the batch's fixed values: leave
    // without the discard question.
    settings().IssueWarningCancel = 0;
    form->findChild<QPushButton*>("cmdCancel")->click();
    // Called for its side effect: the closed form is really deleted before the next case opens its
    // own. The count is not used.
    TopLevelWidgets();
    return shown ? BatchResultsLine(id, mine, &Batch().BatchResults) : "no results";
  }

  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  test::RecordingDesktop desktop;
  StartupResult started;
};

// Runs three cases from one CSV file, then opens each saved project and runs it by hand; both ways
// must give the same results line.
TEST_F(BatchToolsTest, HiddenCsvButtonRunsEveryCaseThroughTheDevelopmentForm) {
  frmMain* w = start();
  const fs::path csv = home.path() / "cases.csv";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program reads it.
  std::ofstream(csv, std::ios::binary)
      << test::kBatchHeaderLine << test::BatchRecordLine() << "\r\n"
      << test::BatchRetreatLine({{1, "8"}, {2, "North"}}) << "\r\n"
      << test::BatchRetreatLine({{1, "9"}, {2, "Deep"}, {39, "1"}}) << "\r\n";
  frmTESKOpts* options = openOptions(*w);
  ASSERT_NE(options, nullptr);
  auto* button = options->findChild<QPushButton*>("cmdImportProcCSV");
  ASSERT_NE(button, nullptr);
  // A widget on a tab that is not current is never visible, so without this step the checks for
  // hidden buttons below would pass whatever the program did.
  options->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(
      1);  // the tab that holds the hidden tools
  // Taken with the options dialog open; the same count after the run shows that the batch left no
  // form behind.
  const int before = TopLevelWidgets();

  // Seen during the run (the multiple-seam case lets window events run): the dialog with its
  // buttons still hidden, BatchMode set; pictures for a look when asked for.
  bool looked = false;
  // The zero timer fires when events are next processed, which happens inside the click below. The
  // captured locals are still alive then, and `looked` proves that the checks really ran.
  QTimer::singleShot(0, options, [&] {
    looked = true;
    EXPECT_EQ(Forms().BatchMode, -1);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(options->findChild<QPushButton*>("cmdImport")->isVisible());
    EXPECT_FALSE(options->findChild<QLineEdit*>("Text3")->isVisible());
    const QString dir = test::PictureFolder();
    if (!dir.isEmpty()) {
      options->grab().save(dir + "/frmTESKOpts-during-batch.png");
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->objectName() == "frmVORNAParm")
          t->grab().save(dir + "/frmVORNAParm-during-batch.png");
    }
  });
  port.queue(IdYes);  // "... Proceed?"
  dialogs.queueFile(QString::fromStdString(csv.string()));
  button->click();

  EXPECT_TRUE(looked);
  EXPECT_EQ(port.boxes().size(), 1u)
      << port.prompts().back();  // the question only: a clean run is silent
  EXPECT_EQ(Forms().BatchMode, 0);
  EXPECT_EQ(Forms().BatchFileName, csv.string());
  EXPECT_EQ(TopLevelWidgets(), before);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].selectedFilter.toStdString(), "Excel Files (*.CSV *.csv)");

  // Case projects go into the TESK folder under the data root, named from the id padded to three
  // digits and the mine: 7 and Main give 007-Main.tes.
  const fs::path tesk = fs::path(Folders().RootDataPath) / "TESK";
  EXPECT_EQ(Project().CurrentFileName,
            (tesk / "009-Deep.tes").string());  // the last case stays open
  EXPECT_TRUE(Project().ProjectSaved);
  // The results file lies beside the CSV file and takes its name with "Results-" in front.
  const std::vector<std::string> lines = Lines(home.path() / "Results-cases.csv");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], kBatchResultsHeader);

  options->findChild<QPushButton*>("Command1")->click();  // Cancel: back to the main window
  const struct {
    int line;
    const char *id, *mine, *file;
  } cases[] = {{1, "7", "Main", "007-Main.tes"},
               {2, "8", "North", "008-North.tes"},
               {3, "9", "Deep", "009-Deep.tes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(fs::exists(tesk / c.file));
    // Lines() has stripped the CRLF that the hand-made line still carries, so it is put back for
    // the comparison.
    EXPECT_EQ(lines[c.line] + "\r\n", byHand(*w, c.id, c.mine, tesk / c.file));
  }
  EXPECT_NE(lines[3].substr(0, 7), "9,Deep,0");  // the solver library's multiple-seam SF
}

// Covers a full import, then workbooks refused as a whole, then a workbook with one bad row. The
// workbook's folder is also where the project files are written.
TEST_F(BatchToolsTest, HiddenImportButtonWritesOneFilePerCaseRow) {
  frmMain* w = start();
  const fs::path book = home.path() / "histories.xlsx";
  test::FixtureSheet cases;
  // Rows 3 to 6 get ids 30, 40, 50 and 60 and the mines Mine A to Mine D.
  for (int row = 3; row <= 6; ++row) {
    cases[{row, 1}] = double(row * 10);
    cases[{row, 3}] = std::string("Mine ") + char('A' + row - 3);
    cases[{row, 5}] = 700.0;
    cases[{row, 9}] = 3.0;
    cases[{row, 10}] = 60.0;
    cases[{row, 11}] = 60.0;
  }
  cases[{5, 1}] = std::string();  // row 5 is blank in columns 1 and 3: passed over
  cases[{5, 3}] = std::string();
  // The sheet in front of Cases shows that the import does not simply read the first sheet.
  test::WriteWorkbook(book.string(), {{"Intro", {}}, {"Cases", cases}});
  frmTESKOpts* options = openOptions(*w);
  ASSERT_NE(options, nullptr);
  // 999 asks for all case rows, where 0 would take row 3 alone.
  options->findChild<QLineEdit*>("Text3")->setText("999");
  port.queue(IdYes);  // "This operation will override current data. Proceed?"
  dialogs.queueFile(QString::fromStdString(book.string()));
  options->findChild<QPushButton*>("cmdImport")->click();

  EXPECT_EQ(port.boxes().size(), 1u) << port.prompts().back();
  const std::string ext = "." + settings().FileExtension;
  for (const char* name : {"030-Mine A", "040-Mine B", "060-Mine D"})
    EXPECT_TRUE(fs::exists(home.path() / (name + ext))) << name;
  // The blank row must not produce a file named from an empty id and mine.
  EXPECT_FALSE(fs::exists(home.path() / ("000-" + ext)));
  EXPECT_EQ(Project().CurrentFileName, (home.path() / ("060-Mine D" + ext)).string());
  EXPECT_TRUE(Project().ProjectSaved);
  EXPECT_EQ(options->findChild<QLabel*>("Label4")->text(), "6:completed");
  EXPECT_FALSE(options->findChild<QPushButton*>("cmdImport")->isVisible());

  // Refusals: one message each and no file written.
  const fs::path out = home.path() / "out";
  // A folder of its own lets the directory count below reveal any project file written by a
  // refused import.
  fs::create_directory(out);
  // Row 5 is filled in now, so the last import is expected to write 050-Mine C.
  cases[{5, 1}] = 50.0;
  cases[{5, 3}] = std::string("Mine C");
  test::FixtureSheet past = cases;
  // Row 648 is one past the last row the import accepts.
  past[{648, 1}] = 1.0;
  test::WriteWorkbook((out / "past.xlsx").string(), {{"Cases", past}});
  test::WritePackage(QString::fromStdString((out / "doctype.xlsx").string()),
                     test::MinimalParts("<!DOCTYPE x><row r=\"3\"/>"));
  // old.xls is never created, yet the message is about its type. past.xlsx appears twice: with 2
  // in the row field the complaint is about that field and not about the row limit.
  const struct {
    const char* file;
    const char* row;
    std::string message;
  } refusals[] = {
      {"old.xls", "0", "Only .xlsx workbooks can be imported"},
      {"past.xlsx", "999", "holds rows past row 647 (up to row 648); nothing was imported."},
      {"doctype.xlsx", "0", "holds a document type declaration"},
      {"past.xlsx", "2", "Row: enter 0 for row 3, 999 for rows 3 to 647"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.file);
    options->findChild<QLineEdit*>("Text3")->setText(r.row);
    port.queue(IdYes);
    dialogs.queueFile(QString::fromStdString((out / r.file).string()));
    const std::size_t shown = port.boxes().size();
    options->findChild<QPushButton*>("cmdImport")->click();
    // Two new boxes: the question whether to proceed, then the refusal.
    ASSERT_EQ(port.boxes().size(), shown + 2);
    EXPECT_NE(port.last().prompt.find(r.message), std::string::npos) << port.last().prompt;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()),
            2);  // the two workbooks

  // A bad row is named, skipped and listed in one summary; the others are written.
  cases[{4, 5}] = std::string("abc");
  test::WriteWorkbook((out / "bad.xlsx").string(), {{"Cases", cases}});
  options->findChild<QLineEdit*>("Text3")->setText("999");
  port.queue(IdYes);
  dialogs.queueFile(QString::fromStdString((out / "bad.xlsx").string()));
  options->findChild<QPushButton*>("cmdImport")->click();
  EXPECT_NE(port.last().prompt.find("Row 4, column 5 (E4): 'abc' is not a number"),
            std::string::npos)
      << port.last().prompt;
  EXPECT_TRUE(fs::exists(out / ("030-Mine A" + ext)));
  EXPECT_FALSE(fs::exists(out / ("040-Mine B" + ext)));
  EXPECT_TRUE(fs::exists(out / ("050-Mine C" + ext)));
  options->findChild<QPushButton*>("Command1")->click();
}

// Cancelling the save question has to stop either tool before it touches the edited project or
// writes a file.
TEST_F(BatchToolsTest, BothToolsAskToSaveAChangedProjectAndCancelEndsThem) {
  frmMain* w = start();
  const fs::path csv = home.path() / "cases.csv";
  std::ofstream(csv, std::ios::binary)
      << test::kBatchHeaderLine << test::BatchRecordLine() << "\r\n";
  const fs::path book = home.path() / "histories.xlsx";
  test::WriteWorkbook(book.string(), {{"Cases", {{{3, 1}, 7.0}, {{3, 3}, std::string("Main")}}}});
  frmTESKOpts* options = openOptions(*w);
  ASSERT_NE(options, nullptr);
  for (const char* button : {"cmdImportProcCSV", "cmdImport"}) {
    SCOPED_TRACE(button);
    // Set again for each button, so the second tool also starts from an edited, unsaved project.
    Project().ProjTitle = "edited";
    Project().ProjectSaved = false;
    port.queue({IdYes, IdCancel});  // proceed, then Cancel on "Save changes to: ..."
    // Comparing with a std::string compares the characters; two `const char*` values would compare
    // addresses.
    dialogs.queueFile(
        QString::fromStdString((button == std::string("cmdImport") ? book : csv).string()));
    options->findChild<QPushButton*>(button)->click();
    EXPECT_NE(port.last().prompt.find("Save changes to: "), std::string::npos)
        << port.last().prompt;
    EXPECT_EQ(Project().ProjTitle, "edited");
    EXPECT_FALSE(Project().ProjectSaved);
  }
  // The results file would come from the CSV tool, and 007-Main in this folder from row 3 of the
  // workbook, so each tool has its own check.
  EXPECT_FALSE(fs::exists(home.path() / "Results-cases.csv"));
  EXPECT_FALSE(fs::exists(home.path() / ("007-Main." + settings().FileExtension)));
  EXPECT_EQ(Forms().BatchMode, 0);
  options->findChild<QPushButton*>("Command1")->click();
}

}  // namespace
}  // namespace tesk
