// Cases across the input space (both unit systems, advanced geometry, every loading condition,
// rows and side-gob pillars left, barriers with slab cuts) whose stability factors were computed
// by an independent implementation of the model's formulas, written from the formulas alone.
// The two implementations were also compared on some thousands of random inputs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/ModelInput.h"
#include "analysis/StageDrivers.h"
#include "analysis/TraditionalAnalysis.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

// Runs fixed inputs through the development/retreat model and the longwall model and compares the
// stability factors with stored ones. Each table row is a full case; fillCommon copies the part
// both models share into a VornaData or FenuData record, and each test adds the loads and gobs of
// its own model. The development test uses the complete analysis call, while the longwall test
// prepares the input, changes the working block and then runs the stages, in that order. Each case
// gets fresh models, so no result carries over.
struct DevReference {
  int16_t unitSystem;
  // h goes to the entry height and H to the cover depth. Lengths, strength and unit weight are in
  // ft, psi and pcf when unitSystem is 0, and in m, MPa and kN/m3 when it is 1.
  double h, H, we, breadth, strength, unitWeight;
  int16_t entries, advanced;
  // One element per pillar row, which is entries - 1: 10 entries go with 9 centres. fillCommon
  // takes its loop count from centres, so spacing and angles must not be shorter.
  std::vector<double> centres, spacing, angles;
  int16_t loadingCondition;
  double activeExtent, activeAngle;
  SideGobRec gob1, gob2;
  // One flag per row, 1 for a row left in place.
  std::vector<int16_t> rowsLeft;
  float widthA;
  int16_t autoArch;
  float archFactor;
  double sf1, sf2;
};

// Rows are positional, so swapping two neighbouring double fields in DevReference would shift
// values with no compile error. Cases with advanced 0 repeat one spacing and 90 degrees and have
// autoArch 1; cases with advanced 1 vary both by row and have autoArch 0. A failure in just one of
// these groups can therefore come from the geometry or from the arch factor.
const DevReference kDevCases[] = {
    {0,
     9.1,
     1610.0,
     22.7,
     298.1,
     962.396,
     162.167,
     10,
     0,
     {128.4, 120.8, 87.9, 128.2, 61.7, 123.1, 90.3, 104.1, 61.3},
     {106.3, 106.3, 106.3, 106.3, 106.3, 106.3, 106.3, 106.3, 106.3},
     {90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0},
     0,
     1370.1,
     23.1,
     {1680.2, 15.5, 38.4, 17.1},
     {220.0, 26.4, 90.0, 0.0},
     {0, 0, 0, 0, 0, 0, 0, 0, 1},
     44.0f,
     1,
     0.8500000238418579f,
     1.497697905316821,
     1.547852606705498},
    {0,
     9.4,
     1041.2,
     17.3,
     255.6,
     612.12,
     152.302,
     10,
     1,
     {96.4, 56.8, 60.7, 66.7, 37.8, 45.8, 102.8, 78.0, 92.4},
     {159.1, 57.3, 77.8, 138.3, 108.8, 50.9, 114.9, 60.3, 60.2},
     {51.0, 38.7, 35.9, 72.7, 46.7, 86.0, 37.9, 55.7, 74.0},
     1,
     1861.1,
     16.7,
     {1443.3, 21.0, 74.6, 7.4},
     {120.8, 21.3, 93.6, 0.0},
     {0, 0, 0, 0, 0, 0, 0, 0, 1},
     47.29999923706055f,
     0,
     0.8500000238418579f,
     1.039117858883004,
     0.7648910075486581},
    {0,
     10.4,
     969.1,
     18.5,
     542.4,
     768.568,
     151.828,
     6,
     0,
     {57.6, 111.7, 51.6, 102.9, 50.2},
     {99.0, 99.0, 99.0, 99.0, 99.0},
     {90.0, 90.0, 90.0, 90.0, 90.0},
     2,
     1737.9,
     23.3,
     {290.6, 17.8, 47.7, 23.2},
     {1979.7, 18.4, 55.1, 0.0},
     {0, 0, 0, 0, 1},
     50.900001525878906f,
     1,
     0.8500000238418579f,
     1.2889516465649107,
     1.1724184381839486},
    {0,
     4.4,
     539.9,
     22.3,
     356.2,
     804.143,
     162.195,
     8,
     1,
     {80.9, 49.7, 63.2, 106.0, 43.9, 79.2, 104.5},
     {67.6, 122.8, 152.2, 68.6, 98.6, 127.6, 89.6},
     {47.6, 68.6, 74.9, 43.7, 69.6, 65.5, 72.8},
     3,
     904.9,
     20.5,
     {1819.2, 21.8, 70.5, 2.8},
     {1032.9, 27.1, 82.7, 0.0},
     {0, 0, 0, 0, 0, 0, 1},
     59.099998474121094f,
     0,
     0.8500000238418579f,
     3.4135315958647836,
     2.4885297806775974},
    {1,
     2.3,
     132.0,
     5.0,
     57.3,
     6.171,
     24.687,
     5,
     0,
     {28.1, 37.1, 29.8, 19.6},
     {47.7, 47.7, 47.7, 47.7},
     {90.0, 90.0, 90.0, 90.0},
     1,
     133.1,
     19.7,
     {546.4, 23.5, 14.2, 1.9},
     {598.3, 24.0, 6.8, 0.0},
     {0, 0, 0, 1},
     13.199999809265137f,
     1,
     0.8500000238418579f,
     7.474913974561291,
     6.31778219998056},
    {1,
     3.0,
     178.3,
     6.1,
     177.3,
     6.021,
     22.391,
     5,
     1,
     {40.3, 26.7, 23.1, 21.7},
     {16.5, 37.1, 18.0, 17.7},
     {52.1, 42.5, 39.0, 59.9},
     3,
     320.6,
     16.0,
     {527.0, 15.4, 20.7, 9.7},
     {577.3, 21.5, 7.9, 0.0},
     {0, 0, 0, 1},
     6.300000190734863f,
     0,
     0.8500000238418579f,
     1.2411737409016719,
     1.1522101967660994},
    {0,
     8.1,
     1432.0,
     17.8,
     255.1,
     670.186,
     140.669,
     9,
     0,
     {39.0, 45.0, 46.9, 49.4, 63.5, 79.4, 70.8, 131.2},
     {131.1, 131.1, 131.1, 131.1, 131.1, 131.1, 131.1, 131.1},
     {90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0},
     3,
     1923.3,
     16.5,
     {1581.9, 21.3, 79.5, 21.5},
     {1354.3, 26.7, 80.1, 0.0},
     {0, 0, 0, 0, 0, 0, 0, 1},
     34.70000076293945f,
     1,
     0.8500000238418579f,
     0.5551553486041957,
     0.3235812305934485},
    {1,
     2.0,
     182.8,
     6.3,
     106.1,
     8.754,
     25.99,
     5,
     1,
     {18.6, 17.6, 40.0, 32.5},
     {31.6, 48.1, 27.4, 39.8},
     {45.9, 58.7, 79.3, 85.3},
     2,
     451.2,
     27.4,
     {190.8, 20.9, 41.0, 12.0},
     {128.4, 18.6, 21.3, 0.0},
     {0, 0, 0, 1},
     8.699999809265137f,
     0,
     0.8500000238418579f,
     6.349028466290965,
     4.535661653292234},
};

