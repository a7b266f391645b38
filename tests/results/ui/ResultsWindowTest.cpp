// The results window of both analyses over a real run: paging, copying, printing with its
// dialogs, the buttons of the run's flags, the opener hooks, re-showing and closing, and whole
// report lines and graph names at the user's font.
#include "support/ProjectRuns.h"

#include "plots/ui/frmPictureFixed.h"
#include "results/GraphSolves.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/ui/QtPrinting.h"
#include "support/RecordingPrintTarget.h"
#include "support/ScriptedMessagePort.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/TempHome.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace tesk {
namespace {

using test::HistoryLines;

// Lets queued calls run and closed windows go.
void Settle() {
  // processEvents leaves DeferredDelete events waiting, so they are sent separately afterwards.
  // Without the second call a window closed with delete-on-close would still exist when a test
  // checks that its QPointer is null.
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test a shown main window and a disabled parameter form, the state in which a run
// hands over to its results window. Tests either make a real run with OpenAndRun or set the few
// project fields they need, then call Open. Project, settings, printing and openers are global, so
// they are reset around each test.
class ResultsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetRunState();
    mainWindow.setObjectName("frmMain");
    mainWindow.show();
    form.setObjectName("frmVORNAParm");
    form.show();
    form.setEnabled(false);  // the run leaves the form disabled
  }
  void TearDown() override {
    // The two fixture widgets are members and are destroyed with the fixture, so they are left
    // out. Any other window still open, for example after a failed ASSERT, is closed here so that
    // the next test does not find it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &mainWindow && w != &form) {
        w->setEnabled(true);
        w->close();
      }
    Settle();
    // The openers hold lambdas that capture a test's locals by reference, so they must not stay
    // registered for the next test.
    ResultsWindowOpeners() = {};
    test::ResetRunState();
  }
  // Passes the form as the caller, the widget that closing the results window enables again. If a
  // results window is already open the same one comes back, so loops that need a fresh window must
  // close the old one first.
  frmResTxtPlt* Open(ResultsTwin twin = ResultsTwin::Vorna) {
    frmResTxtPlt* w = ShowResultsWindow(twin, &form);
    Settle();
    return w;
  }
  // Looks a child up by object name and type, and gives null when there is none. Tests use that
  // null to show that a button does not exist in one of the twins.
  template <class T = QPushButton>
  static T* Child(QWidget* w, const char* name) {
    return w->findChild<T*>(name);
  }
  static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Takes the place of message boxes: a test queues the answers beforehand and reads the prompts
  // afterwards.
  test::ScriptedMessagePort messages;
  QWidget mainWindow;
  QWidget form;
};

// Report pages end their lines with CR LF, while QPlainTextEdit returns plain LF, so a page is
// converted before it is compared with the box.
QString Lf(const std::string& page) { return QString::fromStdString(page).replace("\r\n", "\n"); }

// Walks the whole page range by the buttons and checks that each one is disabled just at its own
// end. The window opens on page 1, yet Previous is enabled there because page 0, the input-data
// report, lies before it.
TEST_F(ResultsWindowTest, PagesOfARetreatRunFromOneToFiveAndBackToZero) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  ASSERT_EQ(Project().OutBufLastPage, 5);
  frmResTxtPlt* w = Open();
  auto* next = Child(w, "Command4");
  auto* previous = Child(w, "Command5");
  auto* label = Child<QLabel>(w, "Label1");
  EXPECT_EQ(w->objectName(), "frmResTxtPltVORNA");
  EXPECT_EQ(w->windowTitle(), "Calculation Results");
  EXPECT_FALSE(mainWindow.isEnabled());
  EXPECT_EQ(PlotSelection().PlotCaller, 3);
  EXPECT_EQ(ResultsForm(), w);
  EXPECT_TRUE(Contains(HistoryLines(), "Results displayed"));
  EXPECT_EQ(label->text(), "1");
  EXPECT_TRUE(previous->isEnabled());
  for (int page = 2; page <= 5; ++page) {
    EXPECT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(label->text(), QString::number(page));
    EXPECT_EQ(w->reportBox()->toPlainText(), Lf(Project().OutBuf(page)));
    EXPECT_TRUE(w->reportBox()->isReadOnly());
  }
  EXPECT_FALSE(next->isEnabled());
  // Five clicks, one for each of the pages 4 to 0, bring the window from page 5 to page 0.
  for (int page = 4; page >= 0; --page) previous->click();
  EXPECT_EQ(w->CurrentPage(), 0);
  EXPECT_EQ(label->text(), "0");
  EXPECT_FALSE(previous->isEnabled());
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(w->reportBox()->toPlainText(), Lf(Project().OutBuf(0)));
}

