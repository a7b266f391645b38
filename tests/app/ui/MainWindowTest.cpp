// The program's start-up and the main window's file commands, driven offscreen with scripted
// answers under an empty temporary HOME.
#include "ScriptedDialogs.h"

#include "app/CommandLine.h"
#include "app/ui/AppMain.h"
#include "app/ui/frmTESKDesc.h"
#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"
#include "laminated/GridColors.h"
#include "laminated/LaminatedState.h"
#include "laminated/ui/GridTableModel.h"
#include "laminated/ui/frmGrid.h"
#include "laminated/ui/frmRuv2DOut.h"
#include "multiseam/ui/frmPlotCrit.h"
#include "results/ui/ResultsWindow.h"
#include "laminated/ui/frmGridColors.h"
#include "project/ProjectState.h"
#include "services/DataFolders.h"
#include "services/DecimalSeparator.h"
#include "services/Messages.h"
#include "services/ReportPrinter.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/QtMessagePort.h"
#include "support/CommaLocale.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingPrintTarget.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/ClosingMessageBoxes.h"
#include "support/qt/Snapshots.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A window closed with delete-on-close is gone once the deferred deletes have run.
bool isOpen(const QPointer<QWidget>& window) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return !window.isNull() && window->isVisible();
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }

  void TearDown() override {
    if (started.window && !started.window->unloaded()) {
      port.queue(IdNo);
      started.window->close();
    }
    started.window.reset();
    resetProcessState();
  }

  static void resetProcessState() {
    Project().reset();
    ResetSettings();
    Units().reset();
  }

  // Starts the program; the first start shows the disclaimer, which the script accepts.
  frmMain* start(std::vector<std::string> args = {}, bool disclaimerShown = true) {
    if (disclaimerShown) dialogs.queueModal(test::AcceptDisclaimer());
    started = Main(args, dialogs);
    return started.window.get();
  }

  // Ends the run as the user would (answers for the save question must be queued) and
  // starts again in the same HOME, as the next program start.
  frmMain* restart(std::vector<std::string> args = {}) {
    if (started.window && !started.window->unloaded()) started.window->close();
    started.window.reset();
    resetProcessState();
    return start(std::move(args),
                 settings().ShowDisclaim == 1 || !fs::exists(settings().IniFileName));
  }

  fs::path projectPath(const std::string& name) const { return home.path() / name; }

  // A saved project with the given title, written through the program's own Save As.
  fs::path saveProjectAs(frmMain& w, const std::string& name, const std::string& title) {
    dialogs.queueModal(test::Describe(title));
    w.mnuEditItem_Click(0);
    dialogs.queueFile(QString::fromStdString(projectPath(name).string()));
    w.mnuFileItem_Click(3);
    return projectPath(name);
  }

  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  test::RecordingDesktop desktop;
  StartupResult started;
};

TEST_F(MainWindowTest, FirstStartCreatesSettingsFileAndShowsNewProject) {
  frmMain* w = start();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(started.exitCode, 0);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(dialogs.modalShown, std::vector<QString>{"frmDisclaimer"});

  const fs::path ini = settings().IniFileName;
  ASSERT_TRUE(fs::exists(ini)) << ini;
  EXPECT_EQ(ini.string().rfind(home.path().string(), 0), 0u)
      << "settings outside the temporary HOME";
  EXPECT_EQ(ini.filename(), "TESK-RUV.INI");
  const std::string text = readFile(ini);
  EXPECT_NE(text.find("[Version]"), std::string::npos);
  EXPECT_NE(text.find("INIFileVersion=181201"), std::string::npos);
  for (const char* section :
       {"[Settings]", "[FileMenu]", "[TextBrowse]", "[Graph]", "[TESKOptions]"})
    EXPECT_NE(text.find(section), std::string::npos) << section;

  const ProjectState& p = Project();
  EXPECT_EQ(p.CurrentFileName, "Untitled");
  EXPECT_TRUE(p.ProjectEmpty);
  EXPECT_TRUE(p.ProjectSaved);
  EXPECT_EQ(w->windowTitle(), "TESK-RUV");
  // The menus are all there.
  EXPECT_EQ(w->mnuFileItem[0]->text(), "&New");
  EXPECT_EQ(w->mnuFileItem[15]->text(), "E&xit");
  EXPECT_TRUE(w->mnuHelpItem[6]->isEnabled());
  EXPECT_TRUE(w->mnuEditItem[0]->isEnabled());
  EXPECT_FALSE(w->mnuFileArray[0]->isVisible());
  EXPECT_EQ(w->ToolbarButton[3]->toolTip(), "Print Data File");
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(MainWindowTest, RefusedDisclaimerEndsTheProgramWithoutWindow) {
  dialogs.queueModal(test::RefuseDisclaimer());
  started = Main({}, dialogs);
  EXPECT_EQ(started.window, nullptr);
  EXPECT_EQ(started.exitCode, 0);
  EXPECT_EQ(settings().ShowDisclaim, 1);
}

TEST_F(MainWindowTest, DecimalCommaIsSwitchedForTheRunAndRestoredOnEveryEnd) {
  test::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma";
  DecimalSeparator().reset();
  dialogs.queueModal(test::RefuseDisclaimer());
  started = Main({}, dialogs);
  ASSERT_EQ(started.window, nullptr);
  EXPECT_EQ(GetDecimalSeparator(), ",") << "refusing the disclaimer restores the separator";

  DecimalSeparator().reset();
  frmMain* w = start();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetDecimalSeparator(), ".");
  w->close();
  EXPECT_TRUE(w->unloaded());
  EXPECT_EQ(GetDecimalSeparator(), ",");
}

TEST_F(MainWindowTest, EnterOrEscOnTheFreshDisclaimerRefuses) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    dialogs.queueModal([key](QDialog& d) {
      d.show();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(&d, &press);
    });
    started = Main({}, dialogs);
    EXPECT_EQ(started.window, nullptr) << key;
    EXPECT_EQ(started.exitCode, 0);
  }
}

TEST_F(MainWindowTest, DisclaimerAcceptedOnceIsNotShownAgain) {
  dialogs.queueModal(test::AcceptDisclaimer(true));
  started = Main({}, dialogs);
  ASSERT_NE(started.window, nullptr);
  EXPECT_EQ(settings().ShowDisclaim, 0);
  EXPECT_NE(readFile(settings().IniFileName).find("ShowDisclaim=0"), std::string::npos);

  dialogs.modalShown.clear();
  frmMain* w = restart();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(dialogs.modalShown.empty());
}

