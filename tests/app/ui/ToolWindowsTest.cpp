// The Utilities and Help tool windows driven through the real program under an empty temporary
// HOME: settings and options reach the file and the next start, the options dialog stacks over
// the main window, and the reference documents reach the desktop.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "project/ProjectState.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "tools/DocTables.h"
#include "tools/ui/frmExamples.h"
#include "tools/ui/frmPath.h"
#include "tools/ui/frmResource.h"
#include "tools/ui/frmSet.h"
#include "tools/ui/frmTESKOpts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Opened as binary so that the CR of each line end survives, which both the settings edit and the
// file comparison below rely on.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The keys of one section of the settings file, as written.
std::vector<std::string> SectionLines(const fs::path& ini, const std::string& section) {
  // Reads the file itself and not the settings in memory, and keeps the order of the lines, so
  // callers can check a key by its position.
  std::istringstream in(ReadAll(ini));
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // getline removes only the newline, so the CR is taken off here to let lines compare with
    // plain text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Each section header decides anew: "[Settings]" turns collecting on for the section
    // "Settings", and the next header with another name turns it off.
    if (!line.empty() && line.front() == '[')
      inside = line == "[" + section + "]";
    else if (inside && !line.empty())
      lines.push_back(line);
  }
  return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Looks among the top-level windows because the options dialog does not go through the queued
// modal actions. Only a visible one counts, as a closed dialog can exist until its deferred delete
// is sent.
frmTESKOpts* OpenOptions() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* options = qobject_cast<frmTESKOpts*>(w); options && options->isVisible())
      return options;
  return nullptr;
}

// Starts, stops and restarts the program within one temporary home. The global state is cleared
// between runs while the home stays, so what a later run knows has to come from the files.
class ToolWindows : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    // The window is closed before the reset, while the project and settings it works with are
    // still in place.
    stop();
    reset();
  }
  static void reset() {
    Project().reset();
    ResetSettings();
    Units().reset();
    Folders().reset();
  }
  // The first start's disclaimer is accepted for good.
  frmMain* start(bool first = true) {
    // Only a first start is asked; the ticked box is remembered, so a restart queues no answer
    // that would be left over.
    if (first) dialogs.queueModal(test::AcceptDisclaimer(true));
    started = Main({}, dialogs);
    return started.window.get();
  }
  // Can be called again after the window is gone; then no answer is queued.
  void stop() {
    if (started.window && !started.window->unloaded()) {
      port.queue(IdNo);
      started.window->close();
    }
    started.window.reset();
  }
  frmMain* restart() {
    // The order is needed: the old window closes on its own state, then memory is cleared, then
    // the new start reads the settings file.
    stop();
    reset();
    return start(false);
  }

  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  test::RecordingDesktop desktop;
  StartupResult started;
};

