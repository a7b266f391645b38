// The File menu's imports and the Utilities menu's unit conversion, driven through the real
// main window offscreen with scripted answers under an empty temporary HOME.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmConvert.h"
#include "app/ui/frmMain.h"
#include "app/ui/frmPreview.h"
#include "app/ui/frmTextBrow.h"
#include "project/ProjectState.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/ReportPrinter.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingPrintTarget.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "services/ui/QtMessagePort.h"
#include "services/ui/QtPrinting.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QStandardPaths>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Climbs two levels out of the test data folder and down into the project library's own import
// samples, so both test suites read the same files. The path is only composed here; nothing checks
// that the file exists.
fs::path importFixture(const std::string& name) {
  return fs::path(TESK_TEST_DATA) / ".." / ".." / "project" / "data" / "imports" / name;
}

QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }

// The input-data report of a project file as the report tool prints it.
std::string inputReport(const fs::path& project) {
  // The report comes from a separate process, which sees only the file on disk. A value held in
  // this process but not written by the save therefore can't slip into the comparison.
  QProcess tool;
  tool.start(QString(TESK_BIN_DIR) + "/report-dump", {"--input", qs(project)});
  // Waits at most 30 seconds. The result isn't looked at: a tool that didn't start or finish gives
  // empty or partial text, which shows up as a mismatch with the golden.
  tool.waitForFinished(30000);
  return tool.readAllStandardOutput().toStdString();
}

// Runs inside the modal loop of the conversion dialog. The ASSERT leaves only this lambda, so a
// wrong dialog marks the test as failed while the calling test body carries on.
test::ScriptedDialogs::Action PressConvert() {
  return [](QDialog& d) {
    auto* dlg = qobject_cast<frmConvert*>(&d);
    ASSERT_NE(dlg, nullptr) << "expected the conversion dialog, got "
                            << d.objectName().toStdString();
    dlg->Command2->click();
  };
}

// Each test gets its own HOME, scripts and window, but project, settings, units and printing are
// process-wide and outlive a test. They are therefore reset on both sides of each test, and SetUp
// runs after the members below are built, so HOME is already in place by then.
class ProjectCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override {
    if (started.window && !started.window->unloaded()) {
      // A project left modified makes close() ask whether to save; the queued No lets the window
      // go without a save dialog. The answer simply stays unused when nothing is unsaved.
      port.queue(IdNo);
      started.window->close();
    }
    // The window is destroyed before the shared state is reset, so it never lives on over a
    // project that has been emptied under it.
    started.window.reset();
    resetProcessState();
  }
  static void resetProcessState() {
    ResetPrinting();
    frmTextBrow::BrowseLastFolder.clear();
    Project().reset();
    ResetSettings();
    Units().reset();
  }
  frmMain* start() {
    // The disclaimer's answer has to be queued before Main, which shows that dialog during the
    // call. Tests get a plain pointer back; the window stays owned by `started`.
    dialogs.queueModal(test::AcceptDisclaimer());
    started = Main({}, dialogs);
    settings().ShowInputScreenOnLoad = 0;
    return started.window.get();
  }
  // Drives Save As with a file name prepared in advance. The path is returned whether or not the
  // save worked, so a caller that depends on the file checks for it. The name may hold a
  // subfolder, as in "mine/a.TKR", which must exist already.
  fs::path saveAs(frmMain& w, const std::string& name) {
    dialogs.queueFile(qs(home.path() / name));
    w.mnuFileItem_Click(3);
    return home.path() / name;
  }

  // Members are built in this order and destroyed in reverse: the temporary HOME exists before
  // everything else and goes last, and the startup result goes before the scripts it was started
  // with.
  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  test::RecordingDesktop desktop;
  StartupResult started;
};