TEST_F(ResultsWindowTest, CopyPageAndCopyAllKeepCrLf) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  frmResTxtPlt* w = Open();
  // Moves on to page 2, so that copying the page is seen to follow the current page and not the
  // one the window opens with.
  w->NextPage();
  Child(w, "Command2")->click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Project().OutBuf(2));
  EXPECT_EQ(HistoryLines().back(), "Output page # 2copied to clipboard");
  Child(w, "Command7")->click();
  std::string all;
  // Copy All starts with page 0 and joins the pages with nothing between them. The clipboard is
  // compared with the raw buffers, not through Lf, because the CR LF line ends have to survive.
  for (int page = 0; page <= 5; ++page) all += Project().OutBuf(page);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), all);
  EXPECT_NE(all.find("\r\n"), std::string::npos);
  EXPECT_EQ(HistoryLines().back(), "Output copied to clipboard");
}

// The answers are used up in the order the dialogs appear, set-up first and then print. A refusal
// ends the command: with {false} only "setup" is shown, with {true, false} both are.
TEST_F(ResultsWindowTest, PrintCommandsFollowTheirDialogs) {
  struct Case {
    const char* name;
    bool all;
    std::initializer_list<bool> answers;
    std::vector<std::string> dialogs;
    std::vector<std::string> historyTail;
    bool printed;
  };
  const Case cases[] = {
      {"set-up cancelled",
       false,
       {false},
       {"setup"},
       {"Cancel was selected.", "Printing aborted"},
       false},
      {"print dialog cancelled",
       false,
       {true, false},
       {"setup", "print"},
       {"Cancel was selected.", "Printing aborted"},
       false},
      {"page printed", false, {true, true}, {"setup", "print"}, {"Current page printed"}, true},
      {"all printed", true, {true, true}, {"setup", "print"}, {"All pages printed"}, true},
  };
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmResTxtPlt* w = Open();
    // The factory below refers to this record, so it is declared inside the loop for a clean start
    // in each case, and ResetPrinting runs before it goes out of scope.
    test::PrintRecord record;
    SetPrintTargetFactory([&] { return std::make_unique<test::RecordingPrintTarget>(record); });
    test::ScriptedPrintDialogs dialogs;
    dialogs.queue(c.answers);
    // Cleared after Open, which writes a history line of its own, so that only lines of the print
    // command are examined.
    History().Text.clear();
    Child(w, c.all ? "cmdPrintAll" : "cmdPrintPage")->click();
    EXPECT_EQ(dialogs.shown, c.dialogs);
    const std::vector<std::string> lines = HistoryLines();
    // Must be an ASSERT: with fewer lines than expected, the iterator arithmetic below would step
    // in front of the vector's beginning.
    ASSERT_GE(lines.size(), c.historyTail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - c.historyTail.size(), lines.end()),
              c.historyTail);
    // The tail shows only the last lines. The count also catches an abort reported twice, or one
    // reported earlier in a print that went through.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Printing aborted"), c.printed ? 0 : 1);
    EXPECT_EQ(record.finished, c.printed);
    EXPECT_TRUE(messages.boxes().empty());
    if (c.printed) {
      // Print All starts with page 0, the input-data report.
      const std::string firstLine =
          Project().OutBuf(c.all ? 0 : 1).substr(0, Project().OutBuf(c.all ? 0 : 1).find("\r\n"));
      bool found = false;
      for (const auto& t : record.texts) found = found || t.text == firstLine;
      EXPECT_TRUE(found) << firstLine;
    }
    w->cmdOK_Click();
    Settle();
    ResetPrinting();
  }
}