// The fields up to angles, and the two arch fields, need the same names as in DevReference because
// fillCommon reads both structs by name.
struct FenuReference {
  int16_t unitSystem;
  double h, H, we, breadth, strength, unitWeight;
  int16_t entries, advanced;
  std::vector<double> centres, spacing, angles;
  double panel1, angle1, panel2, angle2, barrier1, barrier2;
  int16_t autoArch;
  float archFactor;
  double sf[5];  // by LoadingStage 1..5
};

// The first case has no barriers and the other three have one on both sides. The factors fall from
// stage 1 to stage 5 in each case, so a rising pair points to values entered out of order.
const FenuReference kFenuCases[] = {
    {0,
     8.9,
     1792.2,
     17.8,
     240.5,
     883.372,
     159.479,
     6,
     0,
     {89.8, 105.0, 109.4, 122.0, 100.3},
     {86.2, 86.2, 86.2, 86.2, 86.2},
     {90.0, 90.0, 90.0, 90.0, 90.0},
     1282.3000000000002,
     17.5,
     834.3,
     25.0,
     0.0,
     0.0,
     1,
     0.8500000238418579f,
     {1.649011857714547, 0.9909220177254529, 0.7963695292029657, 0.5540261298615426,
      0.5067324947805261}},
    {0,
     10.0,
     1476.7,
     22.0,
     118.1,
     781.165,
     163.358,
     4,
     1,
     {140.4, 53.5, 52.9},
     {116.2, 128.8, 96.2},
     {39.3, 45.9, 80.3},
     1855.0,
     28.0,
     1006.8,
     17.1,
     53.3,
     112.8,
     0,
     0.8500000238418579f,
     {0.8096301729553875, 0.33132820817670267, 0.27355505423021625, 0.23327882939963224,
      0.2272897026672744}},
    {1,
     2.1,
     472.9,
     4.5,
     164.5,
     8.532,
     26.44,
     4,
     0,
     {39.0, 32.6, 14.6},
     {30.2, 30.2, 30.2},
     {90.0, 90.0, 90.0},
     398.7,
     24.4,
     140.1,
     25.6,
     30.9,
     42.2,
     1,
     0.8500000238418579f,
     {4.79064399351799, 3.1645352154135096, 2.438561426421287, 2.3089351806274783,
      2.257505792640401}},
    {1,
     2.1,
     146.9,
     4.9,
     97.7,
     7.172,
     25.611,
     3,
     1,
     {38.4, 40.9},
     {49.8, 33.7},
     {78.5, 52.6},
     37.099999999999994,
     15.8,
     489.3,
     25.4,
     42.2,
     40.0,
     0,
     0.8500000238418579f,
     {10.515146312572686, 10.490040682145054, 10.465054648987504, 10.363086650657912,
      10.319991839035431}},
};

