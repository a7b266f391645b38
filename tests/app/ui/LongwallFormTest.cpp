// The longwall gate form through the real program: open a longwall project, open the form from
// its Input menu opener, edit and save the form, save the project, and compare the input pages
// report-dump prints before and after; every way of closing the form; a multiple-seam run from
// the form (English and metric) through the real solver library, saved and reopened.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ReportDump.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// report-dump --input FILE (argument list, no shell): the input-data page as text.
std::string InputPage(const fs::path& file) {
  // The page comes from the file on disk, not from the open project, so an edit shows here only
  // once it has been saved. A non-zero exit code fails the test with the tool's error text, but
  // whatever was printed is still returned.
  const test::DumpResult r =
      test::RunReportDump(TESK_BIN_DIR, {"--input", file.string()}, fs::current_path().string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out;
}

// Empty lines are kept, and a final line break adds no extra entry: "a\n\nb\n" gives "a", "" and
// "b". Positions in two pages can therefore be compared one to one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

TEST(LongwallFormEndToEnd, EditsSavedThroughTheProgramShowInTheInputPage) {
  Project().reset();
  ResetSettings();
  Units().reset();
  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  dialogs.queueModal(test::AcceptDisclaimer());
  StartupResult started = Main({}, dialogs);
  frmMain* w = started.window.get();
  ASSERT_TRUE(w);

  const fs::path file = home.path() / "longwall_gate.tkr";
  fs::copy_file(fs::path(TESK_TEST_DATA) / "longwall_gate.tkr", file);
  // Taken before the program opens the copy, as the reference for the comparison at the end.
  const std::string before = InputPage(file);
  dialogs.queueFile(QString::fromStdString(file.string()));
  w->mnuFileItem_Click(1);
  ASSERT_EQ(Project().TeskFormData.Method, 1);

  ASSERT_TRUE(w->mnuEditItem[2]->isEnabled());  // registered at start-up
  w->mnuEditItem_Click(2);
  frmFENUParm* form = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmFENUParm*>(top); f && f->isVisible()) form = f;
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isEnabled());
  // The main window is disabled for as long as the form is open and must be enabled again after it
  // closes.
  EXPECT_FALSE(w->isEnabled());
  const BuiltForm& c = form->controls();
  EXPECT_EQ(c.box("txtDepthCover")->text(), "900");
  // Loading the form must not count as an edit, or the later check for a change would prove
  // nothing.
  EXPECT_FALSE(form->FENU_FormChanged());

  c.box("txtEntryHeight")->setText("8");
  c.box("txtAbutmentAngleFirstGob")->setText("22");
  ASSERT_TRUE(form->FENU_ValidateForm());
  ASSERT_TRUE(form->FENU_FormChanged());
  // Saving the form puts the values into the project in memory and marks it unsaved, which the
  // star in the window title shows. File > Save below then clears that mark.
  form->FENU_SaveForm();
  form->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_TRUE(w->isEnabled());
  EXPECT_FALSE(Project().ProjectSaved);
  EXPECT_NE(w->windowTitle().indexOf('*'), -1);

  w->mnuFileItem_Click(2);  // File > Save
  EXPECT_TRUE(Project().ProjectSaved);
  const std::string after = InputPage(file);

  // The pages differ exactly in the lines that print the two edited values.
  const auto a = Lines(before), b = Lines(after);
  // Equal length is required first, because the loop uses one index for both pages.
  ASSERT_EQ(a.size(), b.size());
  std::vector<std::string> changed;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(b[i]);
  // The changed lines come in page order, so entry height is first and the abutment angle second.
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
  ASSERT_EQ(changed.size(), 2u) << after;
  EXPECT_EQ(changed[0].rfind("Entry Height....", 0), 0u) << changed[0];
  EXPECT_NE(changed[0].find("8 (ft)"), std::string::npos) << changed[0];
  EXPECT_EQ(changed[1].rfind("Abutment Angle of First Panel...", 0), 0u) << changed[1];
  EXPECT_NE(changed[1].find("22 (deg)"), std::string::npos) << changed[1];

  started.window->close();
  started.window.reset();
}