TEST_F(ResultsWindowTest, FailedPrintShowsTheErrorAndNoPrintedLine) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  frmResTxtPlt* w = Open();
  // The error is raised when the print target is made, which is after the dialogs. It has to end
  // in one message box with the text and number, and the history must not claim a printed page.
  SetPrintTargetFactory(
      []() -> std::unique_ptr<PrintTarget> { throw AppError(482, "Printer error"); });
  test::ScriptedPrintDialogs dialogs;
  // The answer for the error box has to be queued before PrintPage, because the box is answered
  // during that call.
  messages.queue(IdCancel);
  History().Text.clear();
  w->PrintPage();
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.last().prompt, "Error occurred: Printer error (482)");
  EXPECT_FALSE(Contains(HistoryLines(), "Current page printed"));
}

TEST_F(ResultsWindowTest, PrintAllWithoutAPrinterWritesAPdf) {
  // The PDF can only be checked by reading its text back, so the test is skipped, not failed,
  // where the tool is absent.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  test::TempDir dir;
  // A machine without printers: the dialogs offer a PDF file, kept as they show it.
  const DataFolders folders = Folders();
  // The data folder is pointed at a temporary one, so the file name in the message can be checked
  // and the PDF does not land among the user's files.
  Folders().UserDataPath = dir.path().string() + "/";
  InstallQtPrinting();
  ForgetChosenPrinter();
  ChosenPrinter().setOutputFormat(QPrinter::PdfFormat);
  MarkPrinterChosen();
  test::ScriptedPrintDialogs dialogs;
  frmResTxtPlt* w = Open();
  w->PrintAll();
  // Both globals are put back before the first ASSERT that follows. A failed ASSERT leaves the
  // test at once and would otherwise pass the temporary folder and the PDF printer on to later
  // tests.
  ForgetChosenPrinter();
  Folders() = folders;
  // The file is named to the user, in the data folder, not in the home folder.
  const std::string told = messages.last().prompt;
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // rest of the file name varies and is left open.
  ASSERT_EQ(told.rfind("Printed to file: " + dir.path().string() + "/TESK-RUV-Print-", 0), 0u)
      << told;
  const QString pdf = QString::fromStdString(told.substr(std::string("Printed to file: ").size()));
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  // The final "-" sends the text to standard output, and -layout keeps the columns of a report
  // line together on one line.
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  // Cuts off the closing CR LF and returns what follows the one before it: "a\r\nb\r\n" gives "b".
  // The page must end in CR LF and have at least two lines. Runs of blanks are collapsed, because
  // the PDF's text may be spaced differently.
  auto lastLine = [](const std::string& page) {
    std::string s = page.substr(0, page.size() - 2);
    s = s.substr(s.rfind("\r\n") + 2);
    return QString::fromStdString(s).simplified();
  };
  // The last lines of the first and the last page are looked for, so a print that stops early or
  // cuts off the foot of either page is noticed.
  EXPECT_TRUE(text.simplified().contains(lastLine(Project().OutBuf(0))));
  EXPECT_TRUE(text.simplified().contains(lastLine(Project().OutBuf(5))));
  EXPECT_EQ(HistoryLines().back(), "All pages printed");
}

TEST_F(ResultsWindowTest, ButtonsFollowTheRunsFlagsAndTheRegisteredOpeners) {
  struct Case {
    int16_t multipleSeam;
    int16_t ruv2dOption;
    bool grid, ruv2d;
  };
  // The grid and stress buttons need only a multiple-seam run, while the third needs the option as
  // well. The first case shows that the option alone brings up nothing.
  const Case cases[] = {{0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.multipleSeam << c.ruv2dOption);
    Project().OutBufLastPage = 3;
    Project().VornaInput.MultipleSeam = c.multipleSeam;
    settings().Ruv2DViewOutput = c.ruv2dOption;
    frmResTxtPlt* w = Open();
    EXPECT_EQ(Child(w, "cmdViewGrid")->isVisible(), c.grid);
    EXPECT_EQ(Child(w, "cmdViewRes")->isVisible(), c.grid);
    EXPECT_EQ(Child(w, "cmdRuv2DRes")->isVisible(), c.ruv2d);
    // No opener is registered in this test, so the buttons stay disabled even where the flags make
    // them visible.
    for (const char* name : {"cmdViewGrid", "cmdViewRes", "cmdRuv2DRes", "cmdGraph"})
      EXPECT_FALSE(Child(w, name)->isEnabled()) << name;
    // Closing is needed before the next case; otherwise Open would return this window again and
    // not a new one built with the next flags.
    w->cmdOK_Click();
    Settle();
  }
}