// A settings file the program cannot read is kept under another name and the user is told so at
// start-up; the run goes on with the default settings and a new file.
TEST_F(MainWindowTest, UnreadableSettingsFileIsKeptAndTheUserTold) {
  ASSERT_NE(start(), nullptr);
  const fs::path ini = settings().IniFileName;
  started.window->close();
  started.window.reset();
  const std::string garbage(3000, '\0');
  { std::ofstream(ini, std::ios::binary) << garbage; }
  port.queue(IdOk);
  frmMain* w = restart();
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> prompts = port.prompts();
  const std::string notice = "The settings file could not be read: " + ini.string() +
                             "\r\n(it is not a settings file).\r\nIt was kept as " + ini.string() +
                             ".unreadable and a new settings file with the default settings was "
                             "made.";
  EXPECT_TRUE(contains(prompts, notice)) << (prompts.empty() ? "" : prompts.front());
  EXPECT_EQ(readFile(ini.string() + ".unreadable"), garbage);
  EXPECT_NE(readFile(ini).find("INIFileVersion=181201"), std::string::npos);
}

TEST_F(MainWindowTest, DescriptionMakesProjectModifiedAndCaptionMarked) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("North Mains", "Panel 3\nsecond line"));
  w->Toolbar1_ButtonClick(4);
  const ProjectState& p = Project();
  EXPECT_EQ(p.ProjTitle, "North Mains");
  EXPECT_EQ(p.ProjDescription, "Panel 3\r\nsecond line");
  EXPECT_FALSE(p.ProjectSaved);
  EXPECT_FALSE(p.ProjectEmpty);
  EXPECT_TRUE(p.UnitsLocked);
  EXPECT_EQ(w->windowTitle(), "TESK: Untitled*");

  // Cancel changes nothing; with data present the other unit is not offered.
  dialogs.queueModal([](QDialog& d) {
    auto& desc = dynamic_cast<frmTESKDesc&>(d);
    EXPECT_FALSE(desc.Option1[1]->isEnabled());
    desc.Text1->setText("changed");
    desc.cmdCancel->click();
  });
  w->mnuEditItem_Click(0);
  EXPECT_EQ(p.ProjTitle, "North Mains");

  // Typing stops at 1000 characters; deleting is always possible.
  dialogs.queueModal([](QDialog& d) {
    auto& desc = dynamic_cast<frmTESKDesc&>(d);
    desc.Text2->setPlainText(QString(1000, 'x'));
    desc.Text2->moveCursor(QTextCursor::End);
    desc.Text2->insertPlainText("y");
    EXPECT_EQ(desc.Text2->toPlainText().size(), 1000);
    desc.Text2->textCursor().deletePreviousChar();
    EXPECT_EQ(desc.Text2->toPlainText().size(), 999);
    desc.cmdOK->click();
  });
  w->mnuEditItem_Click(0);
  EXPECT_EQ(p.ProjDescription.size(), 999u);
}

// OK and "Next Form" mark the project modified only when what the file holds changed.
TEST_F(MainWindowTest, DescriptionMarksTheProjectModifiedOnlyWhenSomethingChanged) {
  frmMain* w = start();
  const fs::path a = saveProjectAs(*w, "a.TKR", "Project A");
  settings().ShowInputScreenOnLoad = 0;
  History().DisplayHistoryWin = 1;
  using Edit = std::function<void(frmTESKDesc&)>;
  const struct {
    const char* name;
    Edit edit;
    bool modified;
  } cases[] = {
      {"nothing", [](frmTESKDesc&) {}, false},
      {"Set As Default only", [](frmTESKDesc& d) { d.chkDefault->setChecked(true); }, false},
      {"title", [](frmTESKDesc& d) { d.Text1->setText("Project A2"); }, true},
      {"description", [](frmTESKDesc& d) { d.Text2->setPlainText("a line"); }, true},
      {"retreat mining", [](frmTESKDesc& d) { d.chkPillarRec->toggle(); }, true},
  };
  for (const auto& c : cases) {
    for (const test::DescClose close : {test::DescClose::OK, test::DescClose::NextForm}) {
      SCOPED_TRACE(std::string(c.name) + (close == test::DescClose::OK ? ", OK" : ", Next Form"));
      if (!Project().ProjectSaved) port.queue(IdNo);
      dialogs.queueFile(QString::fromStdString(a.string()));
      w->mnuFileItem_Click(1);
      ASSERT_TRUE(Project().ProjectSaved);
      dialogs.queueModal([&](QDialog& d) {
        auto& desc = dynamic_cast<frmTESKDesc&>(d);
        c.edit(desc);
        (close == test::DescClose::OK ? desc.cmdOK : desc.cmdNext)->click();
      });
      w->mnuEditItem_Click(0);
      EXPECT_EQ(Project().PendingParmForm, close == test::DescClose::NextForm);
      Project().PendingParmForm = false;  // no parameter form is opened here
      EXPECT_EQ(Project().ProjectSaved, !c.modified);
      const std::vector<std::string> lines = test::HistoryLines();
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(),
                c.modified ? "Project Description Modified" : "Project Description Not Modified");
      EXPECT_EQ(w->windowTitle().endsWith('*'), c.modified);
    }
  }
}

TEST_F(MainWindowTest, SetAsDefaultWritesTheProjectOptions) {
  frmMain* w = start();
  settings().ProjectMultiSeam = 1;  // differs from the dialog's box, so the write shows
  dialogs.queueModal(test::Describe("t", std::nullopt, std::nullopt, test::DescClose::OK, true));
  w->mnuEditItem_Click(0);
  EXPECT_EQ(Project().TeskFormData.SetAsDefault, 1);
  EXPECT_EQ(settings().ProjectMultiSeam, 0);
  EXPECT_NE(readFile(settings().IniFileName).find("ProjectMultiSeam=0"), std::string::npos);
}

TEST_F(MainWindowTest, MetricChoiceStartsUntitledMetricProjectKeepingTheText) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("Metric mine", "d", 1));
  w->mnuEditItem_Click(0);
  const ProjectState& p = Project();
  EXPECT_EQ(Units().UnitSystem, 1);
  EXPECT_EQ(p.CurrentFileName, "Untitled");
  EXPECT_EQ(p.ProjTitle, "Metric mine");
  EXPECT_DOUBLE_EQ(p.VornaFormData.CoalStrength, 900 / 145.0377);
}

TEST_F(MainWindowTest, SaveAsksForNameThenWritesAndListsTheFile) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("A"));
  w->mnuEditItem_Click(0);

  // A cancelled save dialog writes nothing and keeps the name.
  w->mnuFileItem_Click(2);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].mode, FileDialogRequest::Mode::Save);
  EXPECT_EQ(Project().CurrentFileName, "Untitled");
  EXPECT_FALSE(Project().ProjectSaved);

  const fs::path file = projectPath("a.TKR");
  dialogs.queueFile(QString::fromStdString(file.string()));
  w->Toolbar1_ButtonClick(2);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(readFile(file).rfind("FRUV_101\r\n", 0), 0u);
  EXPECT_EQ(Project().CurrentFileName, file.string());
  EXPECT_TRUE(Project().ProjectSaved);
  EXPECT_EQ(w->windowTitle().toStdString(),
            "TESK: " + FormCaption("", file.string(), false).substr(2));
  EXPECT_TRUE(w->mnuFileArray[0]->isVisible());
  EXPECT_TRUE(w->mnuFileArray[1]->isVisible());
  EXPECT_EQ(w->mnuFileArray[1]->text().toStdString(), file.string());
  EXPECT_NE(readFile(settings().IniFileName).find("MaxLastFiles=1"), std::string::npos);
  EXPECT_TRUE(contains(test::HistoryLines(), "Saving: " + QuotedName(file.string())) ||
              History().DisplayHistoryWin == 0);

  // Save again writes to the same path without a dialog.
  w->mnuFileItem_Click(2);
  EXPECT_EQ(dialogs.fileRequests.size(), 2u);
}

