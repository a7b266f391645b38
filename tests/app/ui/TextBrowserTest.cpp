// The text-file browser, offscreen under a temporary HOME: its lists, pattern, file view, external
// viewer, font and what it remembers.
#include "ScriptedDialogs.h"

#include "app/ui/frmTextBrow.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Keeps the row order, so comparisons with an expected list check the sorting too.
QStringList listed(const QListWidget* list) {
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

// Each test gets a data folder with four files and one subfolder: two names whose extension
// differs only in letter case, one with another extension and one with none. The port, dialog and
// desktop doubles take the place of message boxes, dialogs and started programs.
class TextBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creates the data folder as well as "sub".
    fs::create_directories(data / "sub");
    // Each file starts with its own name and has CRLF line ends; later tests compare this text
    // exactly.
    for (const char* name : {"a.TKR", "b.tkr", "notes.txt", "README"})
      std::ofstream(data / name) << name << "\r\nsecond line\r\n";
    ResetSettings((home.path() / "user").string() + "/");
    fs::create_directories(home.path() / "user");
    settings().DataPath = data.string() + "/";
    settings().FileExtension = "TKR";
    // The last folder is static and outlives a window, so it is cleared before and after each
    // test.
    frmTextBrow::BrowseLastFolder.clear();
  }
  void TearDown() override {
    frmTextBrow::BrowseLastFolder.clear();
    ResetSettings();
  }

  test::TempHome home;
  fs::path data = home.path() / "data";
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  test::RecordingDesktop desktop;
};

// Follows the browser through one closing by button, a second window in the same run, a simulated
// new run, and a start after the data folder was renamed.
TEST_F(TextBrowserTest, PatternFolderAndViewerChoiceAreRemembered) {
  {
    frmTextBrow w(dialogs);
    // An empty saved pattern becomes "*." and the extension; letter case does not matter.
    EXPECT_EQ(w.Text2->text(), "*.TKR");
    EXPECT_EQ(w.folder().toStdString(), data.string());
    EXPECT_EQ(listed(w.File1), (QStringList{"a.TKR", "b.tkr"}));
    EXPECT_TRUE(w.Command1->isDefault());
    EXPECT_TRUE(w.RichTextBox1->isReadOnly());

    // The order matters: the last pattern, "?.tkr", is still in the box when the window closes and
    // is the one expected in the settings below.
    const struct {
      const char* pattern;
      QStringList files;
    } cases[] = {
        {"*.*", {"a.TKR", "b.tkr", "notes.txt", "README"}},
        {"*.txt;READ*", {"notes.txt", "README"}},
        {"", {"a.TKR", "b.tkr", "notes.txt", "README"}},      // not a pattern yet: every file
        {"../*", {"a.TKR", "b.tkr", "notes.txt", "README"}},  // no folders in a pattern
        {"?.tkr", {"a.TKR", "b.tkr"}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.pattern);
      w.Text2->setText(c.pattern);
      EXPECT_EQ(listed(w.File1), c.files);
      EXPECT_EQ(w.Text2->text(), c.pattern) << "the box keeps what was typed";
    }
    // Changes the folder after the patterns, so that the next window has a last folder that
    // differs from the data folder.
    w.setFolder(QString::fromStdString((data / "sub").string()));
    EXPECT_EQ(listed(w.Dir1).front(), "[..]");
    // With the external viewer chosen the font button is disabled; the tick is stored as 1 on
    // closing.
    w.Check1->setChecked(true);
    EXPECT_FALSE(w.cmdSetFont->isEnabled());
    w.Command1->click();
  }
  EXPECT_EQ(settings().BrowseDefaultFilter, "?.tkr");
  EXPECT_EQ(settings().BrowseUseNotepad, 1);
  // The file is read as well as the settings in memory, to prove that closing wrote it.
  const std::string ini = test::ReadWholeFile(settings().IniFileName);
  EXPECT_NE(ini.find("BrowseDefaultFilter=?.tkr"), std::string::npos) << ini;

  {
    frmTextBrow w(dialogs);  // same run: the folder shown last
    EXPECT_EQ(w.folder().toStdString(), (data / "sub").string());
    EXPECT_TRUE(w.Check1->isChecked());
    w.reject();  // Esc
  }
  frmTextBrow::BrowseLastFolder.clear();  // a new run starts in the data folder
  {
    frmTextBrow w(dialogs);
    EXPECT_EQ(w.folder().toStdString(), data.string());
  }
  // A data folder that has gone away is reported; the browser opens in the home folder.
  fs::rename(data, home.path() / "moved");
  // The settings still name the old path, so this window finds no such folder.
  frmTextBrow w(dialogs);
  EXPECT_NE(port.last().prompt.find("Path not found"), std::string::npos) << port.last().prompt;
  EXPECT_EQ(w.folder().toStdString(), home.path().string());
}