// Follows the data all the way round: import, save as .TKR, reopen, then a report made from the
// saved file. Both cases share one window, so the second import also has to replace a project that
// is already loaded.
TEST_F(ProjectCommandsTest, ImportSaveAsAndReopenGiveTheSameInputReport) {
  struct Case {
    int item;
    const char* file;
    const char* golden;
  } cases[] = {
      {5, "dev-english.VOR", "import-dev-english.input.txt"},
      {7, "ms-lw-metric.YOR", "import-ms-lw-metric.input.txt"},
  };
  frmMain* w = start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(w->mnuFileItem[c.item]->isEnabled());
    dialogs.queueFile(qs(importFixture(c.file)));
    // trigger() goes through the menu action and does nothing if it is disabled, whereas the
    // direct mnuFileItem_Click calls elsewhere skip that check.
    w->mnuFileItem[c.item]->trigger();
    EXPECT_EQ(dialogs.fileRequests.back().title.toStdString(),
              c.item == 5 ? "Import VORNA Project Files" : "Import YORB Project Files");
    EXPECT_EQ(Project().CurrentFileName, "Untitled");
    EXPECT_EQ(Project().ProjFileFormat, 0);
    // An import counts as saved although no .TKR exists yet, which is why the Save As and Open
    // below need no answer to a save question.
    EXPECT_TRUE(Project().ProjectSaved);
    EXPECT_EQ(w->windowTitle().toStdString(), "TESK: Untitled");

    const fs::path saved = saveAs(*w, std::string(c.file) + ".TKR");
    ASSERT_TRUE(fs::exists(saved));
    dialogs.queueFile(qs(saved));
    w->mnuFileItem_Click(1);
    EXPECT_EQ(Project().CurrentFileName, saved.string());
    // The report names the file; the golden holds it under the stand-in folder "<HOME>".
    std::string report = inputReport(saved);
    const std::string folder = home.path().string();
    // Starting again from the beginning after each replacement still ends, because "<HOME>"
    // doesn't contain the folder's path.
    for (size_t at = report.find(folder); at != std::string::npos; at = report.find(folder))
      report.replace(at, folder.size(), "<HOME>");
    // With this variable set the golden is rewritten first, so the comparison below reads back
    // what was just written. The temporary stream closes at the end of the statement, before that
    // read, and binary mode keeps the line ends as they are.
    if (qEnvironmentVariableIsSet("TESK_WRITE_GOLDEN"))
      std::ofstream(fs::path(TESK_TEST_DATA) / c.golden, std::ios::binary) << report;
    EXPECT_EQ(report, test::ReadWholeFile(fs::path(TESK_TEST_DATA) / c.golden));
  }
}

TEST_F(ProjectCommandsTest, RefusedOrCancelledImportKeepsTheOpenProject) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("Open one"));
  w->mnuEditItem_Click(0);
  const fs::path a = saveAs(*w, "a.TKR");

  // A refused tag: the format's message; project and name stay.
  dialogs.queueFile(qs(importFixture("lower-tag.VOR")));
  w->mnuFileItem_Click(5);
  // rfind(text, 0) can match only at position 0, so this is a "starts with" test; the rest of the
  // message is left open.
  EXPECT_EQ(port.last().prompt.rfind("Invalid VORNA file format.", 0), 0u);
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Project().ProjTitle, "Open one");
  EXPECT_EQ(Project().ProjFileFormat, 0);

  // Modified, then Cancel on the save question: nothing is read.
  dialogs.queueModal(test::Describe("Edited"));
  w->mnuEditItem_Click(0);
  port.queue(IdCancel);
  // This file would load if the command went on, so the unchanged title below proves that Cancel
  // stopped it.
  dialogs.queueFile(qs(importFixture("lw.FEN")));
  w->mnuFileItem_Click(6);
  EXPECT_EQ(port.last().prompt, "Save changes to: " + QuotedName(a.string()) + "?");
  EXPECT_EQ(Project().ProjTitle, "Edited");
  EXPECT_EQ(Project().CurrentFileName, a.string());

  // A cancelled import dialog renames the loaded project "Untitled" and reads nothing.
  w->mnuFileItem_Click(6);
  EXPECT_EQ(Project().CurrentFileName, "Untitled");
  EXPECT_EQ(Project().ProjTitle, "Edited");
}

// Presses Enter in the next message box as soon as it is up and keeps its text.
void PressEnterWhenShown(QString& question) {
  // Must be called before the command that opens the box, since that command blocks until the box
  // closes. The timer fires from the box's own event loop and re-arms itself while no message box
  // is active. The string is held by reference and has to outlive the wait.
  QTimer::singleShot(0, [&question] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      PressEnterWhenShown(question);
      return;
    }
    // The text is copied before the key is sent, because Enter closes the box. Sending the event
    // straight to the box makes the test independent of keyboard focus, and the default button
    // takes the key.
    question = box->text();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  });
}