TEST_F(MainWindowTest, FailedSaveKeepsTheProjectModifiedAndTheProgramRunning) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("A"));
  w->mnuEditItem_Click(0);
  std::ofstream(projectPath("not-a-folder")) << "x";
  const std::string target = (projectPath("not-a-folder") / "a.TKR").string();

  // Exit, Yes, a name that cannot be written: the error is shown (Cancel on its Retry box)
  // and the program keeps running with the project unsaved under its old name.
  port.queue({IdYes, IdCancel});
  dialogs.queueFile(QString::fromStdString(target));
  w->mnuFileItem_Click(15);
  EXPECT_FALSE(w->unloaded());
  EXPECT_NE(port.last().prompt.find("Error occurred: "), std::string::npos);
  EXPECT_EQ(Project().CurrentFileName, "Untitled");
  EXPECT_FALSE(Project().ProjectSaved);
  EXPECT_FALSE(w->mnuFileArray[1]->isVisible());
}

TEST_F(MainWindowTest, OpenWithEachAnswerOfTheSaveQuestion) {
  frmMain* w = start();
  const fs::path b = saveProjectAs(*w, "b.TKR", "Project B");
  const fs::path a = saveProjectAs(*w, "a.TKR", "Project A");
  ASSERT_TRUE(fs::exists(a) && fs::exists(b));
  settings().ShowInputScreenOnLoad = 0;

  auto modify = [&](const std::string& title) {
    dialogs.queueModal(test::Describe(title));
    w->mnuEditItem_Click(0);
    ASSERT_FALSE(Project().ProjectSaved);
  };

  // Cancel: the open project stays, modified, under its own name.
  modify("A edited");
  port.queue(IdCancel);
  dialogs.queueFile(QString::fromStdString(b.string()));
  w->mnuFileItem_Click(1);
  EXPECT_EQ(port.last().prompt, "Save changes to: " + QuotedName(a.string()) + "?");
  EXPECT_EQ(port.last().buttons, MbYesNoCancel + MbIconQuestion + MbDefaultButton2);
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Project().ProjTitle, "A edited");

  // No: the changes are dropped and B opens.
  port.queue(IdNo);
  dialogs.queueFile(QString::fromStdString(b.string()));
  w->mnuFileItem_Click(1);
  EXPECT_EQ(Project().CurrentFileName, b.string());
  EXPECT_EQ(Project().ProjTitle, "Project B");
  EXPECT_TRUE(Project().ProjectSaved);
  EXPECT_NE(readFile(a).find("Project A"), std::string::npos);

  // Yes: B is saved first, then A opens.
  modify("B edited");
  port.queue(IdYes);
  dialogs.queueFile(QString::fromStdString(a.string()));
  w->mnuFileItem_Click(1);
  EXPECT_NE(readFile(b).find("B edited"), std::string::npos);
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Project().ProjTitle, "Project A");

  // A cancelled open dialog changes nothing.
  w->mnuFileItem_Click(1);
  EXPECT_EQ(Project().CurrentFileName, a.string());
}

TEST_F(MainWindowTest, OpenShowsDescriptionWhenOptionIsOn) {
  frmMain* w = start();
  const fs::path a = saveProjectAs(*w, "a.TKR", "Project A");
  dialogs.modalShown.clear();
  dialogs.queueFile(QString::fromStdString(a.string()));
  dialogs.queueModal(test::CancelDialog());
  w->mnuFileItem_Click(1);
  EXPECT_EQ(dialogs.modalShown, std::vector<QString>{"frmTESKDesc"});
}

// A file refused or not readable at all, opened or imported, keeps the open project; the history
// names the file before whatever reading it gave.
TEST_F(MainWindowTest, RefusedFileKeepsTheOpenProject) {
  frmMain* w = start();
  History().DisplayHistoryWin = 1;
  const fs::path a = saveProjectAs(*w, "a.TKR", "Project A");
  const fs::path bad = projectPath("bad.TKR");
  std::ofstream(bad, std::ios::binary) << "TESK_102\r\n 0 \r\n";
  fs::create_directories(projectPath("folder.TKR"));
  const struct {
    int command;  // File menu item: 1 Open, 5 Import VORNA
    const char* file;
    const char* shown;   // in the message box
    const char* logged;  // in the history line after the file's name
  } cases[] = {
      {1, "bad.TKR", "Invalid TESK-RUV file format", "Invalid TESK-RUV file format"},
      {1, "missing.TKR", "Error occurred: ", "Error  53:File not found: "},
      {1, "folder.TKR", "Error occurred: ", "is not a regular file"},
      {5, "bad.TKR", "Invalid VORNA file format", "Invalid VORNA file format"},
      {5, "missing.VOR", "Error occurred: ", "Error  53:File not found: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + c.file);
    const fs::path file = projectPath(c.file);
    dialogs.queueFile(QString::fromStdString(file.string()));
    const size_t before = test::HistoryLines().size();
    w->mnuFileItem_Click(c.command);
    ASSERT_FALSE(port.boxes().empty());
    EXPECT_NE(port.last().prompt.find(c.shown), std::string::npos) << port.last().prompt;
    const std::vector<std::string> history = test::HistoryLines();
    ASSERT_GE(history.size(), before + 2);
    EXPECT_EQ(history[before], "Opening: " + QuotedName(file.string()));
    EXPECT_NE(history[before + 1].find(c.logged), std::string::npos) << history[before + 1];
    EXPECT_EQ(Project().CurrentFileName, a.string());
    EXPECT_EQ(Project().ProjTitle, "Project A");
  }
}

// A refused file whose name holds ESC sequences, a C1 control (CSI) and a right-to-left override:
// the box and the history pane show them escaped, so the name neither drives a terminal nor turns
// the text around it.
TEST_F(MainWindowTest, ARefusedNameIsShownEscapedInTheBoxAndTheHistoryPane) {
  frmMain* w = start();
  settings().DisplayHistoryWin = 1;
  History().DisplayHistoryWin = 1;
  w->ApplyMainSettings();
  const fs::path bad = projectPath(
      "bad\x1B[31mRED\x1B[0m\xC2\x9Bx\xE2\x80\xAE"
      "gpj.TKR");
  std::ofstream(bad, std::ios::binary) << "TESK_102\r\n 0 \r\n";
  dialogs.queueFile(QString::fromStdString(bad.string()));
  w->mnuFileItem_Click(1);
  ASSERT_FALSE(port.boxes().empty());
  const std::string shown =
      QuotedName(bad.string());  // "...bad\x1B[31mRED\x1B[0m\x9Bx\u202Egpj.TKR"
  const std::string pane = w->txtMain->toPlainText().toStdString();
  for (const std::string& text : {port.last().prompt, pane}) {
    EXPECT_NE(text.find(shown), std::string::npos) << text;
    for (const char* raw : {"\x1B", "\xC2\x9B", "\xE2\x80\xAE"})
      EXPECT_EQ(text.find(raw), std::string::npos) << text;
  }
}

TEST_F(MainWindowTest, RecentFilesReopenAndSurviveARestart) {
  frmMain* w = start();
  const fs::path a = saveProjectAs(*w, "a.TKR", "Project A");
  const fs::path b = saveProjectAs(*w, "b.TKR", "Project B");
  EXPECT_EQ(w->mnuFileArray[1]->text().toStdString(), b.string());
  EXPECT_EQ(w->mnuFileArray[2]->text().toStdString(), a.string());

  settings().ShowInputScreenOnLoad = 0;
  w->mnuFileArray[2]->trigger();
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Project().ProjTitle, "Project A");
  EXPECT_EQ(w->mnuFileArray[1]->text().toStdString(), a.string());

  // The list is written at exit and shown at the next start.
  w = restart();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->mnuFileArray[1]->isVisible());
  EXPECT_EQ(w->mnuFileArray[1]->text().toStdString(), a.string());
  EXPECT_EQ(w->mnuFileArray[2]->text().toStdString(), b.string());
}

