// The one-seam pass the laminated development model solves its section rows with.
#include <gtest/gtest.h>

#include <string>

#include "solver/OneSeam.h"
#include "solver/SolverErrorCode.h"

namespace tesk::solver {
namespace {

OneSeamProblem Row(char code, double extractionRatio) {
  OneSeamProblem p;
  p.codes = std::string(400, code);
  p.elementWidth = 2;
  p.thickness = 6;
  p.depth = 800;
  p.extractionRatio = extractionRatio;
  p.coalStrength = 900;
  p.stressGradient = 1.125;  // 162 pcf
  return p;
}

// Far from the row's ends a coal row carries the premining stress over the whole row; crosscut
// coal carries it on the pillars alone (tributary area).
TEST(OneSeam, CoalRowsCarryThePreminingStress) {
  const OneSeamSolution solid = SolveOneSeam(Row('J', 0.25));
  const OneSeamSolution pillars = SolveOneSeam(Row('A', 0.25));
  ASSERT_EQ(solid.code, kSolverOk) << solid.reason;
  ASSERT_EQ(pillars.code, kSolverOk) << pillars.reason;
  EXPECT_DOUBLE_EQ(solid.preminingStress, 900.0);  // 1.125 psi/ft x 800 ft
  // Within 0.1 %: the sweeps stop once no closure changes by more than 1e-6 in.
  EXPECT_NEAR(solid.stress[200], 900.0, 0.9);
  EXPECT_NEAR(pillars.stress[200], 900.0 / 0.75, 1.2);
}

// An opening sheds its load onto the coal beside it, the same on both sides.
TEST(OneSeam, AnOpeningLoadsItsRibsSymmetrically) {
  OneSeamProblem p = Row('J', 0);
  for (int i = 195; i < 205; ++i) p.codes[static_cast<size_t>(i)] = '1';
  const OneSeamSolution s = SolveOneSeam(p);
  ASSERT_EQ(s.code, kSolverOk) << s.reason;
  EXPECT_EQ(s.stress[200], 0.0);
  EXPECT_GT(s.stress[194], 900.0);
  EXPECT_NEAR(s.stress[194], s.stress[205], 1e-3 * s.stress[194]);
  // Extra stress over the row's middle balances what the opening no longer carries (within 1 %).
  double extra = 0;
  for (int i = 100; i < 300; ++i) extra += s.stress[static_cast<size_t>(i)] - 900.0;
  EXPECT_NEAR(extra, 0.0, 0.01 * 10 * 900.0);
}

TEST(OneSeam, RefusesValuesItCannotUse) {
  const auto with = [](auto change) {
    OneSeamProblem p = Row('J', 0);
    change(p);
    return SolveOneSeam(p);
  };
  const OneSeamSolution cases[] = {
      with([](OneSeamProblem& p) { p.codes.clear(); }),
      with([](OneSeamProblem& p) { p.extractionRatio = 1; }),
      with([](OneSeamProblem& p) { p.thickness = 0; }),
      with([](OneSeamProblem& p) { p.addedStress.assign(3, 0.0); }),
  };
  for (const OneSeamSolution& s : cases) {
    EXPECT_EQ(s.code, kSolverBadInput);
    EXPECT_TRUE(s.stress.empty());
  }
  const OneSeamSolution noLaw = with([](OneSeamProblem& p) { p.codes[10] = '0'; });
  EXPECT_EQ(noLaw.code, kSolverMaterialLaw);
  EXPECT_NE(noLaw.reason.find("Material Code Out of Range"), std::string::npos);
}

}  // namespace
}  // namespace tesk::solver
