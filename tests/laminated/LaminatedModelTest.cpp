// The laminated development model against the traditional one on the analysis test projects:
// the physical trends a mining engineer expects, both unit systems, and the element width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/PillarModelWork.h"
#include "analysis/TraditionalAnalysis.h"
#include "laminated/VORNARuv2D.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "solver/vorq/VorqModel.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

// The working development record of a test project with the line's units.
VornaData OpenCase(const char* name, int16_t& unitSystem) {
  test::ScriptedMessagePort port;
  ResetSettings();
  EXPECT_TRUE(FileOpen(Project(), std::string(TESK_ANALYSIS_DATA "/") + name,
                       NewProjectOptionsFromSettings()));
  unitSystem = Units().UnitSystem;
  return Project().VornaInput;
}

vorq::VorqResults Laminated(const VornaData& v, int16_t unitSystem,
                            double elementWidth = vorq::kElementWidth) {
  const vorq::VorqParse parsed = vorq::ParseVorqLine(VORNARuvInputLine(v, unitSystem));
  EXPECT_TRUE(parsed.ok) << parsed.reason;
  const vorq::VorqResults r = vorq::RunVorqModel(parsed.input, elementWidth);
  EXPECT_TRUE(r.ok) << r.reason;
  return r;
}

// Development and retreat stability factors of the traditional model.
std::array<double, 2> Traditional(const VornaData& v, int16_t unitSystem) {
  PillarModels models;
  const AnalysisRun run = RunVornaAnalysis(models, v, ModelSettings{unitSystem, 1, 0, 0},
                                           SeamPass::SingleSeam, nullptr);
  EXPECT_TRUE(run.ok()) << run.errorDescription;
  return {models.results.StageSF(1), models.results.StageSF(2)};
}

// Figures for the engineering note: TESK_PRINT_FIGURES=1 prints them.
void Figures(const char* what, const vorq::VorqResults& r, const std::array<double, 2>& t) {
  if (std::getenv("TESK_PRINT_FIGURES"))
    std::printf("%-28s laminated SF %.3f / %.3f  barrier 1 %.3f / %.3f  traditional %.3f / %.3f\n",
                what, r(10), r(11), r(12), r(13), t[0], t[1]);
}

VornaData TwoGobs(int16_t& units) { return OpenCase("dev_retreat_two_gobs.tkr", units); }

TEST(LaminatedModel, StabilityFallsWithDepth) {
  int16_t units = 0;
  VornaData v = TwoGobs(units);
  double previous[4] = {1e9, 1e9, 1e9, 1e9};
  for (double depth : {400.0, 800.0, 1200.0}) {
    SCOPED_TRACE(depth);
    v.DepthCover = depth;
    const vorq::VorqResults r = Laminated(v, units);
    const std::array<double, 2> t = Traditional(v, units);
    Figures(("depth " + std::to_string(int(depth)) + " ft").c_str(), r, t);
    const double now[4] = {r(10), r(11), t[0], t[1]};
    for (int i = 0; i < 4; ++i) {
      EXPECT_LT(now[i], previous[i]) << i;
      previous[i] = now[i];
    }
    EXPECT_LT(r(11), r(10));  // retreat loads the pillars more than development
  }
}

TEST(LaminatedModel, BarrierStabilityRisesWithWidth) {
  int16_t units = 0;
  VornaData v = TwoGobs(units);
  double previous[2] = {0, 0};
  for (double width : {20.0, 60.0, 100.0}) {
    SCOPED_TRACE(width);
    v.SideGob1.BarrierWidth = width;
    const vorq::VorqResults r = Laminated(v, units);
    Figures(("barrier " + std::to_string(int(width)) + " ft").c_str(), r, Traditional(v, units));
    for (int st = 0; st < 2; ++st) {
      EXPECT_GT(r(12 + st), previous[st]);
      previous[st] = r(12 + st);
    }
  }
}

TEST(LaminatedModel, SymmetricLayoutGivesEqualSidesAndMirroredLoads) {
  int16_t units = 0;
  VornaData v = TwoGobs(units);
  v.SideGob2 = v.SideGob1;
  const vorq::VorqResults r = Laminated(v, units);
  for (int i : {12, 13, 16, 17, 29, 30, 31, 32, 37, 38, 39, 40})
    EXPECT_NEAR(r(i + (i < 20 ? 2 : 4)), r(i), 1e-4 * r(i)) << i;
  const int pillars = v.NumberEntries - 1;
  for (int st = 0; st < 2; ++st)
    for (int i = 0; i < pillars; ++i)
      EXPECT_NEAR(r.pillarLoad[st][i], r.pillarLoad[st][pillars - 1 - i],
                  1e-4 * r.pillarLoad[st][i]);
}