// Each refused pattern is tried on both ways out of the box: finishing the edit, and closing the
// window without finishing it.
TEST_F(TextBrowserTest, APatternTheListRefusesEndsAsStarDotStarEverywhere) {
  for (const char* refused : {"[abc", "", "../*"}) {
    SCOPED_TRACE(refused);
    // Set again in each round, so a "*.*" stored by the round before cannot satisfy the check at
    // the end.
    settings().BrowseDefaultFilter = "*.TKR";
    {
      frmTextBrow w(dialogs);
      w.Text2->setText(refused);
      // Four is the number of files in the data folder; "sub" is not counted among them.
      EXPECT_EQ(listed(w.File1).size(), 4) << "every file while the pattern is typed";
      emit w.Text2->editingFinished();  // Enter or leaving the box
      EXPECT_EQ(w.Text2->text(), "*.*");
      EXPECT_EQ(listed(w.File1).size(), 4);
      // setText does not emit editingFinished, so the refused text is still in the box when the
      // button closes the window.
      w.Text2->setText(refused);  // closed straight after typing
      w.Command1->click();
    }
    EXPECT_EQ(settings().BrowseDefaultFilter, "*.*");
    const std::string ini = test::ReadWholeFile(settings().IniFileName);
    EXPECT_NE(ini.find("BrowseDefaultFilter=*.*"), std::string::npos) << ini;
  }
  // A saved pattern that cannot be used opens as "*.*".
  settings().BrowseDefaultFilter = "[abc";
  // Here the pattern comes from the settings and nothing is typed, so the constructor itself has
  // to replace it.
  frmTextBrow w(dialogs);
  EXPECT_EQ(w.Text2->text(), "*.*");
}

// Checks short paths before the window is shown, where they appear whole, then a long one after
// it, where the text is shortened from the front.
TEST_F(TextBrowserTest, TheFolderListedAndTheFileShownAreAlwaysShown) {
  frmTextBrow w(dialogs);
  EXPECT_TRUE(w.Label1->text().isEmpty()) << "no file shown yet";
  EXPECT_EQ(w.lblFolder->text().toStdString(), data.string());
  EXPECT_FALSE(w.lblFolder->accessibleName().isEmpty());
  w.setFolder(QString::fromStdString((data / "sub").string()));
  EXPECT_EQ(w.lblFolder->text().toStdString(), (data / "sub").string());
  w.setFolder("/");
  EXPECT_EQ(w.lblFolder->text(), "/");
  // Shown, a path too long for the box keeps its end, and the whole path is its tool tip.
  const QString deep = QString::fromStdString((data / std::string(200, 'd')).string());
  // The 200-letter folder must exist before setFolder can list it.
  QDir().mkpath(deep);
  w.show();
  w.setFolder(deep);
  EXPECT_TRUE(w.lblFolder->text().endsWith("ddd")) << w.lblFolder->text().toStdString();
  // Ending in "ddd" would also hold for the whole path; the smaller length proves that it was cut.
  EXPECT_LT(w.lblFolder->text().size(), deep.size());
  EXPECT_EQ(w.lblFolder->toolTip(), deep);
  // So does the path of the file shown, its name at the end.
  std::ofstream(deep.toStdString() + "/notes.txt") << "notes\n";
  w.ShowFile("notes.txt");
  EXPECT_TRUE(w.Label1->text().endsWith("ddd/notes.txt")) << w.Label1->text().toStdString();
  // Measured in pixels with the label's own font, since a character count does not tell whether
  // the text fits.
  EXPECT_LE(w.Label1->fontMetrics().horizontalAdvance(w.Label1->text()),
            w.Label1->contentsRect().width());
  EXPECT_EQ(w.Label1->toolTip(), deep + "/notes.txt");
  w.reject();
}

// Covers a small file, one past the limit and one deleted after it had been shown.
TEST_F(TextBrowserTest, ShowsAFileUpToTheLimitAndReportsAMissingOne) {
  // A file past the limit is cut at the last whole line before it.
  const std::string line(1023, 'x');
  {
    std::ofstream big(data / "big.txt", std::ios::binary);
    for (qint64 i = 0; i < frmTextBrow::MaxShownBytes / 1024 + 10; ++i) big << line << '\n';
  }
  frmTextBrow w(dialogs);
  w.Text2->setText("*.*");
  w.ShowFile("notes.txt");
  EXPECT_EQ(w.Label1->text().toStdString(), (data / "notes.txt").string());
  // The file has CRLF line ends, while the view gives back plain newlines.
  EXPECT_EQ(w.RichTextBox1->toPlainText(), "notes.txt\nsecond line\n");

  w.ShowFile("big.txt");
  const QString shown = w.RichTextBox1->toPlainText();
  EXPECT_EQ(shown.size(), frmTextBrow::MaxShownBytes);
  EXPECT_TRUE(shown.endsWith(QString::fromStdString(line) + "\n"));

  fs::remove(data / "notes.txt");
  w.ShowFile("notes.txt");
  // Stops the test when no box was shown, as last() needs one.
  ASSERT_FALSE(port.boxes().empty());
  EXPECT_NE(port.last().prompt.find("File not found"), std::string::npos) << port.last().prompt;

  // Folder and file name are joined with one "/".
  EXPECT_EQ(frmTextBrow::JoinPath("/", "a.TKR"), "/a.TKR");
  EXPECT_EQ(frmTextBrow::JoinPath("/srv/data", "a.TKR"), "/srv/data/a.TKR");
}