TEST_F(MainWindowTest, LastFileReopensAtStartWhenOptionIsOn) {
  frmMain* w = start();
  const fs::path a = saveProjectAs(*w, "a.TKR", "Project A");
  settings().LoadLastInputFile = 1;
  settings().ShowInputScreenOnLoad = 0;
  SaveDefaultSettings(AllSections);
  w = restart();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Project().ProjTitle, "Project A");
}

TEST_F(MainWindowTest, ExitWithEachAnswerOfTheSaveQuestion) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("unsaved"));
  w->mnuEditItem_Click(0);

  // Cancel keeps the program running.
  port.queue(IdCancel);
  w->mnuFileItem_Click(15);
  EXPECT_EQ(port.last().prompt, "Save changes to: Untitled?");
  EXPECT_EQ(port.last().title, "TESK - RUV");
  EXPECT_FALSE(w->unloaded());
  EXPECT_TRUE(w->isVisible());

  // Yes on an untitled project, then Cancel in the save dialog: still running.
  port.queue(IdYes);
  w->mnuFileItem_Click(15);
  EXPECT_FALSE(w->unloaded());
  EXPECT_EQ(dialogs.fileRequests.back().mode, FileDialogRequest::Mode::Save);

  // Yes with a name: saved, listed, closed.
  const fs::path file = projectPath("exit.TKR");
  port.queue(IdYes);
  dialogs.queueFile(QString::fromStdString(file.string()));
  w->mnuFileItem_Click(15);
  EXPECT_TRUE(w->unloaded());
  EXPECT_NE(readFile(file).find("unsaved"), std::string::npos);
  EXPECT_NE(readFile(settings().IniFileName).find("LastFileLong1=" + file.string()),
            std::string::npos);
}

TEST_F(MainWindowTest, ExitAnsweredNoClosesWithoutSaving) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("dropped"));
  w->mnuEditItem_Click(0);
  port.queue(IdNo);
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(w->unloaded());
  EXPECT_EQ(dialogs.fileRequests.size(), 0u);
}

TEST_F(MainWindowTest, NewAsksAboutUnsavedChanges) {
  frmMain* w = start();
  dialogs.queueModal(test::Describe("keep me"));
  w->mnuEditItem_Click(0);

  // As before Open: No is the default, so Enter keeps the file as it is.
  port.queue(IdCancel);
  w->mnuFileItem_Click(0);
  EXPECT_EQ(port.last().prompt, "Save changes to: Untitled?");
  EXPECT_EQ(port.last().buttons, MbYesNoCancel + MbIconQuestion + MbDefaultButton2);
  EXPECT_EQ(Project().ProjTitle, "keep me");

  port.queue(IdNo);
  dialogs.queueModal(test::CancelDialog());  // the description dialog after New
  w->mnuFileItem_Click(0);
  EXPECT_EQ(Project().ProjTitle, "");
  EXPECT_TRUE(Project().ProjectEmpty);
  EXPECT_EQ(w->windowTitle(), "TESK: Untitled");
  EXPECT_EQ(dialogs.modalShown.back(), "frmTESKDesc");
}

TEST_F(MainWindowTest, CommandLineProjectOpensAfterStart) {
  frmMain* w = start();
  const fs::path a = saveProjectAs(*w, "my project.TKR", "From the command line");
  settings().ShowInputScreenOnLoad = 0;
  SaveDefaultSettings(AllSections);
  // As a shell passes a quoted path split in two, with quotes left in.
  w = restart({"\"" + home.path().string() + "/my", "project.TKR\""});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Project().ProjTitle, "From the command line");
  EXPECT_EQ(w->windowTitle().toStdString(),
            "TESK: " + FormCaption("", a.string(), false).substr(2));
}

TEST_F(MainWindowTest, CommandLineNameThatIsNotUtf8Opens) {
  frmMain* w = start();
  const fs::path saved = saveProjectAs(*w, "plain.TKR", "Named in Latin-1");
  settings().ShowInputScreenOnLoad = 0;
  SaveDefaultSettings(AllSections);
  // "café.TKR" in Latin-1, as an older system or an unpacked archive leaves a name.
  std::string latin1 = projectPath("caf\xE9.TKR").string();
  fs::copy_file(saved, latin1);
  std::string program = "tesk-ruv";
  char* argv[] = {program.data(), latin1.data(), nullptr};
  w = restart(NativeArguments(2, argv));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Project().CurrentFileName, latin1);
  EXPECT_EQ(Project().ProjTitle, "Named in Latin-1");

  // The recent-file entry keeps the name's own bytes: the next run reopens it from the list.
  w = restart();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(settings().LastFileLong[0], latin1);
  w->mnuFileArray_Click(1);
  EXPECT_EQ(Project().CurrentFileName, latin1);
  EXPECT_EQ(Project().ProjTitle, "Named in Latin-1");
  EXPECT_TRUE(port.boxes().empty()) << port.last().prompt;
}