// Before Open and Import the save question goes on only after a save that happened or after No;
// Enter answers No, so a project only looked at is never written over by a keystroke.
TEST_F(ProjectCommandsTest, SaveQuestionBeforeOpenOrImportStopsUnlessSavedOrDropped) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("Other"));
  w->mnuEditItem_Click(0);
  const fs::path other = saveAs(*w, "other.TKR");
  w->mnuFileItem_Click(0);  // New: nothing unsaved, so no question
  dialogs.queueModal(test::Describe("Unsaved"));
  w->mnuEditItem_Click(0);
  // An ordinary file stands where the path needs a folder, so saving below it fails for any user,
  // including one whom file permissions wouldn't stop.
  std::ofstream(home.path() / "not-a-folder") << "x";
  const fs::path unwritable = home.path() / "not-a-folder" / "u.TKR";

  const struct {
    int item;
    fs::path file;
  } commands[] = {{1, other}, {5, importFixture("dev-english.VOR")}};
  const struct {
    const char* name;
    // Answers in the order the boxes appear: the first always goes to the save question, a second
    // one to the error box after the failed save.
    std::vector<int> answers;
    std::optional<fs::path> saveAs;  // nothing: the save dialog is cancelled
  } stops[] = {
      {"Cancel", {IdCancel}, std::nullopt},
      {"Yes, save dialog cancelled", {IdYes}, std::nullopt},
      {"Yes, save failed, Cancel on its error box", {IdYes, IdCancel}, unwritable},
  };
  for (const auto& command : commands) {
    for (const auto& stop : stops) {
      SCOPED_TRACE(std::to_string(command.item) + ": " + stop.name);
      // Index of the first box this command raises. The failed save raises two, so port.last()
      // would be the error box and not the question.
      const size_t before = port.boxes().size();
      // Queued ahead of the save dialog's answer because the command asks for its file first and
      // raises the save question afterwards. After a plain Cancel this is the only queued file,
      // and it has been used up.
      dialogs.queueFile(qs(command.file));
      for (int answer : stop.answers) port.queue(answer);
      // Only Yes leads to a save dialog. An answer queued for Cancel would be left over and picked
      // up by the next command.
      if (stop.answers[0] == IdYes)
        stop.saveAs ? dialogs.queueFile(qs(*stop.saveAs)) : dialogs.queueCancelledFile();
      w->mnuFileItem_Click(command.item);
      ASSERT_GT(port.boxes().size(), before);
      EXPECT_EQ(port.boxes()[before].prompt, "Save changes to: Untitled?");
      // The second of Yes, No and Cancel is the default, which makes Enter mean No.
      EXPECT_EQ(port.boxes()[before].buttons, MbYesNoCancel + MbIconQuestion + MbDefaultButton2);
      // Empty queues prove that every scripted box and dialog really came up. The checks after
      // them also show that the project is back in its starting state, so the next pass needs no
      // setup.
      EXPECT_EQ(port.unusedAnswers(), 0u);
      EXPECT_EQ(dialogs.pendingFiles(), 0u);
      EXPECT_EQ(Project().ProjTitle, "Unsaved");
      EXPECT_EQ(Project().CurrentFileName, "Untitled");
      EXPECT_FALSE(Project().ProjectSaved);
      EXPECT_EQ(w->windowTitle().toStdString(), "TESK: Untitled*");
    }
  }
  EXPECT_FALSE(fs::exists(unwritable));

  // Enter in the real box: No. The open project's file is left as it was and the chosen one is
  // read in its place.
  port.queue(IdNo);
  dialogs.queueFile(qs(other));
  w->mnuFileItem_Click(1);
  // From here the questions appear as real message boxes and scripted answers no longer reach
  // them.
  QtMessagePort boxes(w);
  SetMessagePort(&boxes);
  for (const auto& command : commands) {
    SCOPED_TRACE(command.item);
    dialogs.queueFile(qs(other));
    w->mnuFileItem_Click(1);  // the project is saved: no question
    ASSERT_EQ(Project().CurrentFileName, other.string());
    dialogs.queueModal(test::Describe("Other, looked at and edited"));
    w->mnuEditItem_Click(0);
    // Read after the edit but before the command, so it holds the file with the title "Other"
    // while memory holds the edited one.
    const std::string onDisk = test::ReadWholeFile(other);
    const size_t fileDialogs = dialogs.fileRequests.size();
    QString question;
    PressEnterWhenShown(question);
    dialogs.queueFile(qs(command.file));
    w->mnuFileItem_Click(command.item);
    EXPECT_EQ(question.toStdString(), "Save changes to: " + other.string() + "?");
    // One more request is the command's own file dialog; a save dialog would have made it two.
    EXPECT_EQ(dialogs.fileRequests.size(), fileDialogs + 1) << "no save dialog";
    EXPECT_EQ(test::ReadWholeFile(other), onDisk);
    EXPECT_TRUE(Project().ProjectSaved);
    // Reopening the same file gives back "Other", which shows that it was read again from disk and
    // the edit was dropped.
    EXPECT_EQ(Project().ProjTitle, command.item == 1 ? "Other" : "Mine 7, panel \"B\" development");
  }
  // Put back before `boxes` goes out of scope, since TearDown closes the window and may need the
  // scripted port.
  SetMessagePort(&port);
}

