// The settings dialog and its folder picker offscreen: what opening shows, the checks of OK, what
// OK and Cancel leave in the settings and the file, the history font, the viewer buttons, and the
// picker's drives, shortcuts and result.
#include "tools/ui/frmPath.h"
#include "tools/ui/frmSet.h"

#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/ScriptedDialogs.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// The empty braces are the end-of-stream iterator, so the whole file is read. Binary mode keeps
// the line ends, and a file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A test first changes settings(), then calls open() to build the dialog from them, works the
// controls by name, and finally looks at settings(), the INI file, the message port or the
// history. Settings and folders are shared between tests, hence the resets on both sides.
class SettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    data = (home.path() / "data/").string();
    fs::create_directories(data);
    // The reset has to come before the assignments below, which would otherwise be lost. The INI
    // path points into the temporary home, so OK writes there.
    ResetSettings(data);
    settings().IniFileName = fs::path(data) / "TESK-RUV.INI";
    settings().DataPath = data;
    // With the history window on, the size box Text3 and the font button Command5 are enabled,
    // which the tests of OK and of the font rely on.
    settings().DisplayHistoryWin = 1;
    Folders().reset();
    Folders().RootDataPath = (home.path() / "root/").string();
  }
  void TearDown() override {
    ResetSettings();
    Folders().reset();
  }
  // Builds a new dialog from the current settings(), so changes to them must be made before the
  // call. A dialog from an earlier call is destroyed when the new one takes its place; references
  // to its controls must not be kept across calls.
  frmSet& open() {
    SettingsHost host;
    // The callbacks only count, so a test can tell that the dialog asked its host to apply
    // something without a main window being there.
    host.applyMainSettings = [this] { ++mainApplied; };
    host.applyDisplayFont = [this] { ++fontApplied; };
    dialog = std::make_unique<frmSet>(dialogs, host);
    dialog->show();
    // Keyboard focus needs an active window. Without this line focusWidget() could not be relied
    // on after a refused OK.
    QApplication::setActiveWindow(dialog.get());
    return *dialog;
  }
  QLineEdit* box(const char* name) { return dialog->controls().box(name); }
  QCheckBox* check(const char* name) { return dialog->controls().check(name); }
  // A disabled button ignores click(), so a test must first bring the dialog into a state where
  // the button is enabled.
  void click(const char* button) { dialog->controls().get<QPushButton>(button)->click(); }

  test::TempHome home;
  std::string data;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  // Declared after dialogs and therefore destroyed before it, since the dialog is built on that
  // object.
  std::unique_ptr<frmSet> dialog;
  int mainApplied = 0;
  int fontApplied = 0;
};

