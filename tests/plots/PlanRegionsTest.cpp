// Gob and barrier regions, slab cuts, dimension positions and centring.
#include <gtest/gtest.h>

#include <cmath>

#include "plots/PlanGeometry.h"
#include "plots/PlanMath.h"
#include "plots/PlanRegions.h"
#include "plots/PlanSteps.h"
#include "analysis/ModelInput.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Settings.h"
#include "support/LongwallHiddenFields.h"

namespace tesk {
namespace {

// Three entries 20 wide at 80 ft centres, square crosscuts every 100: before any region the
// pillars span x 20..80 and 100..160, the section's top is 40 + 6 x 100 = 640.
struct Plan3 {
  PlanInput in;
  RowGeomRec geom;
  PlanCoords plan;
  // With the longwall analysis the second argument carries the panel selection, since PlanInput
  // takes both through LoadingCondition.
  explicit Plan3(PlanAnalysis analysis = PlanAnalysis::Vorna, int16_t loading = 0) {
    in.Analysis = analysis;
    in.NumberEntries = 3;
    in.EntryWidth = 20;
    in.XcutSpacing = 100;
    in.XcutAngle = 90;
    in.LoadingCondition = loading;
    // Three entries leave two pillar rows, counted from 1. The row geometry repeats the spacing
    // and angle of the input, so a test that changes one changes both.
    for (int k = 1; k <= 2; ++k) {
      in.EntryCenters(k) = 80;
      geom.RowXcutSpacing(k) = 100;
      geom.RowXcutAngle(k) = 90;
    }
    // Values are extent, 21, barrier width and slab cut, in that order; the two sides differ in
    // extent and barrier so that a mix-up of sides shows in the sums.
    in.SideGob1 = {300, 21, 50, 0};
    in.SideGob2 = {200, 21, 40, 0};
    in.Options = {0, 0, 0, 0, 0, 0};
  }
  // Stops before the dimension and centring steps, so coordinates still count from the left edge
  // of the drawing. Pillars come first because the regions are laid out around them.
  void Regions() {
    PreparePillarPlot(in, geom, plan);
    CalcGobAndBarrierCoords(in, geom, plan);
  }
};

TEST(PlanRegions, DevelopmentLoadShowsNoRegionAndCentresOnTheLastRow) {
  for (int16_t loading : {0, 1}) {
    SCOPED_TRACE(loading);
    Plan3 p(PlanAnalysis::Vorna, loading);
    PreparePlan(p.in, p.geom, p.plan, false);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(p.plan.RegionShown(r), 0);
    // Height 640 x 1.2 x 1.2; width 640 first centres the section 0..160: dx = 240.
    EXPECT_FLOAT_EQ(p.plan.TotalHeight, 921.6f);
    // Centring widens 640 by the shift of 240 to 880, still less than 921.6, so the height sets
    // the side of the square.
    EXPECT_FLOAT_EQ(p.plan.TotalWidth, p.plan.TotalHeight);
    EXPECT_FLOAT_EQ(p.plan.PillarX1(1, 1), 20 + 240);
    EXPECT_FLOAT_EQ(p.plan.PillarX2(2, 1), 160 + 240);
    // Vertically centred on the top of the section: dy = (921.6 - 640) / 2.
    EXPECT_FLOAT_EQ(p.plan.PillarY1(1, 1), 60 + 140.8f);
  }
}

TEST(PlanRegions, OneSideGobShiftsTheSectionSoTheGobStartsAtZero) {
  Plan3 p(PlanAnalysis::Vorna, 2);
  p.Regions();
  // Loading 2 has one side gob: region 1 is the gob and region 2 its barrier. Regions 3 and 4, the
  // second side's barrier and gob, appear with loading 3.
  EXPECT_EQ(p.plan.RegionShown(1), 1);
  EXPECT_EQ(p.plan.RegionShown(2), 1);
  EXPECT_EQ(p.plan.RegionShown(3), 0);
  EXPECT_EQ(p.plan.RegionShown(4), 0);
  // Gob 0..300, barrier 300..350, entry 1 350..370, first pillar from 370; all 768 high.
  EXPECT_FLOAT_EQ(p.plan.RegionX1(1), 0);
  EXPECT_FLOAT_EQ(p.plan.RegionX2(1), 300);
  EXPECT_FLOAT_EQ(p.plan.RegionX1(2), 300);
  EXPECT_FLOAT_EQ(p.plan.RegionX3(2), 350);
  EXPECT_FLOAT_EQ(p.plan.PillarX1(1, 1), 370);
  // The regions reach 1.2 times the section's top: 1.2 x 640 = 768.
  EXPECT_FLOAT_EQ(p.plan.RegionY4(1), 768);
  EXPECT_FLOAT_EQ(p.plan.RegionY6(2), 768);
  // A region has six corners. Without a slab cut the sixth falls on the fourth, which leaves a
  // plain rectangle.
  EXPECT_FLOAT_EQ(p.plan.RegionX6(2), p.plan.RegionX4(2));
  EXPECT_FLOAT_EQ(p.plan.TotalWidth, 640 + 50 + 300);
  EXPECT_FLOAT_EQ(p.plan.TotalHeight, p.plan.TotalWidth);

  // Centring adds its shift to the width as well: (990 - 510) / 2 = 240 gives 990 + 240 = 1230,
  // and (1230 - 768) / 2 = 231 is then the upward shift.
  AdjustPlot(p.in, p.plan);
  // Right edge 510 centred in 990 (dx 240); top of the gob 768 centred in the new square 1230.
  EXPECT_FLOAT_EQ(p.plan.RegionX1(1), 240);
  EXPECT_FLOAT_EQ(p.plan.TotalWidth, 1230);
  EXPECT_FLOAT_EQ(p.plan.TotalHeight, 1230);
  EXPECT_FLOAT_EQ(p.plan.RegionY1(1), 231);
}

TEST(PlanRegions, LooseGobExtentIsTwiceTheBarrierUnlessThereIsNone) {
  struct Case {
    double barrier;
    double drawn;
  };
  // A barrier of 30 draws the gob 2 x 30 = 60 wide in place of its extent. Doubling a barrier of 0
  // would leave no gob to see, so the extent of 300 stays.
  for (const Case& c : {Case{30, 60}, Case{0, 300}}) {
    SCOPED_TRACE(c.barrier);
    Plan3 p(PlanAnalysis::Vorna, 2);
    p.in.Options.PlotGobExtLoose = 1;
    p.in.SideGob1.BarrierWidth = c.barrier;
    p.Regions();
    EXPECT_FLOAT_EQ(p.plan.RegionX2(1) - p.plan.RegionX1(1), c.drawn);
  }
}

TEST(PlanRegions, RowsLeftBesideTheBarriersMoveTheGobsOut) {
  Plan3 p(PlanAnalysis::Vorna, 3);
  p.in.RowAFlag = 1;
  p.in.RowBFlag = 1;
  p.in.WidthA = 40;
  p.in.WidthB = 30;
  p.Regions();
  // Region 1 leaves two entries and row A between itself and the barrier; still starts at 0.
  EXPECT_FLOAT_EQ(p.plan.RegionX1(1), 0);
  // From the left: gob 0..300, entry 300..320, row A 320..360, entry 360..380, then the barrier
  // from 380.
  EXPECT_FLOAT_EQ(p.plan.RegionX1(2) - p.plan.RegionX2(1), 20 + 40 + 20);
  EXPECT_FLOAT_EQ(p.plan.BarrierPillarX1(1, 1), p.plan.RegionX2(1) + 20);
  EXPECT_FLOAT_EQ(p.plan.BarrierPillarX2(1, 1), p.plan.RegionX1(2) - 20);
  // Region 3 one entry beyond the last pillar row, region 4 beyond row B.
  EXPECT_FLOAT_EQ(p.plan.RegionX1(3), p.plan.PillarX2(2, 1) + 20);
  EXPECT_FLOAT_EQ(p.plan.RegionX2(3) - p.plan.RegionX1(3), 40);
  EXPECT_FLOAT_EQ(p.plan.RegionX1(4) - p.plan.RegionX2(3), 20 + 30 + 20);
  EXPECT_FLOAT_EQ(p.plan.BarrierPillarX1(2, 1), p.plan.RegionX2(3) + 20);
  EXPECT_FLOAT_EQ(p.plan.RegionX2(4) - p.plan.RegionX1(4), 200);
  // Beyond the base 640, each side adds its barrier and gob (50 + 300 and 40 + 200), and each
  // extra row adds its width with an entry on both sides (20 + 40 + 20 = 80 and 20 + 30 + 20 =
  // 70).
  EXPECT_FLOAT_EQ(p.plan.TotalWidth, 640 + 50 + 300 + 80 + 40 + 200 + 70);
}

TEST(PlanRegions, SlabCutOnlyOnTheSecondBarrierNotchesOnlyRegionThree) {
  Plan3 p(PlanAnalysis::Vorna, 3);
  // SideGob1 keeps its slab cut of 0, so a cut applied to the wrong side would show in region 2.
  p.in.SideGob2.SlabCut = 10;
  p.Regions();
  // Region 2 stays a rectangle.
  EXPECT_EQ(p.plan.RegionX4(2), p.plan.RegionX1(2));
  EXPECT_EQ(p.plan.RegionY3(2), p.plan.RegionY4(2));
  // Region 3: (x1,0) (x2,0) (x2,top) (x1+10,top) (x1+10,y6+10) (x1,y6), the notch one crosscut
  // width above pillar 4 of the last row (top of that pillar 440).
  const float x1 = p.plan.RegionX1(3);
  // The cut is taken from the left edge, the side of the second barrier that faces the section;
  // the first barrier is notched on its right edge instead.
  EXPECT_FLOAT_EQ(p.plan.RegionX4(3), x1 + 10);
  EXPECT_FLOAT_EQ(p.plan.RegionX5(3), x1 + 10);
  EXPECT_FLOAT_EQ(p.plan.RegionX6(3), x1);
  EXPECT_FLOAT_EQ(p.plan.RegionY4(3), 768);
  EXPECT_FLOAT_EQ(p.plan.RegionY6(3), 440 + 20);
  // The notch climbs as far as it goes in, because the crosscuts are square: 10 across and 10 up,
  // from 460 to 470.
  EXPECT_FLOAT_EQ(p.plan.RegionY5(3), 440 + 20 + 10);
}

TEST(PlanRegions, SlabCutOnTheFirstBarrierNotchesItsSectionSide) {
  Plan3 p(PlanAnalysis::Vorna, 2);
  p.in.SideGob1.SlabCut = 15;
  // Both the row angles and the plan's angle are turned, so that the two records describe the same
  // crosscuts.
  for (int k = 1; k <= 2; ++k) p.geom.RowXcutAngle(k) = 30;
  p.in.XcutAngle = 30;
  p.Regions();
  const float x2 = p.plan.RegionX2(2);
  // The sine of 30 degrees is 0.5, so a crosscut 20 wide takes up 20 / 0.5 = 40 along the entry.
  // The notch therefore begins 40 above the top of pillar 4.
  const float y3 = p.plan.PillarY4(1, 4) + 20 / 0.5f;
  EXPECT_FLOAT_EQ(p.plan.RegionX3(2), x2);
  EXPECT_NEAR(p.plan.RegionY3(2), y3, 1e-3);
  EXPECT_FLOAT_EQ(p.plan.RegionX4(2), x2 - 15);
  // The slab's slanted end follows the crosscut: 15 across rises 15 / 0.5 = 30.
  EXPECT_NEAR(p.plan.RegionY4(2), y3 + 15 / 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(p.plan.RegionX5(2), x2 - 15);
  // Corners 5 and 6 form the top edge here, whereas in region 3 the top edge is corners 3 and 4.
  // Code that reads a corner by its number has to know which side the region is on.
  EXPECT_FLOAT_EQ(p.plan.RegionY5(2), p.plan.RegionY6(2));
  EXPECT_EQ(p.plan.RegionY1(2), 0);
  EXPECT_FLOAT_EQ(p.plan.RegionX6(2), p.plan.RegionX1(2));
}

TEST(PlanRegions, CrosscutDimensionColumnsStandLeftOfTheDrawing) {
  struct Case {
    int16_t single;
    float room;  // m + 2 ew
  };
  for (const Case& c : {Case{0, 40 + 40}, Case{1, 20 + 40}}) {
    SCOPED_TRACE(c.single);
    Plan3 p(PlanAnalysis::Vorna, 0);
    p.in.Options.PlotXcutDims = 1;
    p.in.Options.PlotSingleXcutDims = c.single;
    p.Regions();
    // Kept beforehand because CalcDimCoords changes the width in place.
    const float widthBefore = p.plan.TotalWidth;
    CalcDimCoords(p.in, p.geom, p.plan);
    EXPECT_FLOAT_EQ(p.plan.PillarX1(1, 1), 20 + c.room);
    EXPECT_EQ(p.plan.XcutDimShown(1), 1);
    // A single column serves all rows and is held in row 1's place, so row 2 shows nothing.
    EXPECT_EQ(p.plan.XcutDimShown(2), c.single == 0 ? 1 : 0);
    // Row i stands (n - i) entry widths left of the drawing (row 1 alone: one entry width).
    EXPECT_FLOAT_EQ(p.plan.PillarX1(1, 1) - p.plan.XcutDimX(1), c.single == 0 ? 40 : 20);
    if (c.single == 0) {
      // Row 2 of n = 3 entries stands (3 - 2) x 20 = 20 away, between row 1's column and the
      // drawing.
      EXPECT_FLOAT_EQ(p.plan.PillarX1(1, 1) - p.plan.XcutDimX(2), 20);
    }
    // The room is added to the width twice, 160 for two columns or 120 for one, while the drawing
    // moves right by it once. The width does not end below the height.
    EXPECT_FLOAT_EQ(p.plan.TotalWidth, std::max(widthBefore + 2 * c.room, p.plan.TotalHeight));
  }
}

TEST(PlanRegions, GobAndSlabDimensionLinesSitAboveTheRegions) {
  Plan3 p(PlanAnalysis::Vorna, 3);
  p.in.Options.PlotGobDims = 1;
  p.in.SideGob1.SlabCut = 10;
  p.in.SideGob2.SlabCut = 12;
  p.Regions();
  CalcDimCoords(p.in, p.geom, p.plan);
  EXPECT_FLOAT_EQ(p.plan.GobDimY(1), 50);
  // One entry width above the regions' top: 768 + 20 = 788.
  EXPECT_FLOAT_EQ(p.plan.GobDimY(2), 768 + 20);
  EXPECT_FLOAT_EQ(p.plan.GobDimY(3), 768 + 20);
  // Slab values are indexed by the barrier's region, 2 and 3, not by side gob 1 and 2.
  EXPECT_FLOAT_EQ(p.plan.SlabDimValue(2), 10);
  EXPECT_FLOAT_EQ(p.plan.SlabDimValue(3), 12);
  const float before = p.plan.GobDimY(1);
  AdjustPlot(p.in, p.plan);
  // The foot of region 1 was at 0, so after centring its Y is the upward shift itself, and the
  // dimension line must have moved by the same amount.
  EXPECT_FLOAT_EQ(p.plan.GobDimY(1) - before, p.plan.RegionY1(1));
}

TEST(PlanRegions, LongwallPanelsOneWayAndTwoWay) {
  struct Case {
    int16_t selection;
    int shown;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 4}}) {
    SCOPED_TRACE(c.selection);
    Plan3 p(PlanAnalysis::Fenu, c.selection);
    p.in.Options.PlotGobLengthShort = 0;
    p.Regions();
    int shown = 0;
    // RegionShown is 1 or 0, so the sum counts the regions: two for panels on one side, four for
    // both.
    for (int r = 1; r <= 4; ++r) shown += p.plan.RegionShown(r);
    EXPECT_EQ(shown, c.shown);
    if (c.shown > 0) {
      EXPECT_FLOAT_EQ(p.plan.RegionY3(1), 768);
    }
    // Without panels the longwall height stays 1.2 x top.
    if (c.shown == 0) {
      EXPECT_FLOAT_EQ(p.plan.TotalHeight, 1.2f * 768);
    }
  }
}

TEST(PlanRegions, LongwallShortGobsStopAtTheHighestPillar) {
  Plan3 p(PlanAnalysis::Fenu, 2);
  p.in.Options.PlotGobLengthShort = 1;
  p.Regions();
  // Short gobs end at the section's top, 640, without the factor of 1.2 that gives 768.
  EXPECT_FLOAT_EQ(p.plan.RegionY3(1), 640);
  EXPECT_FLOAT_EQ(p.plan.RegionY4(2), 640);
}

TEST(PlanRegions, FullPreparationEndsSquare) {
  for (int16_t loading : {0, 1, 2, 3}) {
    for (bool dims : {false, true}) {
      Plan3 p(PlanAnalysis::Vorna, loading);
      p.in.Options = {1, 1, 0, 1, 1, 1};
      // Row A is flagged under every loading, also 0 and 1, where no gob or barrier is shown.
      p.in.RowAFlag = 1;
      p.in.WidthA = 40;
      PreparePlan(p.in, p.geom, p.plan, dims);
      EXPECT_GT(p.plan.TotalWidth, 0);
      // Compared exactly: the two sides must be the same float, not merely close.
      EXPECT_EQ(p.plan.TotalWidth, p.plan.TotalHeight) << loading << dims;
    }
  }
}

TEST(PlanRegions, CentringAnEmptyPlanIsARunTimeError) {
  Plan3 p(PlanAnalysis::Vorna, 0);
  // Widths, centres and both records of the spacing are cleared, since one left over could still
  // give the plan a size.
  p.in.EntryWidth = 0;
  p.in.XcutSpacing = 0;
  p.in.EntryCenters(1) = p.in.EntryCenters(2) = 0;
  p.geom.RowXcutSpacing(1) = p.geom.RowXcutSpacing(2) = 0;
  PreparePillarPlot(p.in, p.geom, p.plan);
  CalcGobAndBarrierCoords(p.in, p.geom, p.plan);
  EXPECT_EQ(p.plan.TotalWidth, 0);
  // The centring shift is a fraction of the total width, so a width of 0 has to end in an error
  // before it can turn coordinates into NaN.
  EXPECT_THROW(AdjustPlot(p.in, p.plan), AppError);
}

TEST(PlanSteps, RunOnTheWorkingRecordsAndTheSettings) {
  // These records are shared by the whole test program, so they are cleared here against earlier
  // tests and again at the end for later ones.
  Project().reset();
  Plan().reset();
  ResetSettings();
  settings().PlotSingleXcutDims = 0;
  VornaData& v = Project().VornaInput;
  v.NumberEntries = 3;
  v.EntryWidth = 20;
  v.XcutSpacing = 100;
  v.XcutAngle = 90;
  v.EntryCenters(1) = v.EntryCenters(2) = 80;
  v.LoadingCondition = 2;
  v.SideGob1 = {300, 21, 50, 0};
  for (int k = 1; k <= 2; ++k) {
    Plan().VornaRowGeom.RowXcutSpacing(k) = 100;
    Plan().VornaRowGeom.RowXcutAngle(k) = 90;
  }
  ASSERT_TRUE(PreparePlanOf(PlanAnalysis::Vorna, true));

  PlanInput in = PlanInputOf(v, PlanOptionsFromSettings());
  EXPECT_EQ(in.Options.PlotSingleXcutDims, 0);
  // A copy, so that preparing the expected plan cannot touch the working record.
  RowGeomRec geom = Plan().VornaRowGeom;
  PlanCoords expected;
  PreparePlan(in, geom, expected, true);
  EXPECT_EQ(Plan().Coords, expected);
  EXPECT_EQ(Plan().Coords.XcutDimShown(2), 1);
  Project().reset();
  Plan().reset();
}

// A longwall plan takes the panels' barrier widths and slab cuts as 0, as every longwall run
// does: whatever the record stores there, each window kind prepares and draws the plan of the
// record that stores 0 (the preview, View Plan, View Plots and its print all start here).
TEST(LongwallPlan, StoredBarriersAndSlabCutsAreDrawnAsNone) {
  FenuData base;
  base.NumberEntries = 3;
  base.EntryWidth = 18;
  base.XcutSpacing = 120;
  base.XcutAngle = 90;
  base.EntryCenters(1) = 100;
  base.EntryCenters(2) = 120;
  // Selection 3 shows panels on both sides, so a stored value that slipped through on either gob
  // would change the drawing.
  base.LoadingSelection = 3;
  base.SideGob1 = {1000, 21, 0, 0};
  base.SideGob2 = {1000, 21, 0, 0};
  auto draw = [](const FenuData& f, PlanWindowKind kind) {
    // The reset drops the previous plan and its row geometry, which is why the rows are filled
    // again on each call.
    Plan().reset();
    Project().FenuInput = f;
    for (int k = 1; k <= 2; ++k) {
      Plan().FenuRowGeom.RowXcutSpacing(k) = 120;
      Plan().FenuRowGeom.RowXcutAngle(k) = 90;
    }
    EXPECT_TRUE(PreparePlanOf(PlanAnalysis::Fenu, kind != PlanWindowKind::Preview));
    // The pair holds copies, so a later call that resets the plan leaves earlier results intact.
    return std::pair{Plan().Coords, DrawPreparedPlan(PlanAnalysis::Fenu, kind)};
  };
  for (const PlanWindowKind kind :
       {PlanWindowKind::Preview, PlanWindowKind::Zoomable, PlanWindowKind::FixedScale}) {
    // Each window kind has its own reference, as the preview is prepared without dimensions.
    const auto [coords, picture] = draw(base, kind);
    for (const test::HiddenFieldsCase& c : test::kHiddenLongwallFields) {
      SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(int(kind)));
      // Every case edits a fresh copy, so only its own fields differ from the base.
      FenuData stored = base;
      c.edit(stored);
      const PlanInput in = PlanInputOf(stored, PlanOptions{});
      EXPECT_EQ(in.SideGob1, LongwallSideGob(stored.SideGob1));
      EXPECT_EQ(in.SideGob2.BarrierWidth, 0);
      EXPECT_EQ(in.SideGob2.SlabCut, 0);
      // Only the barrier and slab cut are dropped; the stored extent still reaches the plan.
      EXPECT_EQ(in.SideGob1.Extent, stored.SideGob1.Extent);
      const auto [drawnCoords, drawn] = draw(stored, kind);
      EXPECT_EQ(drawnCoords, coords);
      EXPECT_EQ(drawn, picture);
    }
  }
  Project().reset();
  Plan().reset();
}

// The larger of two plan values; the second when they are equal or unordered.
TEST(PlanMath, MaxSingleTakesTheSecondUnlessTheFirstIsLarger) {
  EXPECT_EQ(planmath::MaxSingle(2, 1), 2);
  EXPECT_EQ(planmath::MaxSingle(1, 2), 2);
  // A comparison with NaN is false, so the first value does not count as larger. The order of
  // arguments matters: a NaN in second place would be returned.
  EXPECT_EQ(planmath::MaxSingle(std::nanf(""), 1), 1);
}

}  // namespace
}  // namespace tesk