TEST_F(ProjectCommandsTest, ConversionIsRefusedUntilTheProjectIsSavedThenConvertsAndSaves) {
  frmMain* w = start();
  ASSERT_TRUE(w->mnuUtilItem[4]->isEnabled());
  w->mnuUtilItem_Click(4);
  EXPECT_EQ(port.last().prompt, "Current file is empty");
  dialogs.queueFile(qs(importFixture("dev-english.VOR")));
  w->mnuFileItem_Click(5);
  dialogs.queueModal(test::Describe("Converted"));
  w->mnuEditItem_Click(0);
  w->mnuUtilItem_Click(4);
  EXPECT_EQ(port.last().prompt, "Save Current File before accessing this option");
  // A subfolder keeps the original's folder distinct from HOME itself, so the proposed directory
  // checked further down can't match by accident.
  fs::create_directory(home.path() / "mine");
  const fs::path a = saveAs(*w, "mine/a.TKR");

  // Cancel changes nothing; the dialog offers only the other unit system.
  dialogs.queueModal([](QDialog& d) {
    auto& dlg = dynamic_cast<frmConvert&>(d);
    EXPECT_TRUE(dlg.Option1[1]->isChecked());
    EXPECT_FALSE(dlg.Option1[0]->isEnabled());
    EXPECT_FALSE(dlg.Option2[1]->isEnabled());
    dlg.Command1->click();
  });
  w->mnuUtilItem_Click(4);
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Units().UnitSystem, 0);

  dialogs.queueModal(PressConvert());
  w->mnuUtilItem_Click(4);
  EXPECT_EQ(port.last().prompt, "Conversion Completed: The conversion form will be closed");
  // The converted project carries a bare name without a folder and exists only in memory, hence
  // the star in the title. Save therefore has to ask where it goes.
  EXPECT_EQ(Project().CurrentFileName, "Metric_a.TKR");
  EXPECT_EQ(Units().UnitSystem, 1);
  EXPECT_EQ(w->windowTitle().toStdString(), "TESK: Metric_a.TKR*");

  // Save asks for the place, proposing the new name in the original's folder.
  const fs::path metric = home.path() / "mine" / "Metric_a.TKR";
  dialogs.queueFile(qs(metric));
  w->mnuFileItem_Click(2);
  EXPECT_EQ(dialogs.fileRequests.back().fileName.toStdString(), "Metric_a.TKR");
  EXPECT_EQ(dialogs.fileRequests.back().directory.toStdString(), (home.path() / "mine").string());
  ASSERT_TRUE(fs::exists(metric));
  // A bare name used directly as a path would have landed in the process's current directory.
  EXPECT_FALSE(fs::exists(fs::current_path() / "Metric_a.TKR"));

  // Opening the English original first switches the units back, so the metric system found
  // afterwards comes from the saved file and isn't left over from the conversion.
  dialogs.queueFile(qs(a));
  w->mnuFileItem_Click(1);
  dialogs.queueFile(qs(metric));
  w->mnuFileItem_Click(1);
  EXPECT_EQ(Units().UnitSystem, 1);
  // Compared exactly, without a tolerance: the values have to come back from the file as these
  // very decimals.
  EXPECT_EQ(Project().VornaFormData.EntryHeight, 2.13);
  EXPECT_EQ(Project().VornaFormData.DepthCover, 304.8);
  EXPECT_EQ(Project().VornaFormData.UnitWeight, 25.446);
}

TEST_F(ProjectCommandsTest, PrinterSetupCancelEndsTheCommandSilently) {
  frmMain* w = start();
  History().DisplayHistoryWin = 1;
  test::ScriptedPrintDialogs printDialogs;
  printDialogs.queue({false, true});
  ASSERT_TRUE(w->mnuFileItem[9]->isEnabled());
  w->mnuFileItem[9]->trigger();
  ASSERT_FALSE(test::HistoryLines().empty());
  EXPECT_EQ(test::HistoryLines().back(), "Cancel was selected.");
  // Counted after the first run. The second opens the setup dialog again, as the two "setup"
  // entries show, but adds nothing to the history.
  const size_t lines = test::HistoryLines().size();
  w->mnuFileItem[9]->trigger();
  EXPECT_EQ(printDialogs.shown, (std::vector<std::string>{"setup", "setup"}));
  EXPECT_EQ(test::HistoryLines().size(), lines);
  EXPECT_TRUE(port.boxes().empty());
}