// Follows settings from a file edited by hand through the dialog, back to the file, and into a
// restarted program, a new project and the file dialog.
TEST_F(ToolWindows, SettingsReachTheFileTheWindowAndTheNextStart) {
  frmMain* w = start();
  ASSERT_TRUE(w);
  // Keys the dialog does not show stay as the file has them.
  stop();
  // Taken as a copy, so the path stays usable when the restart resets the settings.
  const fs::path ini = settings().IniFileName;
  std::string text = ReadAll(ini);
  for (auto [key, value] :
       {std::pair{"UpdatePublicKey=", "TESTKEY"}, std::pair{"DisplayHistoryWin=", "1"}}) {
    // Replaces what stands between "key=" and the CR, whatever its length: "UpdatePublicKey="
    // followed by CR becomes "UpdatePublicKey=TESTKEY" followed by CR. The key must already be in
    // the file.
    const size_t at = text.find(key) + std::string(key).size();
    text.replace(at, text.find('\r', at) - at, value);
  }
  std::ofstream(ini, std::ios::binary) << text;
  w = restart();
  ASSERT_EQ(settings().UpdatePublicKey, "TESTKEY");
  EXPECT_TRUE(w->mnuUtilItem[0]->isEnabled());
  EXPECT_FALSE(w->txtMain->isHidden());

  const fs::path folder = home.path() / "projects";
  fs::create_directories(folder);
  // The actions are queued in the order the dialogs open: first the settings dialog, then the
  // folder picker that its cmdSetPath button opens while this action is still running.
  dialogs.queueModal([](QDialog& d) {
    auto& set = dynamic_cast<frmSet&>(d);
    set.controls().group("optUnits")[1]->click();
    QLineEdit* ext = set.controls().box("Text1");
    ext->setFocus();
    ext->selectAll();
    // Sent as single key presses and not with setText, so that the box's key handling takes part;
    // "tk1" arrives as "TK1".
    for (QChar c : QString("tk1")) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, c);
      QApplication::sendEvent(ext, &key);
    }
    EXPECT_EQ(ext->text(), "TK1");
    set.controls().get<QPushButton>("cmdSetPath")->click();
    // The history window was switched on in the file above, so this is a real change that the menu
    // action must apply to the main window.
    set.controls().check("chkDispHist")->setChecked(false);
    set.controls().get<QPushButton>("cmdOK")->click();
  });
  dialogs.queueModal([folder](QDialog& d) {
    auto& picker = dynamic_cast<frmPath&>(d);
    EXPECT_TRUE(picker.OpenFolder(folder.string()));
    picker.controls().get<QPushButton>("Command2")->click();
  });
  w->mnuUtilItem[0]->trigger();
  // The picker opened last, from within the settings dialog, so it is the final entry.
  EXPECT_EQ(dialogs.modalShown.back(), "frmPath");
  EXPECT_TRUE(w->txtMain->isHidden());
  EXPECT_FALSE(w->mnuUtilItem[6]->isEnabled());
  const std::vector<std::string> lines = SectionLines(ini, "Settings");
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("DefaultUnits=1"));
  EXPECT_TRUE(has("FileExtension=TK1"));
  EXPECT_TRUE(has("DataPath=" + folder.string() + "/"));
  EXPECT_TRUE(has("DisplayHistoryWin=0"));
  // Not shown in the dialog, so it must come through the save as the file had it.
  EXPECT_TRUE(has("UpdatePublicKey=TESTKEY"));
  // An empty value is still written, with its key and "=".
  EXPECT_TRUE(has("UpdateBaseUrl="));

  w = restart();
  EXPECT_EQ(settings().DefaultUnits, 1);
  EXPECT_EQ(settings().FileExtension, "TK1");
  EXPECT_TRUE(w->txtMain->isHidden());
  EXPECT_EQ(Units().UnitSystem, 1);
  // Set away from the default, so that the new project has to bring 1 back.
  Units().UnitSystem = 0;
  w->mnuFileItem_Click(0);
  EXPECT_EQ(Units().UnitSystem, 1);
  // Cancelled, since only the folder and filter that the dialog was asked for matter here.
  dialogs.queueCancelledFile();
  w->mnuFileItem_Click(1);
  EXPECT_EQ(dialogs.fileRequests.back().directory.toStdString(), folder.string());
  EXPECT_NE(dialogs.fileRequests.back().filter.indexOf("*.TK1"), -1);
}

// Closes the options dialog in three ways, then checks the file and a new project.
TEST_F(ToolWindows, OptionsStackOverTheMainWindowAndReachNewProjects) {
  frmMain* w = start();
  ASSERT_TRUE(w);
  // OK comes last, so the file read after the loop holds the values that were accepted.
  struct Close {
    const char* how;
    std::function<void(frmTESKOpts&)> close;
  } closes[] = {
      {"Cancel", [](frmTESKOpts& d) { d.controls().get<QPushButton>("Command1")->click(); }},
      {"close box", [](frmTESKOpts& d) { d.close(); }},
      {"OK", [](frmTESKOpts& d) { d.controls().get<QPushButton>("Command2")->click(); }},
  };
  for (const Close& c : closes) {
    SCOPED_TRACE(c.how);
    w->mnuUtilItem[1]->trigger();
    QPointer<frmTESKOpts> options = OpenOptions();
    ASSERT_TRUE(options);
    // The menu action returns with the dialog still open; the main window is disabled for that
    // time and has to be enabled again after each way of closing.
    EXPECT_FALSE(w->isEnabled());
    options->controls().box("Text1")->setText("0");
    options->controls().box("Text2")->setText("150");
    options->controls().check("chkPillarRec")->setChecked(true);
    c.close(*options);
    // Closing only schedules the deletion; sending the event lets the null pointer below prove
    // that the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(options.isNull());
    EXPECT_TRUE(w->isEnabled());
  }
  const std::vector<std::string> lines = SectionLines(settings().IniFileName, "TESKOptions");
  // The checks below go by position, so the number of lines and their order in the section are
  // fixed.
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "OutputStrUnits=0");
  EXPECT_EQ(lines[11], "PlotRangeMin=0");
  EXPECT_EQ(lines[12], "PlotRangeMax=150");
  EXPECT_EQ(lines[20], "ProjectPillarRec=1");
  EXPECT_EQ(lines[31], "DefaultCMRROption=0");

  // Starting a new project takes over the option saved by OK.
  w->mnuFileItem_Click(0);
  EXPECT_EQ(Project().TeskFormData.PillarRecovery, 1);
}