// The stored values are chosen to show their effect: the two switches that are off must disable
// their dependent controls, and "tkr" must appear as "TKR". A disabled check box still shows its
// stored state, as chkShortNames does here.
TEST_F(SettingsDialog, OpeningShowsTheValuesAndTheirDependentControls) {
  settings().DisplayHistoryWin = 0;
  settings().KeepFileNames = 0;
  settings().ShortRecentFiles = 1;
  settings().CopyExampleFiles = 1;
  settings().FileExtension = "tkr";
  settings().DefaultUnits = 1;
  open();
  EXPECT_EQ(dialog->windowTitle(), "Settings");
  EXPECT_EQ(dialog->controls().group("optUnits")[0]->text(), "ft, in, lbs, psi, pcf");
  EXPECT_TRUE(dialog->controls().group("optUnits")[1]->isChecked());
  EXPECT_FALSE(box("Text3")->isEnabled());
  EXPECT_FALSE(dialog->controls().widget("Command5")->isEnabled());
  EXPECT_FALSE(check("chkShortNames")->isEnabled());
  EXPECT_TRUE(check("chkShortNames")->isChecked());
  EXPECT_EQ(box("Text1")->text(), "TKR");
  EXPECT_EQ(box("Text2")->text().toStdString(), data);
  EXPECT_EQ(box("Text3")->text(), "4096");
  // Filling in the check boxes must not set off the messages that a user's click on them brings
  // up.
  EXPECT_TRUE(port.boxes().empty());
  EXPECT_EQ(Titles().ErrorTitle, "Error");
  // setChecked() emits toggled but not clicked, so the dependent controls have to follow the state
  // of the box and not the mouse click.
  check("chkDispHist")->setChecked(true);
  EXPECT_TRUE(box("Text3")->isEnabled());
  EXPECT_TRUE(dialog->controls().widget("Command5")->isEnabled());
  check("chkKeepRecentFL")->setChecked(true);
  EXPECT_TRUE(check("chkShortNames")->isEnabled());
  // Whatever can take the focus needs a name for screen readers. Widgets whose names start with
  // "qt_" are internal parts of Qt and are left out.
  for (QWidget* w : dialog->findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus && !w->objectName().startsWith("qt_")) {
      EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(SettingsDialog, ClicksThatTalk) {
  // Starting from off makes the first click below switch the option on, which is the direction
  // that brings up the message.
  settings().CopyExampleFiles = 0;
  open();
  check("chkShortNames")->click();
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt, "Option will take effect upon restarting this program");
  EXPECT_EQ(port.last().title, "Message");
  check("chkCopyExamples")->click();
  ASSERT_EQ(port.boxes().size(), 2u);
  EXPECT_EQ(port.last().prompt,
            "When this option is enabled, every time the program runs, it will try to copy the "
            "example files from the install directory to the " +
                Folders().RootDataPath +
                " directory. The modified files will not be overridden, but missing files will "
                "be replaced. ");
  // rfind with position 0 can match only at the very start, so this asks whether the history line
  // begins with the text.
  EXPECT_EQ(test::HistoryLines().back().rfind("Message: When this option", 0), 0u);
  check("chkCopyExamples")->click();  // unchecking says nothing
  EXPECT_EQ(port.boxes().size(), 2u);
}

TEST_F(SettingsDialog, TypedExtensionIsCapitalsOfAtMostThree) {
  open();
  QLineEdit* ext = box("Text1");
  ext->setFocus();
  // With the old extension selected, the first key replaces it instead of being added to it.
  ext->selectAll();
  // The keys arrive one by one as from a keyboard: "t" and "k" turn into capitals, "1" is taken as
  // it is, and "x" is dropped because three characters are already there.
  for (QChar c : QString("tk1x")) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, c);
    QApplication::sendEvent(ext, &key);
  }
  EXPECT_EQ(ext->text(), "TK1");
}

TEST_F(SettingsDialog, OkChecksPathSizeAndExtensionInOrder) {
  const std::string range = "Size of Command History Window: ";
  // In the accepted rows, blanks inside a number are ignored (" 5 000 " gives 5000) and a half is
  // rounded to the even neighbour, so 5000.5 gives 5000 and 5001.5 gives 5002. Both limits are
  // valid: 4096 and 16384 pass, 4095 and 16385 do not. An empty path becomes "/", and an empty
  // extension is allowed.
  struct Case {
    std::string path, size, ext;
    std::string message, title;  // "" accepted
    const char* focus;           // the box focused after a refusal (nullptr: unchanged)
    std::string pathAfter;
    // Read for accepted rows only; refused rows carry 0 as a filler.
    int16_t storedSize;
  } cases[] = {
      {data + "sub", "5000", "TKR", "", "", nullptr, data + "sub/", 5000},
      {"", "4096", "", "", "", nullptr, "/", 4096},
      {data, "16384", "A1", "", "", nullptr, data, 16384},
      {data, "5000abc", "TKR", range + "Value '5000abc' is not a number", "Invalid Character",
       "Text3", data, 0},
      {data, "5,000", "TKR",
       range + "Value '5,000' is not a number\r\nUse a point (.) as decimal separator",
       "Invalid Character", "Text3", data, 0},
      {data, " 5 000 ", "TKR", "", "", nullptr, data, 5000},
      {data, "5000.5", "TKR", "", "", nullptr, data, 5000},
      {data, "5001.5", "TKR", "", "", nullptr, data, 5002},
      {data + "missing", "5000", "TKR", "Invalid Path for Data Files", "Error", "Text2",
       data + "missing/", 0},
      {data, "", "TKR", range + "Blank field not allowed", "Range Error", nullptr, data, 0},
      {data, "4095", "TKR",
       range + "Value '4095' is outside input range\r\nValid range is: 4096-16384", "Range Error",
       nullptr, data, 0},
      {data, "16385", "TKR",
       range + "Value '16385' is outside input range\r\nValid range is: 4096-16384", "Range Error",
       nullptr, data, 0},
      {data, "5000", "T-K", "Invalid character in file extension", "Invalid Character", "Text1",
       data, 0},
  };
  // The folder "sub" must exist for the first row to pass, while "missing" is left out on purpose
  // so that its row is refused.
  fs::create_directories(data + "sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " | " + c.size + " | " + c.ext);
    open();
    box("Text2")->setText(QString::fromStdString(c.path));
    box("Text3")->setText(QString::fromStdString(c.size));
    box("Text1")->setText(QString::fromStdString(c.ext));
    // Gives the focus a known place that no check points to. A row with a nullptr focus then
    // expects it still in Text4 after the refusal.
    box("Text4")->setFocus();
    const size_t before = port.boxes().size();
    click("cmdOK");
    // Compared for both outcomes, because the closing slash is added even when the path is then
    // refused: "missing" reads "missing/" afterwards.
    EXPECT_EQ(box("Text2")->text().toStdString(), c.pathAfter);
    if (c.message.empty()) {
      EXPECT_EQ(port.boxes().size(), before);
      EXPECT_FALSE(dialog->isVisible());
      EXPECT_EQ(settings().DataPath, c.pathAfter);
      EXPECT_EQ(settings().MaxDisplaySize, c.storedSize);
      EXPECT_EQ(settings().FileExtension, c.ext);
      continue;
    }
    // Stops the test if no box came up, since last() would otherwise describe the box of an
    // earlier row.
    ASSERT_EQ(port.boxes().size(), before + 1);
    EXPECT_EQ(port.last().prompt, c.message);
    EXPECT_EQ(port.last().title, c.title);
    EXPECT_EQ(port.last().buttons, MbOk | MbIconStop);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), c.focus ? box(c.focus) : box("Text4"));
  }
}