// Without a printer File > Print writes a new dated PDF in the data folder each time and names it.
TEST_F(ProjectCommandsTest, PrintWithoutAPrinterEndsNamingTheDatedFile) {
  frmMain* w = start();
  dialogs.queueFile(qs(importFixture("dev-english.VOR")));
  w->mnuFileItem_Click(5);
  InstallQtPrinting();
  // The order matters: an earlier choice is dropped, the format is set on the fresh printer, and
  // only then is it marked as chosen.
  ForgetChosenPrinter();
  ChosenPrinter().setOutputFormat(QPrinter::PdfFormat);  // what a machine without printers has
  MarkPrinterChosen();
  const size_t before = port.boxes().size();
  // Two prints in quick succession, so the names have to differ even if the clock has hardly
  // moved.
  w->mnuFileItem[10]->trigger();
  w->mnuFileItem[10]->trigger();
  // Done before the first ASSERT, so a failing check can't leave this printer chosen.
  ForgetChosenPrinter();
  ASSERT_EQ(port.boxes().size() - before, 2u);
  std::vector<std::string> files;
  for (size_t i = before; i < port.boxes().size(); ++i) {
    const std::string& told = port.boxes()[i].prompt;
    const std::string start = "Printed to file: " + Folders().UserDataPath + "TESK-RUV-Print-";
    ASSERT_EQ(told.rfind(start, 0), 0u) << told;
    files.push_back(told.substr(std::string("Printed to file: ").size()));
    // A PDF begins with "%PDF", so this shows that a document was written under the announced
    // name, beyond the name being reported.
    EXPECT_EQ(test::ReadWholeFile(files.back()).rfind("%PDF", 0), 0u) << files.back();
  }
  EXPECT_NE(files[0], files[1]) << "an earlier print is never overwritten";
}

// The preview shows report page 0 of the open project, copies it with its CR LF and prints it.
TEST_F(ProjectCommandsTest, PreviewShowsCopiesAndPrintsTheInputReport) {
  frmMain* w = start();
  History().DisplayHistoryWin = 1;
  // An empty project asks first; No shows nothing.
  w->mnuFileItem[11]->trigger();
  EXPECT_EQ(port.last().prompt, "Current file is empty. Continue?");
  // The list of shown dialogs also holds the startup disclaimer, so the check counts previews
  // instead of expecting an empty list.
  EXPECT_EQ(std::count(dialogs.modalShown.begin(), dialogs.modalShown.end(), "frmPreview"), 0);

  dialogs.queueFile(qs(importFixture("dev-english.VOR")));
  w->mnuFileItem_Click(5);
  test::TempDir dir;
  const QString pdf = qs(dir.path() / "preview.pdf");
  InstallQtPrinting(pdf);
  std::string shown;
  dialogs.queueModal([&](QDialog& d) {
    auto* preview = qobject_cast<frmPreview*>(&d);
    ASSERT_NE(preview, nullptr) << d.objectName().toStdString();
    EXPECT_EQ(preview->windowTitle(), "Print Preview");
    EXPECT_TRUE(preview->Command1->isDefault());
    EXPECT_TRUE(preview->RichTextBox1->isReadOnly());
    EXPECT_EQ(preview->RichTextBox1->font().family(), ReportFontFamily());
    shown = preview->RichTextBox1->toPlainText().toStdString();
    // Copy and print come first and the closing button last, because the preview has to stay open
    // for both.
    preview->Command2->click();
    preview->Command3->click();
    preview->Command1->click();
  });
  w->mnuFileItem[11]->trigger();
  const std::string page = Project().OutBuf(0);
  ASSERT_NE(page.find("\r\n"), std::string::npos);
  EXPECT_NE(page.find(Project().ProjTitle), std::string::npos);
  std::string lf = page;
  // Removes the CR of each pair, since the text box hands its lines back with LF alone: "a\r\nb"
  // is found at 1, loses one character and becomes "a\nb". The clipboard is compared with the
  // untouched page.
  for (size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at))
    lf.erase(at, 1);
  EXPECT_EQ(shown, lf);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), page);
  const std::vector<std::string> history = test::HistoryLines();
  EXPECT_NE(std::find(history.begin(), history.end(), "Preview displayed"), history.end());
  EXPECT_NE(std::find(history.begin(), history.end(), "Output copied to clipboard"), history.end());

  // Placed last, so everything that doesn't need the external tool has been checked before the
  // test can be skipped.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QProcess tool;
  tool.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(tool.waitForFinished(20000));
  // simplified() turns each run of white space into one blank. It is applied to both sides, so the
  // spacing and line breaks of the PDF layout don't matter.
  const QString text = QString::fromUtf8(tool.readAllStandardOutput()).simplified();
  EXPECT_TRUE(text.contains(QString::fromStdString(Project().ProjTitle).simplified()));
}