// The real program with a project of the test data open and the form's opener at hand.
class LongwallThroughMain : public ::testing::Test {
 protected:
  // The home folder, message port and dialogs are members, so they already exist when Main runs.
  // If an ASSERT fails here, the test body is skipped but TearDown still runs.
  void SetUp() override {
    Project().reset();
    ResetSettings();
    Units().reset();
    dialogs.queueModal(test::AcceptDisclaimer());
    started = Main({}, dialogs);
    w = started.window.get();
    ASSERT_TRUE(w);
    History().DisplayHistoryWin = 1;
  }
  // Has to cope with a test that stopped halfway. The results window goes first; the form, which
  // is disabled while results are shown, is enabled again and closed with the warning off so that
  // it asks nothing. Pending deletes run before the main window closes.
  void TearDown() override {
    if (ResultsForm()) delete ResultsForm().data();
    if (form) {
      settings().IssueWarningCancel = 0;
      form->setEnabled(true);
      form->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (started.window) started.window->close();
    started.window.reset();
  }
  // File > Open of a copy of the fixture (`module`'s data) in the home folder.
  fs::path openCopy(const char* module, const char* name) {
    const fs::path data = fs::path(TESK_TEST_DATA).parent_path().parent_path() / module / "data";
    const fs::path file = home.path() / name;
    // An existing copy is never overwritten. A second call with the same name therefore reopens
    // what the test has saved, which the multiple-seam test depends on.
    if (!fs::exists(file)) fs::copy_file(data / name, file);
    dialogs.queueFile(QString::fromStdString(file.string()));
    w->mnuFileItem_Click(1);
    return file;
  }
  // Input > Longwall Gate.
  void openForm() {
    EXPECT_TRUE(w->mnuEditItem[2]->isEnabled());
    w->mnuEditItem_Click(2);
    // Cleared first, so a form from an earlier pass cannot be mistaken for the new one. The ASSERT
    // below ends only this helper, not the calling test.
    form = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmFENUParm*>(top); f && f->isVisible()) form = f;
    ASSERT_TRUE(form);
    EXPECT_FALSE(w->isEnabled());
  }
  // True only once the form has been destroyed; a hidden form still counts as open. Pending events
  // run first, then the deferred deletes they may have posted.
  bool closed() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
  }
  // Usable only while the form exists, so look up a button before closing, not after.
  QPushButton* button(const char* name) { return form->controls().get<QPushButton>(name); }

  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  StartupResult started;
  // Owned by started.window and valid only until that is reset.
  frmMain* w = nullptr;
  QPointer<frmFENUParm> form;
};

// Runs 2 x 3 x 2 x 2 = 24 combinations. The question is expected in four of them: an edited form
// closed by Cancel or the close box with the warning on, answered Yes or No.
TEST_F(LongwallThroughMain, EveryWayOfClosing) {
  enum Way { Ok, Cancel, CloseBox };
  const std::string discard = "Changes in Input Data will be discarded. Proceed?";
  openCopy("app", "longwall_gate.tkr");
  const double depth = Project().FenuFormData.DepthCover;
  for (const bool changed : {false, true})
    for (const Way way : {Ok, Cancel, CloseBox})
      for (const int issue : {1, 0})
        for (const int answer : {IdYes, IdNo}) {
          SCOPED_TRACE(std::string(changed ? "changed" : "unchanged") + " way " +
                       std::to_string(way) + " issue " + std::to_string(issue) +
                       (answer == IdYes ? " Yes" : " No"));
          settings().IssueWarningCancel = static_cast<int16_t>(issue);
          // An edited OK stores 950. Unless the file's depth is put back, typing 950 in a later
          // pass would be no change at all.
          Project().FenuFormData.DepthCover = depth;
          Project().UnitsLocked = false;
          openForm();
          if (changed) form->controls().box("txtDepthCover")->setText("950");
          const bool asked = changed && way != Ok && issue == 1;
          const size_t before = port.boxes().size();
          // Queued only when the question is due, so no unused answer is left over for a later
          // pass.
          if (asked) port.queue(answer);
          if (way == Ok) button("cmdOK")->click();
          if (way == Cancel) button("cmdCancel")->click();
          if (way == CloseBox) form->close();
          // The port keeps the boxes of all passes, so only the growth during this close is
          // counted.
          ASSERT_EQ(port.boxes().size() - before, asked ? 1u : 0u);
          if (asked) {
            EXPECT_EQ(port.last().prompt, discard);
          }
          if (asked && answer == IdNo) {
            EXPECT_FALSE(closed());  // stays, as it was
            EXPECT_EQ(form->controls().box("txtDepthCover")->text(), "950");
            EXPECT_FALSE(w->isEnabled());
            // After No the form is still open with its edit. Turning the warning off lets the
            // second close go through without another question, so the checks below apply to this
            // case too.
            settings().IssueWarningCancel = 0;
            form->close();
          }
          ASSERT_TRUE(closed());
          // Storing takes both an edit and OK. OK on an unchanged form writes "Not Modified" to
          // the history, yet it still locks the units, as checked below.
          const bool stored = changed && way == Ok && !(asked && answer == IdNo);
          const auto lines = test::HistoryLines();
          EXPECT_EQ(lines.back(),
                    stored ? "Project Parameters Modified" : "Project Parameters Not Modified");
          EXPECT_EQ(Project().UnitsLocked, way == Ok);
          EXPECT_DOUBLE_EQ(Project().FenuFormData.DepthCover, stored ? 950 : depth);
          EXPECT_TRUE(w->isEnabled());
        }
}

