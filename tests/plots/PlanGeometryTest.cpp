// Rows, row offsets and pillar corners of the plan, for both analyses.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "plots/PlanGeometry.h"
#include "services/AppError.h"

namespace tesk {
namespace {

// n entries ew wide at equal centres c, crosscuts every s at angle a (the form's copy into the
// row-geometry record included).
struct Layout {
  PlanInput in;
  RowGeomRec geom;
  PlanCoords plan;
};

Layout MakeLayout(PlanAnalysis analysis, int n, double ew, double c, double s, double a) {
  Layout l;
  l.in.Analysis = analysis;
  l.in.NumberEntries = static_cast<int16_t>(n);
  l.in.EntryWidth = ew;
  l.in.XcutSpacing = s;
  l.in.XcutAngle = a;
  for (int k = 1; k <= n - 1; ++k) {
    l.in.EntryCenters(k) = c;
    l.geom.RowXcutSpacing(k) = static_cast<float>(s);
    l.geom.RowXcutAngle(k) = static_cast<float>(a);
  }
  return l;
}

double Cot(double deg) { return 1.0 / std::tan(deg * kPlanDegToRad); }

TEST(PlanGeometry, SquareCrosscutsGiveRectanglesAtTheCommonOffset) {
  // Centres 60, 70, 80 with ew 20 and s 80: row i spans Si - c(i) + ew .. Si, pillar j spans
  // 2ew + (j - 1)s + ew .. 2ew + js.
  Layout l = MakeLayout(PlanAnalysis::Vorna, 4, 20, 0, 80, 90);
  const double centres[] = {0, 60, 70, 80};
  for (int k = 1; k <= 3; ++k) l.in.EntryCenters(k) = centres[k];
  PreparePillarPlot(l.in, l.geom, l.plan);

  double si = 0;
  for (int i = 1; i <= 3; ++i) {
    si += centres[i];
    EXPECT_FLOAT_EQ(l.geom.RowYOffset(i), 40);
    for (int j = 1; j <= 6; ++j) {
      SCOPED_TRACE(testing::Message() << "row " << i << " column " << j);
      EXPECT_FLOAT_EQ(l.plan.PillarX1(i, j), si - centres[i] + 20);
      EXPECT_FLOAT_EQ(l.plan.PillarX4(i, j), si - centres[i] + 20);
      EXPECT_FLOAT_EQ(l.plan.PillarX2(i, j), si);
      EXPECT_FLOAT_EQ(l.plan.PillarX3(i, j), si);
      EXPECT_FLOAT_EQ(l.plan.PillarY1(i, j), 40 + (j - 1) * 80 + 20);
      EXPECT_FLOAT_EQ(l.plan.PillarY2(i, j), 40 + (j - 1) * 80 + 20);
      EXPECT_FLOAT_EQ(l.plan.PillarY3(i, j), 40 + j * 80);
      EXPECT_FLOAT_EQ(l.plan.PillarY4(i, j), 40 + j * 80);
      EXPECT_EQ(l.plan.PillarShown(i, j), j <= 4 ? 1 : 0);
    }
  }
  // Extents: width 210, height 40 + 6 x 80 = 520, then squared.
  EXPECT_FLOAT_EQ(l.plan.TotalWidth, 520);
  EXPECT_FLOAT_EQ(l.plan.TotalHeight, 520);
}

TEST(PlanGeometry, TwoEntriesPutTheOnlyRowInTheLeftHalf) {
  Layout l = MakeLayout(PlanAnalysis::Vorna, 2, 20, 80, 100, 60);
  PreparePillarPlot(l.in, l.geom, l.plan);
  // Left half: T = a + 90, so the pillar edges fall to the right.
  const double d = 60 * std::tan(150 * kPlanDegToRad);
  EXPECT_LT(d, 0);
  EXPECT_NEAR(l.plan.PillarY2(1, 1) - l.plan.PillarY1(1, 1), d, 1e-4);
  EXPECT_NEAR(l.plan.PillarY3(1, 1) - l.plan.PillarY4(1, 1), d, 1e-4);
  // The row's offset is raised so the crosscut crosses entry 2 level.
  EXPECT_NEAR(l.geom.RowYOffset(1), 40 + Cot(60) * 60, 1e-4);
}

TEST(PlanGeometry, SkewedChevronCrossesTheMiddleEntryLevelAndRunsOnToTheRight) {
  const double ew = 20, c = 80, a = 60;
  Layout l = MakeLayout(PlanAnalysis::Vorna, 5, ew, c, 100, a);
  PreparePillarPlot(l.in, l.geom, l.plan);  // mid = 3
  for (int j = 1; j <= 6; ++j) {
    SCOPED_TRACE(j);
    // Left half crosses its entries level: row 1 meets row 2, row 2 meets row 3 (entry 3).
    EXPECT_NEAR(l.plan.PillarY3(1, j), l.plan.PillarY4(2, j), 1e-3);
    EXPECT_NEAR(l.plan.PillarY3(2, j), l.plan.PillarY4(3, j), 1e-3);
    // Right half: the crosscut line goes on across entry 4 at the same slope.
    EXPECT_NEAR(l.plan.PillarY4(4, j) - l.plan.PillarY3(3, j), ew * Cot(a), 1e-3);
    EXPECT_NEAR(l.plan.PillarY3(3, j) - l.plan.PillarY4(3, j), (c - ew) * Cot(a), 1e-3);
    // Each crosscut pitch along a skewed row is the spacing.
    EXPECT_NEAR(l.plan.PillarY4(3, j), l.geom.RowYOffset(3) + j * 100, 1e-3);
  }
}

TEST(PlanGeometry, AngleZeroHasSineOneAndLevelEdges) {
  EXPECT_EQ(SinOfAngle(0), 1.0f);
  EXPECT_FLOAT_EQ(SinOfAngle(30), 0.5f);
  Layout l = MakeLayout(PlanAnalysis::Vorna, 3, 20, 80, 100, 0);
  l.geom.RowYOffset(1) = 40;
  CalcPillarCorners(l.in, l.geom, l.plan, 1, 2);
  EXPECT_EQ(l.plan.PillarY1(1, 2), l.plan.PillarY2(1, 2));
  EXPECT_EQ(l.plan.PillarY3(1, 2), l.plan.PillarY4(1, 2));
  // The row offsets need the cotangent of the angle: 0 is a division by zero, not a NaN plan.
  try {
    PreparePillarPlot(l.in, l.geom, l.plan);
    FAIL() << "expected a run-time error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 6);
    EXPECT_NE(e.description().find("crosscut angle"), std::string::npos);
  }
}

TEST(PlanGeometry, PillarDimensionsExchangeWhenTheWidthWouldBeLarger) {
  Layout l = MakeLayout(PlanAnalysis::Vorna, 3, 20, 80, 100, 60);
  const double sa = std::sin(60 * kPlanDegToRad);
  float w = 0, len = 0;
  bool exchanged = true;
  CalcPillarDims(l.in, l.geom, 1, w, len, exchanged);
  EXPECT_FALSE(exchanged);
  EXPECT_NEAR(w, 60, 1e-4);
  EXPECT_NEAR(len, 100 - 20 / sa, 1e-4);

  l.in.EntryCenters(2) = 200;
  CalcPillarDims(l.in, l.geom, 2, w, len, exchanged);
  EXPECT_TRUE(exchanged);
  EXPECT_NEAR(w, sa * 100 - 20, 1e-4);
  EXPECT_NEAR(len, 180 / sa, 1e-3);
  EXPECT_LE(w, len);
}

TEST(PlanGeometry, ActivePanelPillarsLeftAreShownOnlyWithRetreatLoading) {
  for (int16_t loading : {0, 1}) {
    SCOPED_TRACE(loading);
    Layout l = MakeLayout(PlanAnalysis::Vorna, 4, 20, 80, 100, 90);
    l.in.LoadingCondition = loading;
    l.in.PillarLeft(2) = 1;
    PreparePillarPlot(l.in, l.geom, l.plan);
    for (int i = 1; i <= 3; ++i) {
      const int16_t expected = (loading >= 1 && i == 2) ? 1 : 0;
      EXPECT_EQ(l.plan.PillarShown(i, 5), expected);
      EXPECT_EQ(l.plan.PillarShown(i, 6), expected);
    }
    // Columns 5 and 6 are computed and count for the extents in both cases: 40 + 6 x 100.
    EXPECT_FLOAT_EQ(l.plan.PillarY3(2, 6), 640);
    EXPECT_FLOAT_EQ(l.plan.TotalHeight, 640);
    EXPECT_EQ(l.plan.TotalWidth, l.plan.TotalHeight);
  }
}

TEST(PlanGeometry, RowsLeftBesideTheBarriersTakeTheEdgeRowsCrosscuts) {
  Layout l = MakeLayout(PlanAnalysis::Vorna, 3, 20, 80, 100, 90);
  l.in.SideGob1.BarrierWidth = 50;
  l.in.SideGob2.BarrierWidth = 60;
  l.in.RowAFlag = 1;
  l.in.RowBFlag = 1;
  l.in.WidthA = 40;
  l.in.WidthB = 30;
  PreparePillarPlot(l.in, l.geom, l.plan);
  for (int j = 1; j <= 6; ++j) {
    // Row A: left of entry 1, beyond the first barrier and one entry.
    EXPECT_FLOAT_EQ(l.plan.BarrierPillarX1(1, j), -50 - 20 - 40);
    EXPECT_FLOAT_EQ(l.plan.BarrierPillarX2(1, j), -50 - 20);
    EXPECT_FLOAT_EQ(l.plan.BarrierPillarY1(1, j), l.plan.PillarY1(2, j));
    EXPECT_FLOAT_EQ(l.plan.BarrierPillarY3(1, j), l.plan.PillarY3(2, j));
    // Row B: right of the last entry, beyond the second barrier and one entry (S = 160).
    EXPECT_FLOAT_EQ(l.plan.BarrierPillarX1(2, j), 160 + 20 + 60 + 20);
    EXPECT_FLOAT_EQ(l.plan.BarrierPillarX3(2, j), 160 + 20 + 60 + 20 + 30);
    EXPECT_FLOAT_EQ(l.plan.BarrierPillarY2(2, j), l.plan.PillarY2(1, j));
  }
  for (int j = 7; j <= 10; ++j) EXPECT_EQ(l.plan.BarrierPillarX1(1, j), 0);
}

TEST(PlanGeometry, LongwallBeltEntryPatternSlopesEveryRowTheSameWay) {
  const double ew = 20, c = 80, a = 60;
  Layout l = MakeLayout(PlanAnalysis::Fenu, 4, ew, c, 100, a);
  l.in.Options.PlotBeltLWEntryOne = 1;
  PreparePillarPlot(l.in, l.geom, l.plan);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(l.geom.RowYOffset(i), 40 + (i - 1) * c * Cot(a), 1e-3);
  }
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(l.plan.PillarY4(i + 1, 3) - l.plan.PillarY3(i, 3), ew * Cot(a), 1e-3);
  }
  // Without the option the longwall plan is the development chevron.
  Layout chevron = MakeLayout(PlanAnalysis::Fenu, 4, ew, c, 100, a);
  chevron.in.Options.PlotBeltLWEntryOne = 0;
  Layout vorna = MakeLayout(PlanAnalysis::Vorna, 4, ew, c, 100, a);
  PreparePillarPlot(chevron.in, chevron.geom, chevron.plan);
  PreparePillarPlot(vorna.in, vorna.geom, vorna.plan);
  EXPECT_EQ(chevron.plan.PillarY3, vorna.plan.PillarY3);
  EXPECT_EQ(chevron.geom.RowYOffset, vorna.geom.RowYOffset);
}