// Replaces the graph and chart windows by hooks that record their calls. No analysis is run: the
// list depends only on the project fields set here.
TEST_F(ResultsWindowTest, GraphListOpenerAndClosingTheChartAndGraphWindows) {
  Project().OutBufLastPage = 3;
  Project().VornaInput.LoadingCondition = 3;
  Project().VornaInput.MultipleSeam = 1;
  std::vector<int> kinds;
  QPointer<QWidget> chart = new QWidget;
  // With delete-on-close the QPointer turns null once the chart has been closed, which is how the
  // end of the test recognises it.
  chart->setAttribute(Qt::WA_DeleteOnClose);
  int graphWindowsClosed = 0;
  ResultsOpeners& o = ResultsWindowOpeners();
  o.GraphCalc = [&](ResultsTwin twin, int kind, QWidget* caller) {
    EXPECT_EQ(twin, ResultsTwin::Vorna);
    EXPECT_NE(caller, nullptr);
    kinds.push_back(kind);
  };
  o.CriticalChart = [&](QWidget*) {
    chart->show();
    return chart.data();
  };
  o.CloseGraphWindow = [&](ResultsTwin) { ++graphWindowsClosed; };
  frmResTxtPlt* w = Open();
  QListWidget* list = w->graphList();
  EXPECT_EQ(list->count(), 11);  // all but the remnant-width graph
  // Lower edge at 6000 twips; at least the eleven-entry height of 2205 twips.
  EXPECT_EQ(list->geometry().bottom() + 1, 6000 / 15);
  EXPECT_GE(list->geometry().height(), (10 * 195 + 255) / 15);
  auto* toggle = Child(w, "cmdGraph");
  // Registering the GraphCalc hook before Open is what enables this button; without a hook it is
  // disabled.
  ASSERT_TRUE(toggle->isEnabled());
  toggle->click();
  EXPECT_TRUE(list->isVisible());
  toggle->click();
  EXPECT_FALSE(list->isVisible());
  toggle->click();
  w->ChooseGraph(-1);  // a click beside the entries
  EXPECT_TRUE(kinds.empty());
  // Choosing an entry passes its graph number to the hook and hides the list, so no further toggle
  // is needed.
  w->ChooseGraph(4);
  EXPECT_EQ(kinds, std::vector<int>{4});
  EXPECT_FALSE(list->isVisible());

  // With room for the pair one above the other the chart stands just below the results window;
  // without it, where it leaves the results window's buttons free.
  chart->resize(600, 200);
  Child(w, "cmdViewRes")->click();
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->frameGeometry().left(), w->frameGeometry().left());
  EXPECT_EQ(chart->frameGeometry().top(), w->frameGeometry().bottom() + 1);
  // The chart gets exactly the height that the results window leaves on the screen. That already
  // counts as no room, so the second placement is used.
  chart->resize(600, w->screen()->availableGeometry().height() - w->frameGeometry().height());
  Child(w, "cmdViewRes")->click();
  // The chart and the buttons belong to different windows, so the button rectangles are brought to
  // screen coordinates before comparing. Hidden buttons cannot be covered and are passed over.
  for (const QPushButton* b : w->findChildren<QPushButton*>()) {
    if (!b->isVisible()) continue;
    EXPECT_FALSE(chart->frameGeometry().intersects(QRect(b->mapToGlobal(QPoint()), b->size())))
        << b->text().toStdString();
  }
  // Closing the results window takes its companions along: the chart is destroyed and the graph
  // window's hook is called exactly once.
  w->cmdOK_Click();
  Settle();
  EXPECT_TRUE(chart.isNull());
  EXPECT_EQ(graphWindowsClosed, 1);
}

TEST_F(ResultsWindowTest, ALaterRunReshowsTheOpenWindowAndOkHandsBackToTheForm) {
  Project().OutBufLastPage = 3;
  Project().OutBuf(1) = "first run\r\n";
  frmResTxtPlt* w = Open();
  // Leaves page 1 so that the second Open can show that the page is kept: the same window returns,
  // still on page 2.
  w->NextPage();
  Project().OutBuf(2) = "second run\r\n";
  QPointer<frmResTxtPlt> again = Open();
  EXPECT_EQ(again, w);
  EXPECT_EQ(w->CurrentPage(), 2);

  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key event is sent straight to the window, so the test does not depend on keyboard focus.
  // Escape works like OK: the window goes and the form is enabled, but the main window stays
  // disabled.
  QApplication::sendEvent(w, &esc);
  Settle();
  EXPECT_TRUE(again.isNull());
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(mainWindow.isEnabled());
  frmResTxtPlt* fresh = Open();
  EXPECT_NE(fresh, nullptr);
  // A window opened after closing starts on page 1 again; the kept page belongs to the window, not
  // to the project.
  EXPECT_EQ(fresh->CurrentPage(), 1);
}