TEST_F(SettingsDialog, OkStoresAppliesAndWritesTheSection) {
  // The dialog is not asked to change these two keys. They are set so that the test can see them
  // survive the writing of the section.
  settings().UpdateBaseUrl = "https://updates.example/u/";
  settings().UpdatePublicKey = "KEY";
  open();
  dialog->controls().group("optUnits")[1]->click();
  // Switching the history off takes effect during OK itself, before the closing lines would be
  // logged, so the opening line remains the last one.
  check("chkDispHist")->setChecked(false);
  box("Text1")->setText("TK1");
  click("cmdOK");
  const Settings& s = settings();
  EXPECT_EQ(s.DefaultUnits, 1);
  EXPECT_EQ(s.DisplayHistoryWin, 0);
  EXPECT_EQ(s.FileExtension, "TK1");
  EXPECT_EQ(mainApplied, 1);
  // The history obeys the new state: neither closing line is logged.
  EXPECT_EQ(test::HistoryLines().back(), "Editing Settings");
  const std::string ini = ReadAll(s.IniFileName);
  EXPECT_NE(ini.find("DefaultUnits=1"), std::string::npos);
  EXPECT_NE(ini.find("FileExtension=TK1"), std::string::npos);
  EXPECT_NE(ini.find("UpdateBaseUrl=https://updates.example/u/"), std::string::npos);
  EXPECT_NE(ini.find("UpdatePublicKey=KEY"), std::string::npos);
}

TEST_F(SettingsDialog, CancelAndCloseKeepEverythingButTheHistoryFont) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    // The chosen font outlives Cancel, so the second round has to put the old one back before it
    // can show the change again.
    settings().DisplayFontName = "Old";
    settings().DisplayFontSize = 10;
    // Removing a file that does not exist is not an error, so this also works in the first round.
    fs::remove(settings().IniFileName);
    open();
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(30);
    chosen.setBold(true);
    // The answer must be queued before the click, because the font dialog is answered within the
    // click.
    dialogs.queueFont(chosen);
    click("Command5");
    EXPECT_EQ(dialogs.fontRequests.back().family(), "Old");
    EXPECT_EQ(settings().DisplayFontName, "DejaVu Sans");
    // The picked 30 points are stored as 24, and bold is stored as -1 for true.
    EXPECT_EQ(settings().DisplayFontSize, 24);  // stored clamped
    EXPECT_EQ(settings().DisplayFontBold, -1);
    // The counter runs on through both rounds, so only a minimum is checked.
    EXPECT_GE(fontApplied, 1);
    // An ordinary change to set against the font: it must be dropped on Cancel, leaving
    // MaxMainMenu at 0, whereas the font was stored as soon as it was picked.
    check("chkMaxMenu")->setChecked(true);
    if (closeBox)
      dialog->close();
    else
      click("cmdCancel");
    EXPECT_EQ(settings().MaxMainMenu, 0);
    EXPECT_EQ(settings().DisplayFontName, "DejaVu Sans");
    // The font lives in settings() only at this point; leaving without OK must not create the INI
    // file.
    EXPECT_FALSE(fs::exists(settings().IniFileName));
    EXPECT_EQ(test::HistoryLines().back(), "Settings Not Modified");
  }
  // A later OK writes the font with the other keys.
  open();
  click("cmdOK");
  const std::string ini = ReadAll(settings().IniFileName);
  EXPECT_NE(ini.find("DisplayFontName=DejaVu Sans"), std::string::npos);
  EXPECT_NE(ini.find("DisplayFontSize=24"), std::string::npos);
}