// A name that exists as given opens as it is, its double quotes included, whether it comes as one
// argument or split at its blanks.
TEST_F(MainWindowTest, CommandLineNameWithQuotesOpensAsItIs) {
  frmMain* w = start();
  const fs::path saved = saveProjectAs(*w, "plain.TKR", "Quoted");
  settings().ShowInputScreenOnLoad = 0;
  SaveDefaultSettings(AllSections);
  const fs::path quoted = projectPath("my \"best\" one.TKR");
  fs::copy_file(saved, quoted);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{quoted.string()},
        std::vector<std::string>{(home.path() / "my").string(), "\"best\"", "one.TKR"}}) {
    SCOPED_TRACE(args.size());
    w = restart(args);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Project().CurrentFileName, quoted.string());
    EXPECT_EQ(Project().ProjTitle, "Quoted");
  }
  w = restart();
  w->mnuFileArray_Click(1);
  EXPECT_EQ(Project().CurrentFileName, quoted.string());
  EXPECT_EQ(Project().ProjTitle, "Quoted");
}

// A pipe, a device or a folder named like a project is refused as what it is, and nothing waits.
TEST_F(MainWindowTest, APipeDeviceOrFolderIsNotARegularFile) {
  const fs::path pipe = projectPath("pipe.TKR"), folder = projectPath("folder.TKR");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(folder);
  for (const fs::path& odd : {pipe, folder, fs::path("/dev/null")}) {
    SCOPED_TRACE(odd);
    frmMain* w = restart({odd.string()});
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(port.boxes().empty());
    EXPECT_EQ(port.last().prompt, "Error occurred: " + QuotedName(odd.string()) +
                                      " is not a regular file (75). Procedure Terminated");
    EXPECT_EQ(Project().CurrentFileName, "Untitled");
  }
}

// A project named with a control character (a line break, any other byte below 0x20, or 0x7F)
// opens, but stays out of the recent-file list: the settings file would hold it with a blank in its
// place, the name of another project, or could not be read back at all.
TEST_F(MainWindowTest, ANameWithAControlCharacterOpensButStaysOutOfTheRecentList) {
  frmMain* w = start();
  const fs::path other = saveProjectAs(*w, "nl name.TKR", "Another project");
  const fs::path saved = saveProjectAs(*w, "plain.TKR", "Named with a control character");
  settings().ShowInputScreenOnLoad = 0;
  SaveDefaultSettings(AllSections);
  for (const char* name :
       {"nl\nname.TKR", "cr\rname.TKR", "nl\x01name.TKR", "nl\tname.TKR", "nl\x7Fname.TKR"}) {
    SCOPED_TRACE(name);
    const fs::path named = projectPath(name);
    fs::copy_file(saved, named);
    w = restart({named.string()});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Project().CurrentFileName, named.string());
    EXPECT_EQ(Project().ProjTitle, "Named with a control character");
    EXPECT_EQ(w->mnuFileArray[1]->text().toStdString(), saved.string());
    EXPECT_EQ(w->mnuFileArray[2]->text().toStdString(), other.string());
    // Written at exit and read at the next start: the list is as it was.
    w = restart();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(settings().LastFileLong[0], saved.string());
    EXPECT_EQ(settings().LastFileLong[1], other.string());
    EXPECT_EQ(settings().MaxLastFiles, 2);
    EXPECT_FALSE(fs::exists(settings().IniFileName.string() + ".unreadable"));
    // The other project once: its name and its path.
    const std::string ini = readFile(settings().IniFileName);
    int listed = 0;
    for (std::size_t at = ini.find("nl name.TKR"); at != std::string::npos;
         at = ini.find("nl name.TKR", at + 1))
      ++listed;
    EXPECT_EQ(listed, 2) << ini;
  }
}

// With metric units, history font size 13, four recent files and the disclaimer off, a project
// named "ctl<0x01>x.TKR" is opened from the command line and the program ended: at the next start
// the settings file reads as it was, with every one of the user's values.
TEST_F(MainWindowTest, AControlByteInANameLeavesTheUsersSettingsInPlace) {
  frmMain* w = start();
  std::vector<std::string> recent;
  for (const char* name : {"d.TKR", "c.TKR", "b.TKR", "a.TKR"})
    recent.insert(recent.begin(), saveProjectAs(*w, name, name).string());
  fs::copy_file(recent.front(), projectPath("ctl\x01x.TKR"));
  settings().DefaultUnits = 1;
  settings().DisplayFontSize = 13;
  settings().ShowDisclaim = 0;
  SaveDefaultSettings(AllSections);
  const auto startAgain = [&](std::vector<std::string> args) {
    started.window->close();
    started.window.reset();
    resetProcessState();
    dialogs.modalShown.clear();
    started = Main(std::move(args), dialogs);  // the description dialog, if shown, is closed
    return started.window.get();
  };
  ASSERT_NE(startAgain({projectPath("ctl\x01x.TKR").string()}), nullptr);
  EXPECT_EQ(Project().CurrentFileName, projectPath("ctl\x01x.TKR").string());
  ASSERT_NE(startAgain({}), nullptr);
  for (const std::string& prompt : port.prompts())
    EXPECT_EQ(prompt.find("could not be read"), std::string::npos) << prompt;
  EXPECT_FALSE(fs::exists(settings().IniFileName.string() + ".unreadable"));
  EXPECT_EQ(
      std::count(dialogs.modalShown.begin(), dialogs.modalShown.end(), QString("frmDisclaimer")),
      0);
  EXPECT_EQ(settings().DefaultUnits, 1);
  EXPECT_EQ(settings().DisplayFontSize, 13.0f);
  EXPECT_EQ(settings().ShowDisclaim, 0);
  EXPECT_EQ(settings().MaxLastFiles, 4);
  EXPECT_EQ(
      std::vector<std::string>(settings().LastFileLong.begin(), settings().LastFileLong.end()),
      recent);
}

// A project file whose second line is a number of 1,000,000 digits is refused with a message that
// quotes the number's start and length: the real box is laid out and closed, and the history pane
// gets the same short line.
TEST_F(MainWindowTest, AHugeItemIsRefusedWithAShortMessage) {
  frmMain* w = start();
  History().DisplayHistoryWin = 1;
  const fs::path file = projectPath("digits.TKR");
  std::ofstream(file, std::ios::binary) << "FRUV_101\r\n" + std::string(1000000, '7') + "\r\n";
  const std::string quoted = "\"" + std::string(60, '7') + "...\" (1000000 characters)";
  test::ClosingMessageBoxes boxes(w);
  dialogs.queueFile(QString::fromStdString(file.string()));
  w->mnuFileItem_Click(1);
  ASSERT_EQ(boxes.opened().size(), 1u);
  const std::string shown = boxes.opened()[0].text;
  EXPECT_NE(shown.find("line 2: the number " + quoted + " is out of range"), std::string::npos)
      << shown;
  EXPECT_LT(shown.size(), 400u);
  const std::string pane = w->txtMain->toPlainText().toStdString();
  EXPECT_NE(pane.find(quoted), std::string::npos);
  EXPECT_LT(pane.size(), 4096u);
  EXPECT_EQ(Project().CurrentFileName, "Untitled");
}