TEST_F(ResultsWindowTest, LongwallTwinDisablesItsCallerAndUsesCommand1) {
  ASSERT_TRUE(test::OpenAndRun("longwall_three_stages.tkr"));
  // Enabled explicitly so that the check further down means something: the longwall twin leaves
  // the main window alone, whereas the development twin disables it.
  mainWindow.setEnabled(true);
  frmResTxtPlt* w = Open(ResultsTwin::Fenu);
  EXPECT_EQ(w->objectName(), "frmResTxtPltFENU");
  EXPECT_EQ(w->windowTitle(), "Calculate stability factors");
  EXPECT_EQ(PlotSelection().PlotCaller, 4);
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_FALSE(form.isEnabled());
  ASSERT_NE(Child(w, "Command1"), nullptr);
  EXPECT_EQ(Child(w, "cmdOK"), nullptr);
  // A longwall run with a single seam offers only the first three graphs.
  EXPECT_EQ(w->graphList()->count(), 3);
  Child(w, "Command1")->click();
  Settle();
  EXPECT_TRUE(form.isEnabled());
}

TEST_F(ResultsWindowTest, ViewPlotsLabelsThePillarsWithTheRunsStrengths) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  frmResTxtPlt* w = Open();
  Child(w, "Command9")->click();
  Settle();
  // The cast gives null if the window is missing or of another class, and the ASSERT then stops
  // the test before it is used.
  auto* plan = qobject_cast<frmPictureFixed*>(w->planWindow());
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->objectName(), "frmPictureVORNA");
  EXPECT_EQ(plan->windowTitle(), "View Plots");
  EXPECT_EQ(PlotSelection().PlotFromInputForm, 255);
  // The results window is blocked while the plan is open and becomes usable again when the plan
  // closes.
  EXPECT_FALSE(w->isEnabled());
  for (QAction* item : plan->settingsItems()) EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(plan->settingsItems()[0]->isChecked());

  plan->settingsItems()[1]->trigger();
  EXPECT_EQ(PlotSelection().PlotType, 2);
  // Compares whole label texts, so a strength of 900 is not found inside a label reading 1900.
  auto has = [&](const std::string& text) {
    for (const PlanText& t : plan->picture().Texts)
      if (t.Text == text) return true;
    return false;
  };
  EXPECT_EQ(plan->picture().Caption,
            "TESK: Unit Pillar Strength (psi).  Entries shown from left to right.");
  // Pillars lie between entries, so there is one row fewer than entries: five entries give four
  // rows. Each strength is formatted as a whole number, as the label shows it.
  const int rows = Project().VornaInput.NumberEntries - 1;
  for (int i = 1; i <= rows; ++i)
    EXPECT_TRUE(has(Format(Models().shared.PillarStrength(i), "#0"))) << "row " << i;

  // The windows are closed in the reverse order of opening: Escape on the plan enables the results
  // window, and its OK then enables the form.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(plan, &esc);
  Settle();
  EXPECT_EQ(w->planWindow(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  w->cmdOK_Click();
  Settle();
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(mainWindow.isEnabled());
}

// A fixture project of the analysis or multiple-seam tests, run as its form's Results command runs
// it (through the solver library for a multiple-seam project), report pages written.
bool OpenAndRunAny(const std::string& folder, const std::string& name) {
  if (folder == "analysis") return test::OpenAndRun(name);
  const std::string tests = TESK_TEST_DATA;
  // Swaps the module part of the test data path: ".../tests/results/data" becomes
  // ".../tests/multiseam/data/" plus the name. The last "/tests/" is searched for, because a
  // folder above may bear the same name.
  const std::string file =
      tests.substr(0, tests.rfind("/tests/")) + "/tests/" + folder + "/data/" + name;
  // The project is solved only if the file opened. CopyRunRecords has to come before the solve,
  // and its result tells FormSolve which of the two analyses to run.
  return test::OpenProjectFile(file) && test::FormSolve(test::CopyRunRecords());
}

// Every line of real reports shows whole in the report box, without sideways scrolling, the buttons
// keep clear of the box, and the graph list shows whole names: at the font the test runs with (the
// suite runs it again with the desktop's text at 125 % and 150 %).
TEST_F(ResultsWindowTest, EveryReportLineAndGraphNameShowsWhole) {
  const struct {
    const char* folder;
    const char* file;
  } cases[] = {
      {"analysis", "dev_retreat_two_gobs.tkr"},  {"analysis", "dev_retreat_metric.tkr"},
      {"analysis", "longwall_three_stages.tkr"}, {"analysis", "longwall_metric.tkr"},
      {"multiseam", "dev_multiseam.tkr"},        {"multiseam", "dev_multiseam_metric.tkr"},
      {"multiseam", "longwall_multiseam.tkr"},   {"multiseam", "longwall_multiseam_metric.tkr"}};
  test::TempDir work;
  const DataFolders folders = Folders();
  Folders().SharedTempPath = work.path().string() + "/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::ResetRunState();
    // Has to follow ResetRunState, which resets the settings and would undo it.
    settings().iOptDir = 3;  // the run's work files in the test's folder
    ASSERT_TRUE(OpenAndRunAny(c.folder, c.file));
    const bool development = Project().TeskFormData.Method == 0;
    frmResTxtPlt* w = Open(development ? ResultsTwin::Vorna : ResultsTwin::Fenu);
    QPlainTextEdit* box = w->reportBox();
    const QFontMetricsF fm(box->font());
    // The window opens on page 1, so one step back is needed for the loop to begin with page 0.
    w->PreviousPage();
    for (int page = 0; page <= Project().OutBufLastPage; ++page) {
      ASSERT_EQ(w->CurrentPage(), page);
      Settle();
      QString widest;
      // The widest line is found by its drawn width and not by its number of characters, since the
      // two can differ with the font.
      for (const QString& line : box->toPlainText().split('\n'))
        if (fm.horizontalAdvance(line) > fm.horizontalAdvance(widest)) widest = line;
      // The document keeps a margin on both sides of the text, so twice the margin has to fit into
      // the viewport along with the line.
      EXPECT_LE(fm.horizontalAdvance(widest) + 2 * box->document()->documentMargin(),
                box->viewport()->width())
          << "page " << page << ": " << widest.toStdString();
      EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "page " << page;
      w->NextPage();
    }
    for (const QPushButton* b : w->findChildren<QPushButton*>())
      EXPECT_FALSE(b->isVisible() && b->geometry().intersects(box->geometry()))
          << b->objectName().toStdString();

    w->ToggleGraphList();
    Settle();
    QListWidget* list = w->graphList();
    // A scroll range of zero means that nothing lies outside the visible part, so both checks
    // together show that the whole list fits.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    for (int i = 0; i < list->count(); ++i) {
      const QRect row = list->visualItemRect(list->item(i));
      // The first check finds rows cut off by the list's edge, the second finds names too long for
      // their row.
      EXPECT_TRUE(list->viewport()->rect().contains(row)) << list->item(i)->text().toStdString();
      EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), row.width())
          << list->item(i)->text().toStdString();
    }
    w->cmdOK_Click();
    Settle();
  }
  Folders() = folders;
}

// Pictures of both twins, for a look.
TESK_SNAPSHOTS(ResultsWindowTest) {
  const QString dir = test::PictureFolder();
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  frmResTxtPlt* w = Open();
  w->grab().save(dir + "/frmResTxtPltVORNA.png");
  w->ToggleGraphList();
  w->grab().save(dir + "/frmResTxtPltVORNA-graphs.png");
  w->cmdOK_Click();
  Settle();
  ASSERT_TRUE(test::OpenAndRun("longwall_three_stages.tkr"));
  // The flags are set by hand after a single-seam run, just to bring the multiple-seam buttons
  // into the picture. They must be set before Open, which reads them.
  Project().FenuInput.MultipleSeam = 1;
  settings().Ruv2DViewOutput = 1;
  frmResTxtPlt* f = Open(ResultsTwin::Fenu);
  f->grab().save(dir + "/frmResTxtPltFENU-multiseam.png");
}

}  // namespace
}  // namespace tesk
