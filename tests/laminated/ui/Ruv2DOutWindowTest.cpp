// The solver output window: each button starts the viewer with its work file as one argument,
// whatever the project's name holds; a missing file and a viewer that does not start are told.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "laminated/ui/frmRuv2DOut.h"
#include "project/ProjectState.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/Snapshots.h"
#include "services/Messages.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

class Ruv2DOutWindow : public testing::Test {
 protected:
  void SetUp() override {
    Project().reset();
    ResetSettings();
    settings().iOptDir = 3;
    saved_ = Folders().SharedTempPath;
    Folders().SharedTempPath = dir.path().string() + "/";
    Project().CurrentFileName = "/projects/a b;$(x).TKR";
  }
  void TearDown() override {
    Folders().SharedTempPath = saved_;
    Project().reset();
    ResetSettings();
  }
  void Touch(const char* ext) {
    std::ofstream(dir.path() / (std::string("a b;$(x)") + ext)) << "x\r\n";
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
  test::RecordingDesktop desktop;
  std::string saved_;
};

TEST_F(Ruv2DOutWindow, EachButtonOpensItsFileAsOneArgument) {
  for (const char* ext : {".out", ".dat", ".yo1"}) Touch(ext);
  frmRuv2DOut w;
  EXPECT_EQ(w.windowTitle(), "Access Ruv2D Output File(s)");
  EXPECT_EQ(w.cmdOutput->text(), "Ruv2D Progress ");
  w.cmdOutput->click();
  w.cmdInput->click();
  w.cmdResults->click();
  ASSERT_EQ(desktop.started.size(), 3u);
  const char* exts[] = {".out", ".dat", ".yo1"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(desktop.started[i].program, "xdg-open");
    EXPECT_EQ(
        desktop.started[i].arguments,
        std::vector<std::string>{(dir.path() / (std::string("a b;$(x)") + exts[i])).string()});
  }
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(Ruv2DOutWindow, AViewerSettingWithArgumentsIsSplitAndThePathStaysWhole) {
  Touch(".yo1");
  settings().ExternalEditor = "\"/opt/my viewer/view\" --new-window";
  frmRuv2DOut w;
  w.cmdResults->click();
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].program, "/opt/my viewer/view");
  EXPECT_EQ(desktop.started[0].arguments,
            (std::vector<std::string>{"--new-window", (dir.path() / "a b;$(x).yo1").string()}));
}

TEST_F(Ruv2DOutWindow, MissingFileAndFailedStartAreTold) {
  frmRuv2DOut w;
  w.cmdOutput->click();
  EXPECT_TRUE(desktop.started.empty());
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt,
            "Requested File not found: " + QuotedName((dir.path() / "a b;$(x).out").string()));

  Touch(".out");
  desktop.startSucceeds = false;
  settings().ExternalEditor = "no-such-viewer";
  w.cmdOutput->click();
  ASSERT_EQ(port.boxes().size(), 2u);
  EXPECT_EQ(port.last().prompt,
            "Shell operation failed. Check status of External Viewer: no-such-viewer\r\n"
            "Open the file by hand: " +
                (dir.path() / "a b;$(x).out").string());
}

// Exit is the default and the cancel button: Enter and Esc close the window whichever button has
// the focus, and neither opens a file (the files are there, so a wrong button would start the
// viewer).
TEST_F(Ruv2DOutWindow, EnterAndEscCloseTheWindowFromEveryButton) {
  for (const char* ext : {".out", ".dat", ".yo1"}) Touch(ext);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    for (QPushButton* frmRuv2DOut::*button : {&frmRuv2DOut::cmdOutput, &frmRuv2DOut::cmdInput,
                                              &frmRuv2DOut::cmdResults, &frmRuv2DOut::cmdExit}) {
      frmRuv2DOut w;
      SCOPED_TRACE((w.*button)->objectName().toStdString() +
                   (key == Qt::Key_Return ? " Enter" : " Esc"));
      w.show();
      (w.*button)->setFocus();
      ASSERT_EQ(w.focusWidget(), w.*button);
      QTest::keyClick(w.focusWidget(), key);
      EXPECT_FALSE(w.isVisible());
      EXPECT_EQ(w.result(), QDialog::Rejected);
    }
  }
  EXPECT_TRUE(desktop.started.empty());
  EXPECT_TRUE(port.boxes().empty());
}

// The four buttons: one width, each caption whole, all inside the window with a margin.
TEST_F(Ruv2DOutWindow, ButtonsShareOneWidthAndFitTheWindow) {
  frmRuv2DOut w;
  for (QPushButton* b : {w.cmdOutput, w.cmdInput, w.cmdResults, w.cmdExit}) {
    EXPECT_EQ(b->width(), w.cmdInput->width()) << b->objectName().toStdString();
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
    EXPECT_TRUE(w.rect().adjusted(4, 4, -4, -4).contains(b->geometry()))
        << b->objectName().toStdString();
  }
}

// A picture of the window, for a look.
TESK_SNAPSHOTS(Ruv2DOutWindow) {
  const QString dir = test::PictureFolder();
  frmRuv2DOut w;
  w.show();
  w.grab().save(dir + "/frmRuv2DOut.png");
}

}  // namespace
}  // namespace tesk