TEST(PlanGeometry, LongwallMaxPillarTopBelongsToTheLatestPlan) {
  Layout l = MakeLayout(PlanAnalysis::Fenu, 3, 20, 80, 100, 90);
  PreparePillarPlot(l.in, l.geom, l.plan);
  EXPECT_FLOAT_EQ(l.plan.MaxPillarTop, 640);
  Layout shorter = MakeLayout(PlanAnalysis::Fenu, 3, 20, 80, 50, 90);
  PreparePillarPlot(shorter.in, shorter.geom, l.plan);
  EXPECT_FLOAT_EQ(l.plan.MaxPillarTop, 340);
}

TEST(PlanGeometry, AdvancedGeometryUsesEachRowsOwnSpacing) {
  Layout l = MakeLayout(PlanAnalysis::Vorna, 3, 20, 80, 100, 90);
  l.in.AdvancedGeometry = 1;
  l.in.AdvXcutAngles(1) = 90;
  l.in.AdvXcutAngles(2) = 90;
  l.geom.RowXcutSpacing(2) = 70;
  PreparePillarPlot(l.in, l.geom, l.plan);
  EXPECT_FLOAT_EQ(l.plan.PillarY3(1, 2), 40 + 200);
  EXPECT_FLOAT_EQ(l.plan.PillarY3(2, 2), 40 + 140);
  EXPECT_FLOAT_EQ(l.plan.PillarY1(2, 2), 40 + 70 + 20);
}