TEST_F(SettingsDialog, ViewerButtons) {
  // A value other than the default, so that the first click visibly changes the box.
  settings().ExternalEditor = "gedit";
  open();
  click("cmdSetDefault");
  EXPECT_EQ(box("Text4")->text(), "xdg-open");
  // A cancelled file dialog must leave the text as it was, here the default set just before.
  dialogs.queueCancelledFile();
  click("cmdSelect");
  EXPECT_EQ(box("Text4")->text(), "xdg-open");
  EXPECT_EQ(dialogs.fileRequests.back().title, "Select External Editor");
  EXPECT_EQ(dialogs.fileRequests.back().filter, "All Files (*)");
  EXPECT_EQ(dialogs.fileRequests.back().mode, FileDialogRequest::Mode::Open);
  dialogs.queueFile("/usr/bin/less");
  click("cmdSelect");
  EXPECT_EQ(box("Text4")->text(), "/usr/bin/less");
}

TEST_F(SettingsDialog, SetPathTakesThePickersFolderOnlyOnItsOk) {
  fs::create_directories(data + "a/b");
  open();
  // The picker starts from the text in the box, not from the stored data path: only then does
  // DirPath() + "b" lead to the folder a/b created above.
  box("Text2")->setText(QString::fromStdString(data + "a"));
  // The queued function runs in place of the user while the picker is open. The cast is to a
  // reference, so a dialog of another type would throw instead of passing unnoticed.
  dialogs.queueModal([](QDialog& d) {
    auto& picker = dynamic_cast<frmPath&>(d);
    EXPECT_TRUE(picker.OpenFolder(picker.DirPath() + "b"));
    // The picker has already moved to a/b when it is rejected, so the unchanged box shows that
    // moving alone hands nothing back.
    d.reject();
  });
  click("cmdSetPath");
  EXPECT_EQ(box("Text2")->text().toStdString(), data + "a");
  dialogs.queueModal([](QDialog& d) {
    auto& picker = dynamic_cast<frmPath&>(d);
    EXPECT_EQ(picker.windowTitle(), "Select Path");
    EXPECT_TRUE(picker.OpenFolder(picker.DirPath() + "b"));
    picker.controls().get<QPushButton>("Command2")->click();
  });
  click("cmdSetPath");
  // The result comes with a closing slash, though the box held none before.
  EXPECT_EQ(box("Text2")->text().toStdString(), data + "a/b/");
}

// The picker over a made-up set of drives: "/", and two folders standing for mounted volumes, the
// second of which cannot be read.
class FolderPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    vol = (dir.path() / "vol/").string();
    // This folder is never created. The picker learns that it cannot be read from the second
    // function below, which refuses exactly this root.
    dead = (dir.path() / "dead/").string();
    fs::create_directories(vol + "work/deep");
    fs::create_directories(vol + ".hidden");
    // The volume source is shared by all pickers. The functions put in its place capture this
    // fixture, so TearDown must restore the saved one before the fixture goes away.
    saved = PickerVolumes();
    PickerVolumes() = {[this] {
                         return std::vector<std::string>{"/", vol, dead};
                       },
                       [this](const std::string& root) { return root != dead; }};
    Folders().reset();
    // The three folders differ, so DirPath() shows which one a shortcut led to.
    Folders().UserDataPath = vol + "work/";
    Folders().AppPath = "/";
    Folders().UserTempPath = vol + "work/deep/";
    SetMessageTitles(10);
  }
  void TearDown() override {
    PickerVolumes() = saved;
    Folders().reset();
  }
  // CurrentPath carries the folder both ways: it is set here before the picker is built, and OK
  // writes the chosen folder back to it.
  std::unique_ptr<frmPath> open(const std::string& current) {
    Folders().CurrentPath = current;
    auto picker = std::make_unique<frmPath>();
    picker->show();
    return picker;
  }
  static void ok(frmPath& p) { p.controls().get<QPushButton>("Command2")->click(); }

  test::TempDir dir;
  std::string vol, dead;
  VolumeSource saved;
  test::ScriptedMessagePort port;
};

