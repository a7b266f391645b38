// The longwall form's two mirrored CMRR boxes on opening, through the real program: the box of the
// tab the user sees shows its own stored rating (the other box follows it), and OK without an edit
// leaves the project as it was. Four roads lead to a project whose two ratings differ: a project
// file with "Multiple seam" off or on, a longwall gate import and a longwall multiple-seam import.
#include "RunningProgram.h"

#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/Settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace tesk {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(TESK_TEST_DATA).parent_path().parent_path();

// A longwall project file whose longwall rating is 45 (factor 1.28) and multiple-seam rating 35.
fs::path WriteDifferingRatings(const fs::path& folder, bool multiple) {
  ProjectState p;
  EXPECT_TRUE(FileOpen(p, kTests / "multiseam/data/longwall_multiseam.tkr", NewProjectOptions{}));
  p.FenuFormData.MultipleSeam = multiple ? 1 : 0;
  p.FenuFormData.CMRR = 45;
  p.FenuFormData.SuggestedTailgateSF = 1.28f;
  p.FenuYorbFormData.CMRR = 35;
  p.CurrentFileName =
      (folder / (multiple ? "ratings_multiple.tkr" : "ratings_single.tkr")).string();
  EXPECT_TRUE(FileSave(p));
  return p.CurrentFileName;
}

frmFENUParm* OpenLongwallForm(frmMain& w) {
  w.mnuEditItem_Click(2);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<frmFENUParm*>(top); form && form->isVisible()) return form;
  return nullptr;
}

// Opens the form from the Input menu, checks the two CMRR boxes and the factor, and clicks OK.
// Returns the history line the closing wrote.
std::string OpenAndAccept(frmMain& w, const char* cmrr, const char* sf) {
  QPointer<frmFENUParm> form = OpenLongwallForm(w);
  EXPECT_TRUE(form);
  if (!form) return {};
  const BuiltForm& c = form->controls();
  EXPECT_EQ(c.box("txtCMRR1")->text(), cmrr);
  EXPECT_EQ(c.box("txtCMRR2")->text(), cmrr);
  EXPECT_EQ(c.box("txtSF")->text(), sf);
  c.get<QPushButton>("cmdOK")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_TRUE(form.isNull() || !form->isVisible());
  const auto history = test::HistoryLines();
  return history.empty() ? std::string() : history.back();
}

TEST(LongwallCmrrOnOpening, TheShownTabsRatingIsKeptAndOkWithoutEditsChangesNothing) {
  const struct Road {
    const char* name;
    int menuItem;  // File menu: 1 Open, 6 import ".FEN", 7 import ".YOR"
    std::string file;
    bool multiple;
    const char* cmrr;  // both boxes
    const char* sf;
  } roads[] = {
      {"project, multiple seam off", 1, "", false, "45", "1.28"},
      {"project, multiple seam on", 1, "", true, "35", "1.44"},
      {"longwall gate import", 6, (kTests / "project/data/imports/lw.FEN").string(), false, "55",
       "1.12"},
      {"longwall multiple-seam import", 7,
       (kTests / "project/data/imports/ms-lw-metric.YOR").string(), true, "52", "1.168"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    test::RunningProgram program;
    frmMain* w = program.window();
    ASSERT_TRUE(w);
    settings().ShowInputScreenOnLoad = 0;
    History().DisplayHistoryWin = 1;
    const std::string file =
        road.file.empty() ? WriteDifferingRatings(program.home.path(), road.multiple).string()
                          : road.file;
    program.dialogs.queueFile(QString::fromStdString(file));
    w->mnuFileItem_Click(road.menuItem);
    ASSERT_EQ(Project().TeskFormData.Method, 1);
    ASSERT_EQ(Project().FenuFormData.MultipleSeam, road.multiple ? 1 : 0);
    ASSERT_TRUE(Project().ProjectSaved);
    const FenuData wall = Project().FenuFormData;
    const YorbData seam = Project().FenuYorbFormData;

    const std::string first = OpenAndAccept(*w, road.cmrr, road.sf);
    // The rating of the tab shown stays as the file gave it.
    if (road.multiple)
      EXPECT_EQ(Project().FenuYorbFormData.CMRR, seam.CMRR);
    else
      EXPECT_EQ(Project().FenuFormData.CMRR, wall.CMRR);
    EXPECT_EQ(first, "Project Parameters Not Modified");
    EXPECT_TRUE(Project().ProjectSaved);
    EXPECT_EQ(Project().FenuFormData, wall);
    EXPECT_EQ(Project().FenuYorbFormData, seam);

    // Opening again shows the same, and OK without an edit leaves the project as it is.
    const FenuData wallNow = Project().FenuFormData;
    const YorbData seamNow = Project().FenuYorbFormData;
    const bool savedNow = Project().ProjectSaved;
    EXPECT_EQ(OpenAndAccept(*w, road.cmrr, road.sf), "Project Parameters Not Modified");
    EXPECT_EQ(Project().ProjectSaved, savedNow);
    EXPECT_EQ(Project().FenuFormData, wallNow);
    EXPECT_EQ(Project().FenuYorbFormData, seamNow);
  }
}

}  // namespace
}  // namespace tesk