TEST_F(MainWindowTest, RelativeCommandLinePathMeansTheCallersFolder) {
  frmMain* w = start();
  const fs::path a = saveProjectAs(*w, "rel.TKR", "Relative");
  settings().ShowInputScreenOnLoad = 0;
  SaveDefaultSettings(AllSections);
  fs::current_path(home.path());
  w = restart({"rel.TKR"});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Project().CurrentFileName, a.string());
  EXPECT_EQ(Project().ProjTitle, "Relative");
}

TEST_F(MainWindowTest, MissingCommandLineFileLeavesNewProject) {
  frmMain* w = start({projectPath("nowhere.TKR").string()});
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(port.boxes().empty());
  EXPECT_NE(port.last().prompt.find("Error occurred: "), std::string::npos);
  EXPECT_EQ(Project().CurrentFileName, "Untitled");
  EXPECT_TRUE(Project().ProjectEmpty);
}

TEST_F(MainWindowTest, PrintAsksAboutAnEmptyProjectThenPrintsTheInputReport) {
  frmMain* w = start();
  test::PrintRecord record;
  SetPrintTargetFactory([&] { return std::make_unique<test::RecordingPrintTarget>(record); });
  EXPECT_TRUE(w->ToolbarButton[3]->isEnabled());

  port.queue(IdNo);
  w->Toolbar1_ButtonClick(3);  // "Print Data File" prints
  EXPECT_EQ(port.last().prompt, "Current file is empty. Continue?");
  EXPECT_EQ(record.pages, 0);

  port.queue(IdYes);
  w->mnuFileItem_Click(10);
  EXPECT_TRUE(record.finished);
  EXPECT_FALSE(Project().OutBuf(0).empty());
  EXPECT_GT(record.texts.size(), 2u);
  ResetPrinting();
}

TEST_F(MainWindowTest, EnterOnTheEmptyPrintQuestionPrintsNothing) {
  frmMain* w = start();
  test::PrintRecord record;
  SetPrintTargetFactory([&] { return std::make_unique<test::RecordingPrintTarget>(record); });
  QtMessagePort boxes(w);
  SetMessagePort(&boxes);
  QString question;
  std::function<void()> pressEnter = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(0, pressEnter);
      return;
    }
    question = box->text();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  };
  QTimer::singleShot(0, pressEnter);
  w->Toolbar1_ButtonClick(3);
  SetMessagePort(&port);
  EXPECT_EQ(question, "Current file is empty. Continue?");
  EXPECT_EQ(record.pages, 0);
  EXPECT_FALSE(record.finished);
  ResetPrinting();
}

TEST_F(MainWindowTest, HelpItemsReportMissingFilesAndShowAbout) {
  frmMain* w = start();
  History().DisplayHistoryWin = 1;
  w->mnuHelpItem_Click(2);
  EXPECT_EQ(port.last().prompt, "Help file (TESK-RUV.PDF) not available");
  EXPECT_EQ(port.last().title, "TESK - Laminated Overburden");
  w->mnuHelpItem_Click(0);
  EXPECT_EQ(port.last().prompt, "Help file (TESK-RUV.CHM) not available");
  ASSERT_FALSE(test::HistoryLines().empty());
  const std::string contentsLine = test::HistoryLines().back();
  EXPECT_EQ(contentsLine, "Message: Help file (TESK-RUV.CHM) not available");
  // F1 does the same, wherever the focus is; a press with a modifier is not F1.
  for (QWidget* target : {static_cast<QWidget*>(w), static_cast<QWidget*>(w->txtMain)}) {
    const size_t before = port.boxes().size();
    QTest::keyClick(target, Qt::Key_F1);
    ASSERT_EQ(port.boxes().size(), before + 1) << target->objectName().toStdString();
    EXPECT_EQ(port.last().prompt, "Help file (TESK-RUV.CHM) not available");
    EXPECT_EQ(test::HistoryLines().back(), contentsLine);
  }
  const size_t before = port.boxes().size();
  QTest::keyClick(w, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(port.boxes().size(), before);
  w->mnuHelpItem_Click(4);
  EXPECT_EQ(port.last().prompt, "Option not active yet");
  EXPECT_TRUE(desktop.opened.empty());

  // A manual in the program's data folder opens with the desktop; a failed start says so.
  const fs::path manual = fs::path(Folders().AppDataPath) / "TESK-RUV.PDF";
  std::ofstream(manual) << "%PDF-1.4\n";
  w->mnuHelpItem_Click(2);
  desktop.openSucceeds = false;
  const size_t boxesBefore = port.boxes().size();
  w->mnuHelpItem_Click(2);
  fs::remove(manual);
  ASSERT_EQ(desktop.opened.size(), 2u);
  EXPECT_EQ(desktop.opened[0], manual.string());
  ASSERT_EQ(port.boxes().size(), boxesBefore + 1);
  EXPECT_EQ(port.last().prompt, "Operation Failed");

  const size_t historyBefore = History().Text.size();
  w->mnuHelpItem_Click(12);
  EXPECT_EQ(port.last().title, "About the TESK-RUV Program");
  EXPECT_EQ(port.last().buttons, MbOk + MbIconInformation);
  EXPECT_EQ(port.last().prompt.rfind("TESK-RUV\r\n\r\nVersion: ", 0), 0u);
  EXPECT_EQ(History().Text.size(), historyBefore) << "the About box is not logged";
}

TEST_F(MainWindowTest, DisclaimerRefusedFromHelpAsksYesOrNoAndAlwaysEnds) {
  // Refusing the terms ends the program; a modified project is saved or knowingly dropped, and a
  // save that did not happen (its dialog cancelled) asks again.
  const struct {
    const char* name;
    std::vector<int> answers;
    std::vector<bool> saveDialogs;  // true: a file is chosen, false: the dialog is cancelled
    size_t questions;
    bool saved;
  } cases[] = {
      {"no", {IdNo}, {}, 1, false},
      {"yes", {IdYes}, {true}, 1, true},
      {"yes, cancel, no", {IdYes, IdNo}, {false}, 2, false},
      {"yes, cancel, yes", {IdYes, IdYes}, {false, true}, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = projectPath("refused.TKR");
    fs::remove(file);
    frmMain* w = restart();
    bool ended = false;
    QObject::connect(w, &frmMain::programEnded, [&] { ended = true; });
    dialogs.queueModal(test::Describe("unsaved"));
    w->mnuEditItem_Click(0);
    const size_t before = port.boxes().size();
    dialogs.queueModal(test::RefuseDisclaimer());
    for (int a : c.answers) port.queue(a);
    for (bool chosen : c.saveDialogs)
      chosen ? dialogs.queueFile(QString::fromStdString(file.string()))
             : dialogs.queueCancelledFile();
    w->mnuHelpItem_Click(8);
    ASSERT_EQ(port.boxes().size() - before, c.questions);
    EXPECT_EQ(port.last().prompt, "Save changes to: Untitled?");
    EXPECT_EQ(port.last().buttons, MbYesNo + MbIconQuestion);
    EXPECT_EQ(fs::exists(file), c.saved);
    EXPECT_TRUE(w->unloaded());
    EXPECT_TRUE(ended);
  }
}

TEST_F(MainWindowTest, HistoryPaneMirrorsTheLogAndCanBeClearedHiddenAndCopied) {
  frmMain* w = start();
  settings().DisplayHistoryWin = 1;
  History().DisplayHistoryWin = 1;
  w->ApplyMainSettings();
  AddHistory("first line");
  EXPECT_TRUE(w->txtMain->toPlainText().trimmed().endsWith("first line"));

  w->mnuUtilItem_Click(8);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), History().Text);

  w->mnuUtilItem_Click(7);
  EXPECT_TRUE(w->txtMain->isHidden());
  EXPECT_EQ(w->mnuUtilItem[7]->text(), "Restore History &Window");
  EXPECT_FALSE(w->mnuUtilItem[8]->isEnabled());
  w->mnuUtilItem_Click(7);
  EXPECT_FALSE(w->txtMain->isHidden());
  EXPECT_EQ(w->mnuUtilItem[7]->text(), "Close History &Window");

  const int counter = History().HistoryCounter;
  w->mnuUtilItem_Click(6);
  EXPECT_TRUE(w->txtMain->toPlainText().isEmpty());
  AddHistory("after clearing");
  EXPECT_EQ(History().HistoryCounter, counter + 1);
}