TEST_F(FolderPicker, StartsInTheCallersFolderAndOkReturnsTheOpenFolder) {
  auto p = open(vol + "work");
  EXPECT_TRUE(p->controls().group("Option1")[2]->isChecked());
  // "/" is also a beginning of this path, but the drive shown must be the closer match, the volume
  // that holds the folder.
  EXPECT_EQ(p->Drive1->currentText().toStdString(), vol);
  EXPECT_EQ(p->Drive1->itemText(0), "/");
  EXPECT_EQ(p->DirPath(), vol + "work/");
  // The list: the chain from the drive, then the subfolders; hidden ones are not listed.
  QStringList shown;
  for (int i = 0; i < p->Dir1->count(); ++i) shown << p->Dir1->item(i)->text().trimmed();
  EXPECT_EQ(shown, (QStringList{QString::fromStdString(vol), "work", "deep"}));
  // A merely highlighted entry is not the folder.
  p->Dir1->setCurrentRow(2);
  // Row 2 is "deep", highlighted but not opened, so the result remains "work/" and not
  // "work/deep/".
  ok(*p);
  EXPECT_EQ(Folders().CurrentPath, vol + "work/");
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(FolderPicker, EdgeCases) {
  // Each case starts in a folder, acts on the open picker, then presses OK or closes it. A start
  // folder that is missing falls back to the root of its drive. An unreadable drive brings up a
  // message and leaves the picker where it was, so OK still returns "work/".
  struct Case {
    const char* name;
    std::string start;
    std::function<void(frmPath&)> act;
    bool pressOk;
    std::string result;
    std::vector<std::string> messages;
  } cases[] = {
      {"missing start folder", vol + "nothere", [](frmPath&) {}, true, vol, {}},
      {"root of a drive", "/", [](frmPath&) {}, true, "/", {}},
      {"unreadable drive",
       vol + "work",
       [this](frmPath& p) {
         // Setting the index from code emits currentIndexChanged just as a user's choice does, so
         // the picker reacts to it.
         p.Drive1->setCurrentIndex(p.Drive1->findText(QString::fromStdString(dead)));
       },
       true,
       vol + "work/",
       {"Windows is unable to read selected drive. Make sure the door is closed and the disk is "
        "formatted and free "
        "of errors"}},
      {"another drive, then back",
       vol + "work/deep",
       [](frmPath& p) {
         p.Drive1->setCurrentIndex(0);
         EXPECT_EQ(p.DirPath(), "/");
       },
       true,
       "/",
       {}},
      {"shortcut then Current",
       vol + "work/deep",
       [](frmPath& p) {
         p.controls().group("Option1")[1]->click();
         EXPECT_EQ(p.DirPath(), "/");
         // Leads back to the folder the picker was started with, although the shortcut has moved
         // it to "/" in between.
         p.controls().group("Option1")[2]->click();
       },
       true,
       vol + "work/deep/",
       {}},
      {"Cancel",
       vol + "work",
       [](frmPath& p) { p.controls().group("Option1")[1]->click(); },
       false,
       vol + "work",
       {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = port.boxes().size();
    auto p = open(c.start);
    c.act(*p);
    if (c.pressOk)
      ok(*p);
    else
      p->close();
    EXPECT_EQ(Folders().CurrentPath, c.result);
    std::vector<std::string> shown;
    // Gathers just the boxes of this case, as the port keeps those of the earlier ones.
    for (size_t i = before; i < port.boxes().size(); ++i) shown.push_back(port.boxes()[i].prompt);
    EXPECT_EQ(shown, c.messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(port.last().title, "Error");
    }
  }
}

// Asks the real system and not the made-up drives of the fixture, so it relies only on "/" being
// present, listed first and readable. The folder "nothing/" is never created and must count as
// unreadable.
TEST_F(FolderPicker, SystemVolumesListRootFirst) {
  const std::vector<std::string> roots = SystemVolumes().roots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.front(), "/");
  EXPECT_TRUE(SystemVolumes().readable("/"));
  EXPECT_FALSE(SystemVolumes().readable((dir.path() / "nothing/").string()));
}

// The settings window and its folder picker, for a look.
using SettingsWindows = ::testing::Test;
TESK_SNAPSHOTS(SettingsWindows) {
  const QString out = test::PictureFolder();
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  // The empty host is enough here, since the window is only painted and no button is pressed.
  // grab() renders a widget without it being shown.
  frmSet set(dialogs, {});
  set.grab().save(out + "/frmSet.png");
  // Set before the picker is built, because that is where it takes its start folder from.
  Folders().CurrentPath = QDir::homePath().toStdString();
  frmPath picker;
  picker.grab().save(out + "/frmPath.png");
}

}  // namespace
}  // namespace tesk