TEST(PlanGeometry, TooManyEntriesAreRefusedBeforeAnyArrayIsOverrun) {
  Layout vorna = MakeLayout(PlanAnalysis::Vorna, 10, 20, 80, 100, 90);
  vorna.in.NumberEntries = 11;
  EXPECT_THROW(PreparePillarPlot(vorna.in, vorna.geom, vorna.plan), std::out_of_range);
  Layout fenu = MakeLayout(PlanAnalysis::Fenu, 6, 20, 80, 100, 90);
  EXPECT_NO_THROW(PreparePillarPlot(fenu.in, fenu.geom, fenu.plan));
  fenu.in.NumberEntries = 7;
  EXPECT_THROW(PreparePillarPlot(fenu.in, fenu.geom, fenu.plan), std::out_of_range);
}

TEST(PlanGeometry, EqualizeCoordsTakesTheLarger) {
  float a = 3, b = 5;
  EqualizeCoords(a, b);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 5);
  a = 7;
  b = 2;
  EqualizeCoords(a, b);
  EXPECT_EQ(b, 7);
}

}  // namespace
}  // namespace tesk

namespace tesk {
namespace {

TEST(PlanInput, ReadsTheSideGobRowsOfEitherRecord) {
  VornaData v;
  v.NumberEntries = 4;
  v.EntryCenters(3) = 75;
  v.LoadingCondition = 3;
  v.PillarsLeft.FirstRowLeft = 1;
  v.PillarsLeft.WidthB = 35;
  v.PillarsLeft.PillarLeft(10) = 1;
  const PlanInput dev = PlanInputOf(v, PlanOptions{});
  EXPECT_EQ(dev.Analysis, PlanAnalysis::Vorna);
  EXPECT_EQ(dev.EntryCenters(3), 75);
  EXPECT_EQ(dev.LoadingCondition, 3);
  EXPECT_EQ(dev.RowAFlag, 1);
  EXPECT_EQ(dev.RowBFlag, 0);
  EXPECT_EQ(dev.WidthB, 35);
  EXPECT_EQ(dev.PillarLeft(10), 1);

  FenuData f;
  f.LoadingSelection = 3;
  f.SideGob2.Extent = 900;
  f.PillarsLeft.LastRowLeft = 1;
  PlanOptions options;
  options.PlotBeltLWEntryOne = 0;
  const PlanInput lw = PlanInputOf(f, options);
  EXPECT_EQ(lw.Analysis, PlanAnalysis::Fenu);
  EXPECT_EQ(lw.LoadingCondition, 3);
  EXPECT_EQ(lw.SideGob2.Extent, 900);
  EXPECT_EQ(lw.RowBFlag, 1);
  EXPECT_EQ(lw.Options.PlotBeltLWEntryOne, 0);
}

}  // namespace
}  // namespace tesk