TEST_F(LongwallThroughMain, MultipleSeamRunSavedAndReopened) {
  for (const char* fixture : {"longwall_multiseam.tkr", "longwall_multiseam_metric.tkr"}) {
    SCOPED_TRACE(fixture);
    const fs::path file = openCopy("multiseam", fixture);
    // Read after opening, since the English and metric fixtures differ. Neither the run nor the
    // reopening may change it.
    const int16_t units = Units().UnitSystem;
    ASSERT_EQ(Project().TeskFormData.Method, 1);
    openForm();
    // Five more than the stored value, so the form really differs from the project and OK has
    // something to store.
    const float interburden = Project().FenuYorbFormData.Interburden + 5;
    form->controls().box("txtInter")->setText(QString::number(interburden));

    button("cmdResults")->click();
    QPointer<frmResTxtPlt> results = ResultsForm();
    ASSERT_FALSE(results.isNull()) << (port.boxes().empty() ? "" : port.last().prompt);
    EXPECT_EQ(results->objectName(), "frmResTxtPltFENU");
    EXPECT_EQ(results->CurrentPage(), 1);
    // The report buffer ends its lines with "\r\n" while the text box returns plain "\n", so the
    // line ends are made equal before comparing.
    EXPECT_EQ(results->reportBox()->toPlainText(),
              QString::fromStdString(Project().OutBuf(1)).replace("\r\n", "\n"));
    EXPECT_TRUE(results->reportBox()->toPlainText().startsWith("[YORB Output]"));
    EXPECT_EQ(Project().OutBufLastPage, 4);
    EXPECT_TRUE(form->controls()
                    .get<QPlainTextEdit>("txtProgress")
                    ->toPlainText()
                    .startsWith("Checking parameters ..."));
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(Units().UnitSystem, units);
    // Closing the results enables the form again. This has to come before OK is clicked, because
    // click() does nothing on a disabled button.
    results->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_TRUE(form->isEnabled());

    button("cmdOK")->click();
    ASSERT_TRUE(closed());
    EXPECT_EQ(test::HistoryLines().back(), "Project Parameters Modified");
    EXPECT_TRUE(w->isEnabled());
    w->mnuFileItem_Click(2);  // File > Save
    EXPECT_TRUE(Project().ProjectSaved);

    // Wipes the value in memory, so the check after reopening can pass only if the number was read
    // back from the saved file.
    Project().FenuYorbFormData.Interburden = 0;
    openCopy("multiseam", fixture);  // reopen the saved file
    EXPECT_FLOAT_EQ(Project().FenuYorbFormData.Interburden, interburden);
    EXPECT_EQ(Units().UnitSystem, units);
    EXPECT_EQ(Project().FenuFormData.MultipleSeam, 1);
  }
}

}  // namespace
}  // namespace tesk
