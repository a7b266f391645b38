#include "solver/SolverLibraryFixture.h"

#include "solver/SolverCases.h"

namespace tesk::test {
namespace {

TEST_F(SolverLibraryTest, RealisticCaseSucceedsWithAllFiveFiles) {
  const std::string input = WriteInput(GobBesideSolidCase{}.Build());
  ASSERT_EQ(Call(input), 0) << ReadFile(PathOf("case.err"));
  for (const char* ext : {".out", ".err", ".dat", ".yo1", ".yo2"})
    EXPECT_TRUE(Exists(PathOf(std::string("case") + ext))) << ext;
  EXPECT_EQ(ReadFile(PathOf("case.err")), "");
}

}  // namespace
}  // namespace tesk::test