// A printer fault offers Retry, which repeats only the step that failed.
TEST_F(ProjectCommandsTest, PreviewPrintRetriesTheFailingStep) {
  frmMain* w = start();
  dialogs.queueFile(qs(importFixture("lw.FEN")));
  w->mnuFileItem_Click(6);
  test::PrintRecord record;
  int starts = 0;
  SetPrintTargetFactory([&]() -> std::unique_ptr<PrintTarget> {
    // Counted before the throw: start 1 fails with error 482, Retry leads to start 2, which gets
    // the recording target. The total of 2 below means one retry and no further attempt.
    if (++starts == 1) throw AppError(482, StandardErrorText(482));
    return std::make_unique<test::RecordingPrintTarget>(record);
  });
  port.queue(IdRetry);
  dialogs.queueModal([](QDialog& d) {
    auto& preview = dynamic_cast<frmPreview&>(d);
    preview.Command3->click();
    preview.Command1->click();
  });
  w->mnuFileItem[11]->trigger();
  // A single box means that the import asked nothing and that the successful second attempt raised
  // no message of its own.
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_NE(port.last().prompt.find("Error occurred: " + StandardErrorText(482) + " (482)"),
            std::string::npos);
  EXPECT_EQ(starts, 2);
  EXPECT_TRUE(record.finished);
  EXPECT_FALSE(record.texts.empty());
}

// View Source Files (Ctrl+W): a project file shown in the box, then handed to the viewer as a copy.
TEST_F(ProjectCommandsTest, ViewSourceFilesShowsAProjectAndStartsTheViewerOnACopy) {
  frmMain* w = start();
  dialogs.queueFile(qs(importFixture("dev-english.VOR")));
  w->mnuFileItem_Click(5);
  const fs::path saved = saveAs(*w, "shown.TKR");
  ASSERT_TRUE(w->mnuFileItem[13]->isEnabled());
  EXPECT_EQ(w->mnuFileItem[13]->shortcut(), QKeySequence("Ctrl+W"));
  dialogs.queueModal([&](QDialog& d) {
    auto* browser = qobject_cast<frmTextBrow*>(&d);
    ASSERT_NE(browser, nullptr) << d.objectName().toStdString();
    browser->setFolder(qs(home.path()));
    const QList<QListWidgetItem*> items = browser->File1->findItems("shown.TKR", Qt::MatchExactly);
    // Guards items[0], which is used twice below.
    ASSERT_EQ(items.size(), 1);
    // The signal is emitted directly, which stands in for a mouse click and needs no item
    // position.
    emit browser->File1->itemClicked(items[0]);
    EXPECT_TRUE(
        browser->RichTextBox1->toPlainText().contains(QString::fromStdString(Project().ProjTitle)));
    if (const QString dir = test::PictureFolder(); !dir.isEmpty())
      browser->grab().save(dir + "/frmTextBrow-file.png");
    // The same click now goes to the external viewer. The single start recorded afterwards shows
    // that the first click, made without this box ticked, launched nothing.
    browser->Check1->setChecked(true);
    emit browser->File1->itemClicked(items[0]);
    browser->Command1->click();
  });
  w->mnuFileItem[13]->trigger();
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].program, settings().ExternalEditor);
  ASSERT_EQ(desktop.started[0].arguments.size(), 1u);
  EXPECT_EQ(fs::path(desktop.started[0].arguments[0]).filename(), "~tmpbr.tmp");
  // Compares the bytes of the temporary copy with the saved project after the dialog has closed,
  // so the copy has to outlast the dialog for the viewer to read it.
  EXPECT_EQ(test::ReadWholeFile(desktop.started[0].arguments[0]), test::ReadWholeFile(saved));
}

}  // namespace
}  // namespace tesk