TEST_F(MainWindowTest, NextFormAndPrevFormHandOverThroughTheMainWindow) {
  frmMain* w = start();
  QPointer<QWidget> form;
  int opened = 0;
  w->setInputFormOpener(1, [&](frmMain&) {
    ++opened;
    form = new QWidget;
    form->setObjectName("frmVORNAParm");
    return form.data();
  });
  EXPECT_TRUE(w->mnuEditItem[1]->isEnabled());
  EXPECT_FALSE(w->mnuEditItem[2]->isEnabled());

  // "Next Form": the development form opens once the description dialog has closed.
  dialogs.queueModal(test::Describe("t", std::nullopt, std::nullopt, test::DescClose::NextForm));
  w->mnuEditItem_Click(0);
  EXPECT_TRUE(Project().PendingParmForm);
  QApplication::processEvents();
  ASSERT_EQ(opened, 1);
  EXPECT_FALSE(Project().PendingParmForm);
  EXPECT_EQ(Project().InputFormCaller, "frmMain");
  EXPECT_FALSE(w->isEnabled());
  // The window manager cannot close the main window behind the form.
  EXPECT_FALSE(w->close());
  EXPECT_FALSE(w->unloaded());

  // "Prev Form": the form closes, the main window comes back and opens the description.
  Project().PendingDescForm = true;
  dialogs.modalShown.clear();
  dialogs.queueModal(test::CancelDialog());
  form->close();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(w->isEnabled());
  EXPECT_FALSE(Project().PendingDescForm);
  EXPECT_EQ(dialogs.modalShown, std::vector<QString>{"frmTESKDesc"});
}

// The table starts on the defaults; the dialog opens modal over the main window, picks through
// the program's colour dialog and stores on OK, until the next start.
TEST_F(MainWindowTest, GridColorsRecolourUntilTheNextStart) {
  frmMain* w = start();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GridColorTable()(1).Back, RGBColor(255, 0, 0));
  QAction* item = w->mnuUtilItem[2];
  EXPECT_EQ(item->text(), "Grid Colors...");
  ASSERT_TRUE(item->isEnabled());
  dialogs.queueColor(QColor(0, 0, 128));
  dialogs.queueModal([w](QDialog& d) {
    auto* colors = qobject_cast<frmGridColors*>(&d);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->parentWidget(), w);
    colors->vsFlexArray1->setCurrentCell(0, 0);
    colors->PickGridColor();
    colors->Command2->click();
  });
  item->trigger();
  EXPECT_EQ(dialogs.modalShown.back(), "frmGridColors");
  EXPECT_EQ(GridColorTable()(1).Back, RGBColor(0, 0, 128));

  w = restart();
  EXPECT_EQ(GridColorTable()(1).Back, RGBColor(255, 0, 0));
}