// The editor setting is split into a program and its arguments, and the path of the work copy
// comes last. In the second case the quotes keep "/opt/my viewer/view" together, "--read-only" is
// the first argument and the copy the second.
TEST_F(TextBrowserTest, ExternalViewerGetsTheCopyAsOneArgument) {
  const std::string copy = PrivateTempFolder() + "~tmpbr.tmp";
  const struct {
    const char* editor;
    bool starts;
    std::string program;
    std::vector<std::string> arguments;
  } cases[] = {
      {"xdg-open", true, "xdg-open", {copy}},
      {"\"/opt/my viewer/view\" --read-only", true, "/opt/my viewer/view", {"--read-only", copy}},
      {"missing-viewer", false, "missing-viewer", {copy}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editor);
    settings().ExternalEditor = c.editor;
    settings().BrowseUseNotepad = 1;
    // Emptied in each round, so the count of one below belongs to this editor alone.
    desktop.started.clear();
    desktop.startSucceeds = c.starts;
    frmTextBrow w(dialogs);
    w.ShowFile("a.TKR");
    ASSERT_EQ(desktop.started.size(), 1u);
    EXPECT_EQ(desktop.started[0].program, c.program);
    EXPECT_EQ(desktop.started[0].arguments, c.arguments);
    // The copy keeps the bytes of the file, CRLF included.
    EXPECT_EQ(test::ReadWholeFile(copy), "a.TKR\r\nsecond line\r\n");
    // The text goes to the external viewer, so the browser's own view stays empty.
    EXPECT_TRUE(w.RichTextBox1->toPlainText().isEmpty());
    if (!c.starts) {
      EXPECT_EQ(port.last().prompt,
                std::string("Shell operation failed. Check status of External Viewer: ") +
                    c.editor + "\r\nOpen the file by hand: " + (data / "a.TKR").string())
          << "the file picked, not the work copy";
    }
  }

  // No copy, no viewer.
  desktop.started.clear();
  // The external viewer is still chosen from the loop, so the missing file is met while making the
  // copy.
  frmTextBrow w(dialogs);
  w.ShowFile("gone.TKR");
  EXPECT_TRUE(desktop.started.empty());
  EXPECT_NE(port.last().prompt.find("Requested File not found: "), std::string::npos)
      << port.last().prompt;
}

TEST_F(TextBrowserTest, SetFontStoresTheChosenFontOrKeepsTheCurrentOne) {
  // Asks the system for its fixed font, so the test uses a family that the machine really has.
  const QString mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  frmTextBrow w(dialogs);
  QFont chosen(mono);
  chosen.setPointSize(13);
  chosen.setBold(true);
  dialogs.queueFont(chosen);
  w.cmdSetFont->click();
  EXPECT_EQ(settings().BrowseFontName, mono.toStdString());
  EXPECT_EQ(settings().BrowseFontSize, 13.0f);
  // A set style is stored as -1 and an unset one as 0, unlike the viewer choice, which is stored
  // as 1.
  EXPECT_EQ(settings().BrowseFontBold, -1);
  EXPECT_EQ(settings().BrowseFontItalic, 0);
  EXPECT_EQ(w.RichTextBox1->font().family(), mono);
  EXPECT_TRUE(w.RichTextBox1->font().bold());

  dialogs.queueFont(std::nullopt);  // cancelled: the font it started with stays
  w.cmdSetFont->click();
  // The dialog is offered the font stored by the first choice, so cancelling has a known font to
  // fall back on.
  EXPECT_EQ(dialogs.fontRequests.back().family(), mono);
  EXPECT_EQ(settings().BrowseFontName, mono.toStdString());
  EXPECT_EQ(settings().BrowseFontSize, 13.0f);

  // A family that is not installed can still be put into a QFont; the browser has to notice it and
  // report it.
  dialogs.queueFont(QFont("No Such Font At All"));
  w.cmdSetFont->click();
  EXPECT_EQ(port.last().prompt, "Invalid font selection");
}

}  // namespace
}  // namespace tesk