template <typename Rec, typename Case>
void fillCommon(Rec& r, const Case& c) {
  r.EntryHeight = c.h;
  r.DepthCover = c.H;
  r.EntryWidth = c.we;
  r.BreadthAMZ = c.breadth;
  r.CoalStrength = c.strength;
  r.UnitWeight = c.unitWeight;
  r.NumberEntries = c.entries;
  r.AdvancedGeometry = c.advanced;
  // Both forms of the crosscut geometry are filled. They agree in the simple cases, but in the
  // second development case the single values say 159.1 at 90 degrees while row 2 of the tables
  // has 57.3 at 38.7, so reading the wrong form would miss the expected factors.
  r.XcutSpacing = c.spacing[0];
  r.XcutAngle = 90;
  for (size_t i = 0; i < c.centres.size(); ++i) {
    // The vectors count from 0 and the record's arrays from 1.
    r.EntryCenters(int(i) + 1) = c.centres[i];
    r.AdvXcutSpacing(int(i) + 1) = c.spacing[i];
    r.AdvXcutAngles(int(i) + 1) = c.angles[i];
  }
  r.AutoArch = c.autoArch;
  r.ArchFactor = c.archFactor;
}

// The tolerance is relative: a factor of 1.5 may differ by 1.5e-10 and one of 10 by 1e-9. An
// expected value of 0 would demand an exact match.
double tolerance(double expected) { return std::fabs(expected) * 1e-10; }

TEST(ReferenceCases, DevelopmentAndRetreat) {
  for (const auto& c : kDevCases) {
    SCOPED_TRACE(testing::Message() << "expected SFs " << c.sf1 << " / " << c.sf2);
    // No call receives the port, yet the load model tests read refusal prompts from such an
    // object, so it takes effect by being constructed and has to outlive the run.
    test::ScriptedMessagePort port;
    VornaData v;
    fillCommon(v, c);
    v.LoadingCondition = c.loadingCondition;
    v.ActiveGob = {c.activeExtent, c.activeAngle};
    v.SideGob1 = c.gob1;
    v.SideGob2 = c.gob2;
    for (size_t i = 0; i < c.rowsLeft.size(); ++i)
      v.PillarsLeft.PillarLeft(int(i) + 1) = c.rowsLeft[i];
    v.PillarsLeft.FirstRowLeft = 1;
    v.PillarsLeft.WidthA = c.widthA;
    auto models = std::make_unique<PillarModels>();
    const AnalysisRun run = RunVornaAnalysis(*models, v, ModelSettings{c.unitSystem, 1, 0, 0},
                                             SeamPass::SingleSeam, nullptr);
    // A failed ASSERT leaves the whole test, so later cases are not tried; a factor that is merely
    // off lets the loop go on.
    ASSERT_TRUE(run.ok()) << run.errorDescription;
    EXPECT_NEAR(models->results.StageSF(1), c.sf1, tolerance(c.sf1));
    EXPECT_NEAR(models->results.StageSF(2), c.sf2, tolerance(c.sf2));
  }
}

// The longwall stages with barriers beside the panels. No longwall run takes a barrier from its
// record (the form shows none), so the barriers are put into the working block after the input
// preparation: this checks the stage computation itself.
TEST(ReferenceCases, LongwallStages) {
  for (const auto& c : kFenuCases) {
    SCOPED_TRACE(testing::Message() << "expected development SF " << c.sf[0]);
    test::ScriptedMessagePort port;
    FenuData f;
    fillCommon(f, c);
    // One run with this selection has to fill all five stages read below.
    f.LoadingSelection = 3;
    f.ActiveGob = {0, 21};
    f.SideGob1 = {c.panel1, c.angle1, 0, 0};
    f.SideGob2 = {c.panel2, c.angle2, 0, 0};
    auto models = std::make_unique<PillarModels>();
    // Has to come before the barrier writes: it prepares the working block from a record whose
    // barriers are 0, and the stage run then works on the changed block.
    ASSERT_TRUE(FENU_PrepareInput(*models, f, ModelSettings{c.unitSystem, 1, 0, 0}));
    models->shared.ModelBarrierWidth(1) = c.barrier1;
    models->shared.ModelBarrierWidth(2) = c.barrier2;
    FENU_RunSingleSeam(*models, f, c.unitSystem, nullptr);
    for (int ls = 1; ls <= 5; ++ls) {
      EXPECT_NEAR(models->results.FenuStageSF(ls), c.sf[ls - 1], tolerance(c.sf[ls - 1]))
          << "stage " << ls;
    }
  }
}

}  // namespace
}  // namespace tesk
