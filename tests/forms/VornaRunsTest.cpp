// The development form's run over the working records: the report of the project's records, and
// a run that cannot be made leaves no earlier pages behind.
#include "forms/VornaRuns.h"

#include <gtest/gtest.h>

#include "support/ProjectRuns.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

class VornaRunsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetRunState(); }
  void TearDown() override { test::ResetRunState(); }
  test::ScriptedMessagePort port;
};

TEST_F(VornaRunsTest, SingleSeamWritesTheSameReportAsTheRecordsGive) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  std::vector<std::string> expected;
  for (int16_t page = 0; page <= 6; ++page) expected.push_back(Project().OutBuf(page));
  Project().OutBuf(6) = "stale";

  ASSERT_TRUE(VORNA_Solve(nullptr, nullptr));
  EXPECT_EQ(Project().OutBufLastPage, 5);
  for (int16_t page = 0; page <= 6; ++page)
    EXPECT_EQ(Project().OutBuf(page), expected[page]) << page;
}

TEST_F(VornaRunsTest, RunThatCannotBeMadeTellsAndClearsPagesOneToSix) {
  for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page) = "earlier run";
  EXPECT_FALSE(VORNA_Solve(nullptr, nullptr));  // empty working records
  EXPECT_FALSE(port.boxes().empty());
  for (int16_t page = 1; page <= 6; ++page) EXPECT_TRUE(Project().OutBuf(page).empty()) << page;
}

// The comparison's traditional run cannot take multiple-seam conditions: it says so, writes no
// page and lets the laminated report go on.
TEST_F(VornaRunsTest, TraditionalRunOfTheComparisonRefusesMultipleSeamConditions) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page).clear();
  Project().VornaInput.MultipleSeam = 1;
  EXPECT_TRUE(VORNA_Solve_Trad(nullptr, nullptr));
  EXPECT_EQ(port.prompts(),
            std::vector<std::string>{
                "Error in invoking traditional model for TESK-RUV. Contact Developer"});
  for (int16_t page = 1; page <= 6; ++page) EXPECT_TRUE(Project().OutBuf(page).empty()) << page;

  Project().VornaInput.MultipleSeam = 0;
  EXPECT_TRUE(VORNA_Solve_Trad(nullptr, nullptr));
  EXPECT_EQ(Project().OutBufLastPage, 5);
  EXPECT_FALSE(Project().OutBuf(5).empty());
}

}  // namespace
}  // namespace tesk