// A pillar row left at the active gob stands outside the retreat front; when it is the only row,
// the front falls on it all the same.
TEST(LaminatedModel, RowsLeftAtTheGobStandOutsideTheFront) {
  int16_t units = 0;
  VornaData v = TwoGobs(units);
  const vorq::VorqResults all = Laminated(v, units);
  v.PillarsLeft.PillarLeft(1) = 1;
  const vorq::VorqResults left = Laminated(v, units);
  EXPECT_LT(left.pillarLoad[1][0], all.pillarLoad[1][0]);
  EXPECT_EQ(left(10), all(10));  // development has no front

  v.NumberEntries = 2;
  const vorq::VorqResults alone = Laminated(v, units);
  EXPECT_GT(alone(4), 0);  // the front-abutment stress
  EXPECT_LT(alone(11), alone(10));
}

TEST(LaminatedModel, EnglishAndMetricAgree) {
  int16_t units = 0;
  const VornaData english = TwoGobs(units);
  VornaData metric = english;
  constexpr double m = 0.3048, psiPerMPa = 145.03773773020922, pcfPerKNm3 = 6.365880354;
  for (double* length :
       {&metric.EntryHeight, &metric.DepthCover, &metric.EntryWidth, &metric.XcutSpacing,
        &metric.BreadthAMZ, &metric.ActiveGob.Extent, &metric.SideGob1.Extent,
        &metric.SideGob1.BarrierWidth, &metric.SideGob1.SlabCut, &metric.SideGob2.Extent,
        &metric.SideGob2.BarrierWidth, &metric.SideGob2.SlabCut})
    *length *= m;
  for (int i = 1; i <= 9; ++i) metric.EntryCenters(i) *= m;
  metric.CoalStrength /= psiPerMPa;
  metric.UnitWeight /= pcfPerKNm3;
  const vorq::VorqResults e = Laminated(english, 0), s = Laminated(metric, 1);
  for (int i = 10; i <= 19; ++i) EXPECT_NEAR(s(i), e(i), 1e-6 * e(i)) << i;
  EXPECT_NEAR(s(20), e(20) * 6894.757293168361, 1e-6 * s(20));  // Pa
  EXPECT_NEAR(s(30), e(30) * m * m, 1e-6 * s(30));              // m2
  EXPECT_NEAR(s(31), e(31) * 4.4482216152605, 1e-6 * s(31));    // N
}

TEST(LaminatedModel, HalvingTheElementWidthChangesLittle) {
  int16_t units = 0;
  const VornaData v = TwoGobs(units);
  const vorq::VorqResults coarse = Laminated(v, units, 2.0), fine = Laminated(v, units, 1.0);
  for (int i = 10; i <= 19; ++i) {
    if (std::getenv("TESK_PRINT_FIGURES"))
      std::printf("SF %d: 2 ft %.4f, 1 ft %.4f\n", i, coarse(i), fine(i));
    EXPECT_NEAR(fine(i), coarse(i), 0.05 * coarse(i)) << i;
  }
}

// A side gob far wider than it matters (a typing slip of 54,300 ft) is modelled only as far as it
// changes the result: the run gives the results of a gob cut at the reach, and a gob modelled in
// full to a little short of the reach already agrees with them far beyond what the pages print.
TEST(LaminatedModel, AVeryWideSideGobGivesTheResultsOfItsReach) {
  const vorq::VorqParse parsed = vorq::ParseVorqLine(
      "0,0,6,1100,20,90,90,10,80,80,80,80,80,80,80,80,80,4,600,54300,400,100,100,10,10, 0,0,0, "
      "0,0,0, 0,0,0, 0,1,0,0,900,162,165.8,21,21,21,0,0,0,0,0,0,0,0\r\n");
  ASSERT_TRUE(parsed.ok) << parsed.reason;
  const double reach = vorq::SideGobReach(parsed.input);
  EXPECT_GT(reach, 400);
  EXPECT_LT(reach, 2000);
  const auto run = [&](double extent) {
    vorq::VorqInput in = parsed.input;
    in.side[0].extent = extent;
    const vorq::VorqResults r = vorq::RunVorqModel(in);
    EXPECT_TRUE(r.ok) << extent << ": " << r.reason;
    return r;
  };
  const vorq::VorqResults wide = run(54300), atReach = run(reach), short_ = run(0.8 * reach);
  EXPECT_EQ(wide.numbers, atReach.numbers);
  EXPECT_LT(wide(2), 2000) << "elements of the development row";
  for (int i = 3; i <= vorq::kResultCount; ++i) {
    if (i == 8 || i == 9) continue;  // sweeps of the solution
    EXPECT_NEAR(short_(i), wide(i), 1e-7 * std::fabs(wide(i))) << i;
  }
}

}  // namespace
}  // namespace tesk