// After a multiple-seam run through the solver library of this build, started with Results on
// the fixture's parameter form, the results window opens the chart ("plot.bmp" at the client
// size), the grid and the solver output window; Grid Colors recolours "A" and the next View Grid
// shows it.
TEST_F(MainWindowTest, MultipleSeamResultWindowsAfterARealRun) {
  frmMain* w = start();
  settings().ShowInputScreenOnLoad = 0;
  settings().Ruv2DViewOutput = 1;
  settings().iOptDir = 3;
  const fs::path work = home.path() / "work";
  fs::create_directories(work);
  Folders().SharedTempPath = work.string() + "/";
  const fs::path data = fs::path(TESK_TEST_DATA).parent_path().parent_path() / "multiseam" / "data";
  QColor newA(0, 160, 0);
  for (const char* name : {"dev_multiseam.tkr", "dev_multiseam_metric.tkr",
                           "longwall_multiseam.tkr", "longwall_multiseam_metric.tkr"}) {
    SCOPED_TRACE(name);
    SetGridColorDefaults();
    const fs::path project = home.path() / name;
    fs::copy_file(data / name, project, fs::copy_options::overwrite_existing);
    dialogs.queueFile(QString::fromStdString(project.string()));
    w->mnuFileItem_Click(1);
    ASSERT_EQ(Project().CurrentFileName, project.string());
    const bool development = Project().TeskFormData.Method == 0;

    // Input > the project's form, Results; the form stays open behind the results window.
    QPointer<QWidget> form;
    const auto openResults = [&]() -> frmResTxtPlt* {
      w->mnuEditItem_Click(development ? 1 : 2);
      for (QWidget* top : QApplication::topLevelWidgets())
        if ((qobject_cast<frmVORNAParm*>(top) || qobject_cast<frmFENUParm*>(top)) &&
            top->isVisible())
          form = top;
      if (form.isNull()) return nullptr;
      auto* vorna = qobject_cast<frmVORNAParm*>(form.data());
      (vorna ? vorna->controls() : qobject_cast<frmFENUParm*>(form.data())->controls())
          .get<QPushButton>("cmdResults")
          ->click();
      return ResultsForm().data();
    };
    const auto closeResultsAndForm = [&](frmResTxtPlt* results) {
      results->cmdOK_Click();
      form->close();
      if (form->isVisible()) {  // it asked whether to discard changes: Yes
        port.queue(IdYes);
        form->close();
      }
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(form.isNull());
      EXPECT_TRUE(w->isEnabled());
    };
    const auto click = [](QWidget* window, const char* button) {
      auto* b = window->findChild<QPushButton*>(button);
      ASSERT_NE(b, nullptr) << button;
      ASSERT_TRUE(b->isEnabled()) << button;
      b->click();
    };
    frmResTxtPlt* results = openResults();
    ASSERT_NE(results, nullptr);

    click(results, "cmdViewRes");
    auto* chart = results->findChild<frmPlotCrit*>();
    ASSERT_NE(chart, nullptr);
    const QPointer<QWidget> chartWindow(chart);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->x(), results->x());
    ASSERT_TRUE(chart->mnuSave_Click());
    const QImage saved(QString::fromStdString(Folders().UserDataPath + "plot.bmp"), "BMP");
    EXPECT_EQ(saved.size(), chart->centralWidget()->size());

    const int n = Laminated().Grid.NumElements;
    dialogs.queueModal([n](QDialog& d) {
      auto* grid = qobject_cast<frmGrid*>(&d);
      ASSERT_NE(grid, nullptr);
      EXPECT_EQ(grid->model()->columnCount(), n);
      EXPECT_TRUE(grid->marker().Shown);
    });
    click(results, "cmdViewGrid");
    EXPECT_EQ(dialogs.modalShown.back(), "frmGrid");

    desktop.started.clear();
    dialogs.queueModal([](QDialog& d) {
      auto* out = qobject_cast<frmRuv2DOut*>(&d);
      ASSERT_NE(out, nullptr);
      out->cmdResults->click();
    });
    click(results, "cmdRuv2DRes");
    ASSERT_EQ(desktop.started.size(), 1u);
    EXPECT_EQ(desktop.started[0].arguments.size(), 1u);
    EXPECT_TRUE(fs::exists(desktop.started[0].arguments.back()));

    closeResultsAndForm(results);
    EXPECT_FALSE(isOpen(chartWindow));

    // Grid Colors recolours "A"; the next View Grid shows it.
    newA = QColor(0, newA.green() + 20, 0);
    dialogs.queueColor(newA);
    dialogs.queueModal([](QDialog& d) {
      auto* colors = qobject_cast<frmGridColors*>(&d);
      ASSERT_NE(colors, nullptr);
      colors->vsFlexArray1->setCurrentCell(0, 0);
      colors->PickGridColor();
      colors->Command2->click();
    });
    w->mnuUtilItem[2]->trigger();
    results = openResults();
    ASSERT_NE(results, nullptr);
    dialogs.queueModal([newA](QDialog& d) {
      auto* grid = qobject_cast<frmGrid*>(&d);
      ASSERT_NE(grid, nullptr);
      const LaminatedState& lam = Laminated();
      const int seam = lam.Codes.row(1).find('A') != std::string::npos ? 1 : 2;
      const int column = static_cast<int>(lam.Codes.row(seam).find('A'));
      EXPECT_EQ(grid->model()->background(seam == 1 ? 10 : 19, column), newA);
    });
    click(results, "cmdViewGrid");
    closeResultsAndForm(results);
  }
}

// Pictures of the window and its menus for a look at the layout (nothing cut off, nothing
// overlapping).
TESK_SNAPSHOTS(MainWindowTest) {
  const QString dir = test::PictureFolder();
  frmMain* w = start();
  settings().DisplayHistoryWin = 1;
  History().DisplayHistoryWin = 1;
  w->ApplyMainSettings();
  const fs::path a = saveProjectAs(*w, "a.TKR", "Project A");
  AddHistory("Opening: " + QuotedName(a.string()));
  QApplication::processEvents();
  w->grab().save(dir + "/frmMain.png");
  for (QMenu* menu : {w->mnuFile, w->mnuEdit, w->mnuUtil, w->mnuHelp}) {
    menu->adjustSize();
    menu->grab().save(dir + "/" + menu->objectName() + ".png");
  }
}

// Input > Room and Pillar Parameters opens the development form over the opened project with the
// main window disabled; Results runs what the form holds and shows page 1 with the form disabled;
// OK stores an edit and logs it, Cancel logs no change; either way the main window comes back.
TEST_F(MainWindowTest, DevelopmentFormRunsAndStoresFromTheMainWindow) {
  frmMain* w = start();
  settings().ShowInputScreenOnLoad = 0;
  History().DisplayHistoryWin = 1;
  const fs::path data = fs::path(TESK_TEST_DATA).parent_path().parent_path() / "analysis" / "data";
  const fs::path project = home.path() / "dev_retreat_two_gobs.tkr";
  fs::copy_file(data / "dev_retreat_two_gobs.tkr", project);
  dialogs.queueFile(QString::fromStdString(project.string()));
  w->mnuFileItem_Click(1);
  ASSERT_TRUE(w->mnuEditItem[1]->isEnabled());
  EXPECT_TRUE(w->ToolbarButton[5]->isEnabled());

  const auto openForm = [&]() -> frmVORNAParm* {
    w->mnuEditItem_Click(1);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<frmVORNAParm*>(top); form && form->isVisible()) return form;
    return nullptr;
  };
  const auto historyHas = [](const std::string& text) {
    const auto lines = test::HistoryLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  const auto closed = [&](QPointer<frmVORNAParm>& form) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull() && w->isEnabled();
  };

  QPointer<frmVORNAParm> form = openForm();
  ASSERT_FALSE(form.isNull());
  EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(form->windowTitle(), "Input Development / Room-and-Pillar Parameters");

  form->controls().get<QPushButton>("cmdResults")->click();
  QPointer<frmResTxtPlt> results = ResultsForm();
  ASSERT_FALSE(results.isNull());
  EXPECT_FALSE(form->isEnabled());
  EXPECT_EQ(results->CurrentPage(), 1);
  const std::string page1 = Project().OutBuf(1);
  ASSERT_FALSE(page1.empty());
  EXPECT_EQ(results->reportBox()->toPlainText(),
            QString::fromStdString(page1).replace("\r\n", "\n"));

  results->cmdOK_Click();
  EXPECT_TRUE(form->isEnabled());
  QLineEdit* depth = form->controls().box("txtDepthCover");
  const double newDepth = depth->text().toDouble() + 10;
  depth->setText(QString::number(newDepth));
  form->controls().get<QPushButton>("cmdOK")->click();
  ASSERT_TRUE(closed(form));
  EXPECT_TRUE(historyHas("Project Parameters Modified"));
  EXPECT_DOUBLE_EQ(Project().VornaFormData.DepthCover, newDepth);
  EXPECT_FALSE(Project().ProjectSaved);

  form = openForm();
  ASSERT_FALSE(form.isNull());
  const size_t boxes = port.boxes().size();
  form->controls().get<QPushButton>("cmdCancel")->click();
  ASSERT_TRUE(closed(form));
  EXPECT_EQ(port.boxes().size(), boxes);  // nothing changed: no discard question
  EXPECT_TRUE(historyHas("Project Parameters Not Modified"));
}

}  // namespace
}  // namespace tesk