TEST_F(ToolWindows, AssociationButtonsAskBeforeTouchingTheDesktop) {
  frmMain* w = start();
  ASSERT_TRUE(w);
  // Boxes shown during the start are not to be taken for the question of the buttons.
  const std::size_t before = port.boxes().size();
  w->mnuUtilItem[1]->trigger();
  QPointer<frmTESKOpts> options = OpenOptions();
  ASSERT_TRUE(options);
  for (const char* button : {"cmdFileAssoc", "cmdFileAssocCurUser"}) {
    SCOPED_TRACE(button);
    auto* b = options->controls().get<QPushButton>(button);
    ASSERT_TRUE(b->isEnabled());
    port.queue(IdNo);
    b->click();
    ASSERT_GT(port.boxes().size(), before);
    EXPECT_NE(port.last().prompt.find("may break an existing association of file extension"),
              std::string::npos);
  }
  // Answered No: nothing written for the current user.
  EXPECT_FALSE(fs::exists(home.path() / ".local/share/applications"));
  // Closes the dialog here, so that the main window is not left disabled for the teardown.
  options->controls().get<QPushButton>("Command1")->click();
}

TEST_F(ToolWindows, ResourceFilesOpenDocumentsOfTheProgramsDataFolder) {
  frmMain* w = start();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->mnuHelpItem[6]->isEnabled());
  test::TempDir program;
  // Redirected after the start, to a folder that gets document 31 and nothing else; document 32 is
  // therefore the missing one.
  Folders().AppDataPath = program.path().string() + "/";
  const fs::path document = program.path() / DocTables().FileName[31];
  // The table entry may name a subfolder, which must exist before the file is written.
  fs::create_directories(document.parent_path());
  std::ofstream(document) << "%PDF-1.4\n";
  dialogs.queueModal([](QDialog& d) {
    auto& list = dynamic_cast<frmResource&>(d);
    EXPECT_EQ(list.cmdView(31)->accessibleName(), "Coal Strength for Pillar Design");
    list.cmdView(31)->click();
    list.cmdView(32)->click();
  });
  w->mnuHelpItem[6]->trigger();
  EXPECT_EQ(dialogs.modalShown.back(), "frmResource");
  // One entry for two clicks: the missing document is reported and never reaches the desktop.
  EXPECT_EQ(desktop.opened, std::vector<std::string>{document.string()});
  ASSERT_FALSE(port.boxes().empty());
  EXPECT_EQ(port.last().prompt, "Resource file (" + Folders().AppDataPath +
                                    DocTables().FileName[32] + ") not available");

  // Help > Examples is not active yet.
  const size_t shown = dialogs.modalShown.size();
  w->mnuHelpItem_Click(4);
  EXPECT_EQ(port.last().prompt, "Option not active yet");
  // The count is unchanged, so the message came in place of a dialog.
  EXPECT_EQ(dialogs.modalShown.size(), shown);
}

TEST_F(ToolWindows, ExampleIsCopiedThenOpenedAfterTheSaveQuestion) {
  frmMain* w = start();
  ASSERT_TRUE(w);
  // Describing the project leaves it unsaved, which the save question later depends on.
  dialogs.queueModal(test::Describe("Unsaved work"));
  w->mnuEditItem_Click(0);
  ASSERT_FALSE(Project().ProjectSaved);
  // The same example is addressed in different ways: Name[3][2] in the tables, index 3 for the
  // tab, and 4 with row 2 for the grid and its button.
  const std::string name = ExampleTables().Name[3][2];
  dialogs.queueModal([](QDialog& d) {
    auto& list = dynamic_cast<frmExamples&>(d);
    list.controls().tabs("SSTab1")->setCurrentIndex(3);
    list.VSFlexGrid1(4)->setCurrentCell(2, 1);
    list.cmdView(4, 2)->click();
  });
  // Answers the save question with No, so the example can replace the unsaved project.
  port.queue(IdNo);
  // No Help command opens the example list yet; the hand-over is tried with the list itself.
  w->RunHelpCommand([&] {
    frmExamples list(w);
    dialogs.execModal(list);
  });
  const fs::path copy = fs::path(Folders().UserDataPath) / "examples" / "1D" / (name + ".tes");
  ASSERT_TRUE(fs::exists(copy));
  // Compares the bytes with the program's own example, which shows that the copy is complete.
  EXPECT_EQ(ReadAll(copy),
            ReadAll(fs::path(Folders().AppDataPath) / "examples" / "1D" / (name + ".tes")));
  EXPECT_TRUE(contains(port.prompts(), "Save changes to: Untitled?"));
  EXPECT_EQ(Project().CurrentFileName, copy.string());
  EXPECT_EQ(Project().ProjTitle, "Pillars around a well pad, shallower");
  // The request is still set after the example was opened; it is the next Help command that clears
  // it.
  EXPECT_EQ(ExampleLoad().ExampleLoadRequested, -1);
  // The next Help command starts with the hand-over cleared.
  w->mnuHelpItem_Click(4);
  EXPECT_EQ(ExampleLoad().ExampleLoadRequested, 0);
  // That command opens nothing, so the copied example remains the open project.
  EXPECT_EQ(Project().CurrentFileName, copy.string());
}

}  // namespace
}  // namespace tesk
