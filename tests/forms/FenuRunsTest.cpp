// The longwall form's run over the working records: the single-seam report of the project's
// records, a run that cannot be made, and a multiple-seam run that prints what a fresh start
// prints whatever single-seam run came before it.
#include "forms/FenuRuns.h"

#include <gtest/gtest.h>

#include "multiseam/RunCases.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "support/ProjectRuns.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

class FenuRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetRunState();
    savedShared_ = Folders().SharedTempPath;
  }
  void TearDown() override {
    Folders().SharedTempPath = savedShared_;
    test::ResetRunState();
  }
  // The multiple-seam project of the run tests as the form would hand it over, work files here.
  void LoadMultipleSeam() {
    settings().iOptDir = 3;
    Folders().SharedTempPath = dir.path().string() + "/";
    test::LongwallMultiSeam(Project());
    Project().CurrentFileName = "/projects/lwms.TKR";
    test::LoadWorkingRecords(false);
  }
  static std::vector<std::string> Pages() {
    std::vector<std::string> pages;
    for (int16_t page = 0; page <= 6; ++page) pages.push_back(Project().OutBuf(page));
    return pages;
  }
  test::ScriptedMessagePort port;
  test::TempDir dir;
  std::string savedShared_;
};

TEST_F(FenuRunsTest, SingleSeamWritesTheSameReportAsTheRecordsGive) {
  ASSERT_TRUE(test::OpenAndRun("longwall_five_stages.tkr"));
  const std::vector<std::string> expected = Pages();
  Project().OutBuf(4) = "stale";

  ASSERT_TRUE(FENU_Solve());
  EXPECT_EQ(Project().OutBufLastPage, 3);
  EXPECT_EQ(Pages(), expected);
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(FenuRunsTest, RunThatCannotBeMadeTellsAndClearsPagesOneToSix) {
  struct Case {
    const char* name;
    void (*records)();
    const char* message;  // start of the one box shown
    bool logged;          // the box went to the history pane
  };
  const Case cases[] = {
      {"empty records (refused by the model's check)", [] {}, "", true},
      {"arch factor 0 (a fault in the model)",
       [] {
         ASSERT_TRUE(test::OpenAndRun("longwall_five_stages.tkr"));
         Project().FenuInput.AutoArch = 0;
         Project().FenuInput.ArchFactor = 0;  // every stage load is 0
       },
       "Error FENUParm: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetRunState();
    c.records();
    test::ScriptedMessagePort boxes;
    History().clear();
    for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page) = "earlier run";
    EXPECT_FALSE(FENU_Solve());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last().prompt.rfind(c.message, 0), 0u) << boxes.last().prompt;
    EXPECT_EQ(!test::HistoryLines().empty(), c.logged);
    for (int16_t page = 1; page <= 6; ++page) EXPECT_TRUE(Project().OutBuf(page).empty()) << page;
  }
}

TEST_F(FenuRunsTest, MultipleSeamRunAfterATwoPanelRunPrintsAsAfterAFreshStart) {
  LoadMultipleSeam();
  ASSERT_TRUE(FENU_Solve());
  EXPECT_EQ(Project().OutBufLastPage, 4);
  const std::vector<std::string> fresh = Pages();

  // Both side panels and all five stages: every stage value of the data page is filled.
  ASSERT_TRUE(test::OpenAndRun("longwall_five_stages.tkr"));
  LoadMultipleSeam();
  ASSERT_TRUE(FENU_Solve());
  const std::vector<std::string> after = Pages();
  // (Page 0 names the earlier project's title; the pages of results are those of a fresh start.)
  for (int page = 1; page <= 4; ++page) EXPECT_EQ(after[page], fresh[page]) << "page " << page;
  EXPECT_TRUE(port.boxes().empty());
}

}  // namespace
}  // namespace tesk
