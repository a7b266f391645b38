// The display list of a prepared plan: outlines, dimension lines, labels and legends of both
// analyses, and the sequences the window kinds draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plots/PlanDrawing.h"
#include "plots/PlanGeometry.h"
#include "plots/PlanRegions.h"
#include "services/NumberText.h"

namespace tesk {
namespace {

// Three entries 20 wide at 80 ft centres, square crosscuts every 100, both side gobs.
struct Fixture {
  PlanInput in;
  RowGeomRec geom;
  PlanCoords plan;
  PlanDrawValues values;

  explicit Fixture(PlanAnalysis analysis = PlanAnalysis::Vorna, int16_t loading = 3,
                   int entries = 3) {
    in.Analysis = analysis;
    in.NumberEntries = static_cast<int16_t>(entries);
    in.EntryWidth = 20;
    in.XcutSpacing = 100;
    in.XcutAngle = 90;
    in.LoadingCondition = loading;
    for (int k = 1; k < entries; ++k) {
      in.EntryCenters(k) = 80;
      geom.RowXcutSpacing(k) = 100;
      geom.RowXcutAngle(k) = 90;
    }
    in.SideGob1 = {300, 21, 50, 0};
    in.SideGob2 = {200, 21, 40, 0};
    in.Options = {0, 1, 1, 1, 0, 0};
    values.LengthLabel = " (ft)";
    values.StressLabel = " (psi)";
    values.CapacityLabel = " (tons)";
  }
  PlanPicture Draw(PlanWindowKind kind = PlanWindowKind::FixedScale) {
    EXPECT_TRUE(PreparePlan(in, geom, plan, kind != PlanWindowKind::Preview));
    return DrawPlan(PlanDrawing{in, geom, plan, values}, kind);
  }
  PlanDrawing Drawing() const { return PlanDrawing{in, geom, plan, values}; }
};

std::vector<std::string> Texts(const PlanPicture& p) {
  std::vector<std::string> out;
  for (const PlanText& t : p.Texts) out.push_back(t.Text);
  return out;
}

const PlanText* FindText(const PlanPicture& p, const std::string& text) {
  for (const PlanText& t : p.Texts)
    if (t.Text == text) return &t;
  return nullptr;
}

bool HasLine(const PlanPicture& p, float x1, float y1, float x2, float y2) {
  return std::any_of(p.Lines.begin(), p.Lines.end(), [&](const PlanLine& l) {
    return l.X1 == x1 && l.Y1 == y1 && l.X2 == x2 && l.Y2 == y2;
  });
}

int ShownPillars(const PlanCoords& c, int rows) {
  int n = 0;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= 10; ++j) n += c.PillarShown(i, j) == 1;
  return n;
}

struct LegendCase {
  PlanAnalysis analysis;
  int units;
  int16_t plotType;
  int strUnits, gradUnits;
  const char* expected;
};

TEST(PlanDrawing, LegendByPlotTypeUnitsAndAnalysis) {
  const LegendCase cases[] = {
      {PlanAnalysis::Vorna, 0, 1, 0, 1,
       "TESK: Actual Pillar Dimensions (width*length, ft).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 1, 1, 0, 1,
       "TESK: Actual Pillar Dimensions (width*length, m).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 0, 2, 0, 1,
       "TESK: Unit Pillar Strength (psi).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 0, 2, 1, 1,
       "TESK: Unit Pillar Strength (psf).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 1, 2, 0, 1,
       "TESK: Unit Pillar Strength (kPa).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 0, 3, 0, 0,
       "TESK: Pillar Load Bearing Capacity (lbs).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 0, 3, 0, 1,
       "TESK: Pillar Load Bearing Capacity (tons).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 1, 3, 0, 0,
       "TESK: Pillar Load Bearing Capacity (kN).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 0, 2, 7, 1,
       "TESK: Unit Pillar Strength.  Entries shown from left to right."},
      {PlanAnalysis::Fenu, 0, 1, 0, 1,
       "TESK (LW): Actual Pillar Dimensions (width*length, ft).  Entries shown from left to "
       "right."},
      {PlanAnalysis::Fenu, 0, 3, 0, 1,
       "TESK (LW): Pillar Load Bearing Capacity (tons).  Entries shown from left to right."},
      {PlanAnalysis::Vorna, 0, 0, 0, 1, ""},
  };
  for (const LegendCase& c : cases) {
    SCOPED_TRACE(c.expected);
    Fixture f(c.analysis, 0);
    f.values.PlotType = c.plotType;
    f.values.LengthLabel = c.units == 0 ? " (ft)" : " (m)";
    f.values.StressLabel = PlanStressLabel(c.units, c.strUnits);
    f.values.CapacityLabel = PlanCapacityLabel(c.units, c.gradUnits);
    const PlanPicture p = f.Draw();
    EXPECT_EQ(PlanLegend(f.Drawing()), c.expected);
    // The caption over the plan, not a text in it.
    EXPECT_EQ(p.Caption, c.expected);
    EXPECT_EQ(FindText(p, c.expected), nullptr);
  }
}

TEST(PlanDrawing, PreviewGateDrawsOutlinesAndOnlyTheBarrierRowLabels) {
  Fixture f(PlanAnalysis::Vorna, 3);
  f.in.RowAFlag = 1;
  f.in.WidthA = 40;
  f.in.SideGob1.SlabCut = 10;
  f.values.Detail = false;
  f.values.ActiveGobExtent = 400;
  const PlanPicture p = f.Draw(PlanWindowKind::Preview);
  // Only the "axb" of the row-A pillar in column 6 (a pillar 40 wide, 80 long).
  EXPECT_EQ(Texts(p), std::vector<std::string>{"40x80"});
  // Outlines only: four sides per pillar and barrier-row pillar (columns 1..10), six per region.
  EXPECT_EQ(p.Lines.size(), 4u * ShownPillars(f.plan, 2) + 4u * 10 + 6u * 4);

  f.values.Detail = true;
  const PlanPicture detailed = f.Draw(PlanWindowKind::Preview);
  EXPECT_GT(detailed.Lines.size(), p.Lines.size());
  EXPECT_EQ(detailed.Caption, PlanLegend(f.Drawing()));
  EXPECT_NE(FindText(detailed, "400"), nullptr);  // active gob
}

TEST(PlanDrawing, PillarLabelsByPlotTypeOnColumnFourOrSix) {
  struct Case {
    int16_t plotType;
    const char* row1;
    const char* row2;
  };
  const Case cases[] = {
      {1, "60x80", "60x80"}, {2, "912", "1000"}, {3, "2500", "2501"}, {4, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plotType);
    Fixture f(PlanAnalysis::Vorna, 1);
    f.in.PillarLeft(2) = 1;  // row 2 keeps a pillar: its label moves to column 6
    f.values.PlotType = c.plotType;
    f.values.RowStrength(1) = 912.4;
    f.values.RowStrength(2) = 1000.5;  // half to even
    f.values.RowCapacity(1) = 2499.6;
    f.values.RowCapacity(2) = 2501.2;
    const PlanPicture p = f.Draw();
    if (!c.row1) {
      for (const PlanText& t : p.Texts)
        EXPECT_FALSE(t.X == f.plan.PillarX1(1, 4) && t.Y == f.plan.PillarY4(1, 4));
      EXPECT_TRUE(PlanLegend(f.Drawing()).empty());
      continue;
    }
    const PlanText* one = FindText(p, c.row1);
    ASSERT_NE(one, nullptr);
    // Row 1 lies below the middle (mid = 2): at the upper-left corner of its pillar 4.
    EXPECT_TRUE(one->Rotated);
    EXPECT_EQ(one->X, f.plan.PillarX1(1, 4));
    EXPECT_EQ(one->Y, f.plan.PillarY4(1, 4));
    EXPECT_EQ(one->HeightsX, 0);
    // Row 2: at the upper-right corner of pillar 6, the rotated label (1.5 text heights wide)
    // ending at the pillar's right edge, above its own pillar.
    const auto two = std::find_if(p.Texts.begin(), p.Texts.end(), [&](const PlanText& t) {
      return t.Rotated && t.X == f.plan.PillarX3(2, 6) && t.Y == f.plan.PillarY3(2, 6);
    });
    ASSERT_NE(two, p.Texts.end());
    EXPECT_EQ(two->Text, c.row2);
    EXPECT_EQ(two->HeightsX, -1.5f);
  }
}

TEST(PlanDrawing, RowWithPillarLeftHasNoLabelWhenColumnSixIsNotShown) {
  Fixture f(PlanAnalysis::Vorna, 0);
  f.in.PillarLeft(1) = 1;
  const PlanPicture p = f.Draw();
  EXPECT_EQ(f.plan.PillarShown(1, 6), 0);
  const auto texts = Texts(p);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "60x80"), 1);  // row 2 only
}

TEST(PlanDrawing, SkewedRowWiderThanLongShowsTheExchangedDimensionsLongerFirst) {
  Fixture f(PlanAnalysis::Vorna, 0);
  f.in.XcutAngle = 60;
  f.in.EntryCenters(2) = 200;
  for (int k = 1; k <= 2; ++k) f.geom.RowXcutAngle(k) = 60;
  const PlanPicture p = f.Draw();
  float w = 0, len = 0;
  bool exchanged = false;
  CalcPillarDims(f.in, f.geom, 2, w, len, exchanged);
  ASSERT_TRUE(exchanged);
  ASSERT_GT(len, w);
  EXPECT_NE(FindText(p, Format(len, "#0") + "x" + Format(w, "#0")), nullptr);
}

TEST(PlanDrawing, GobDimensionsShowTheEnteredExtentAndTheSlabCut) {
  struct Case {
    int16_t loose;
    double extent, slab;
    const char* gobText;
    bool slabShown;
  };
  const Case cases[] = {
      {1, 500.5, 10, "500.5", true}, {0, 500.7, 0, "501", false}, {1, 500, 0, "500", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gobText);
    Fixture f(PlanAnalysis::Vorna, 2);
    f.in.Options.PlotGobExtLoose = c.loose;
    f.in.SideGob1.Extent = c.extent;
    f.in.SideGob1.SlabCut = c.slab;
    const PlanPicture p = f.Draw();
    const PlanText* gob = FindText(p, c.gobText);
    ASSERT_NE(gob, nullptr);
    EXPECT_EQ(gob->Y, f.plan.GobDimY(1));
    EXPECT_EQ(gob->WidthsX, -0.5f);
    EXPECT_EQ(gob->X, f.plan.RegionX1(1) + (f.plan.RegionX2(1) - f.plan.RegionX1(1)) / 2);
    const float y = f.plan.GobDimY(2);
    EXPECT_EQ(HasLine(p, f.plan.RegionX4(2), y, f.plan.RegionX3(2), y), c.slabShown);
    EXPECT_EQ(FindText(p, "10") != nullptr, c.slabShown);
  }
}

TEST(PlanDrawing, DimensionLinesCarryTicksAcrossTheirEnds) {
  Fixture f(PlanAnalysis::Vorna, 0);
  f.values.ActiveGobExtent = 300;
  const PlanPicture p = f.Draw();
  const float tick = f.plan.TotalWidth / 75;
  // Entry dimension of row 1: centre line of entry 1 to that of entry 2, half a crosscut below.
  const float xa = f.plan.PillarX1(1, 1) - 10, xb = f.plan.PillarX2(1, 1) + 10;
  const float yd = f.plan.PillarY1(1, 1) - 50;
  EXPECT_TRUE(HasLine(p, xa, yd, xb, yd));
  EXPECT_TRUE(HasLine(p, xa, yd + tick, xa, yd - tick));
  EXPECT_TRUE(HasLine(p, xb, yd + tick, xb, yd - tick));
  EXPECT_NE(FindText(p, "80"), nullptr);
}

TEST(PlanDrawing, ActiveGobWithoutSideGobRunsTwoCrosscutsUpFromRowM) {
  Fixture f(PlanAnalysis::Vorna, 1, 4);  // n = 4: row m = 2
  f.values.ActiveGobExtent = 450;
  const PlanPicture p = f.Draw();
  const float x = f.plan.PillarX3(2, 6) + 10;
  const float y0 = f.plan.PillarY3(2, 6);
  EXPECT_TRUE(HasLine(p, x, y0, x, y0 + 200));
  const PlanText* t = FindText(p, "450");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->Rotated);
  EXPECT_EQ(t->Y, y0 + 200);
  EXPECT_EQ(t->WidthsY, -1.8f);  // ends below the top tick: the rotated text runs 1.5 widths

  f.values.ActiveGobExtent = 0;
  EXPECT_EQ(FindText(f.Draw(), "450"), nullptr);
}

// The segment runs through the inside of the box (the drawing's segments are level or upright).
bool CrossesInside(const PlanLine& l, const PlanBox& b) {
  const double lo = std::min(l.X1, l.X2), hi = std::max(l.X1, l.X2);
  const double down = std::min(l.Y1, l.Y2), up = std::max(l.Y1, l.Y2);
  if (l.Y1 == l.Y2) return l.Y1 > b.Bottom && l.Y1 < b.Top && hi > b.Left && lo < b.Right;
  EXPECT_EQ(l.X1, l.X2) << "a slanted dimension segment";
  return l.X1 > b.Left && l.X1 < b.Right && up > b.Bottom && down < b.Top;
}

double Distance(const PlanLine& l, const PlanBox& b) {
  const double dx = std::max({0.0, b.Left - std::max(l.X1, l.X2), std::min(l.X1, l.X2) - b.Right});
  const double dy = std::max({0.0, b.Bottom - std::max(l.Y1, l.Y2), std::min(l.Y1, l.Y2) - b.Top});
  return std::hypot(dx, dy);
}

// Every dimension number of a plan stands clear of its own dimension line and ticks, yet beside
// it, whether its text is small beside the plan (zoomed in) or large (a small window, a large
// font, the desktop's text scaled up), so the line never runs through its digits.
TEST(PlanDrawing, DimensionNumbersStandClearOfTheirOwnLines) {
  struct Case {
    const char* plan;
    PlanAnalysis analysis;
    int16_t loading;
    int entries;
    int16_t beltEntryOne;
  };
  const Case cases[] = {
      {"development, retreat between two side gobs", PlanAnalysis::Vorna, 3, 5, 0},
      {"development, retreat beside one side gob", PlanAnalysis::Vorna, 2, 4, 0},
      {"development, retreat without side gob", PlanAnalysis::Vorna, 1, 3, 0},
      {"longwall, both panels", PlanAnalysis::Fenu, 3, 3, 0},
      {"longwall, belt in entry one", PlanAnalysis::Fenu, 2, 4, 1},
  };
  for (const Case& c : cases) {
    for (const double textHeight : {0.005, 0.03, 0.08}) {  // of the plan's width
      SCOPED_TRACE(testing::Message() << c.plan << ", text height " << textHeight);
      Fixture f(c.analysis, c.loading, c.entries);
      f.in.RowAFlag = f.in.RowBFlag = 1;
      f.in.WidthA = f.in.WidthB = 40;
      f.in.SideGob1.SlabCut = f.in.SideGob2.SlabCut = 10;
      f.in.Options.PlotBeltLWEntryOne = c.beltEntryOne;
      f.values.ActiveGobExtent = 600;
      const PlanPicture p = f.Draw();
      const double th = textHeight * p.TotalWidth, tick = p.TotalWidth / 75;
      int numbers = 0;
      for (const PlanText& t : p.Texts) {
        if (t.Text.find('x') != std::string::npos) continue;  // not a dimension
        SCOPED_TRACE(t.Text);
        ++numbers;
        ASSERT_GE(t.DimensionLine, 0);
        ASSERT_LT(size_t(t.DimensionLine) + 2, p.Lines.size());
        const double tw = 0.55 * th * t.Text.size();
        const double scale = t.Rotated ? 1.5 : 1.0;  // the rotated face is half as large again
        const PlanBox box = PlaceText(p, t, {tw, th, scale * tw, scale * th});
        const PlanLine* own = &p.Lines[size_t(t.DimensionLine)];
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(CrossesInside(own[k], box)) << "segment " << k;
        EXPECT_LE(Distance(own[0], box), tick + 0.2 * th);
      }
      EXPECT_GE(numbers, 3);
      EXPECT_NE(FindText(p, "600"), nullptr);
    }
  }
}

// What each analysis type and window kind draws besides the pillars.
// Texts too close for their size: a pillar label goes on up past a label in its way, a dimension
// number that would come close to a text placed before it is left out, labels first; at a tenth
// of the size (a closer view) everything is shown where it was put.
TEST(PlanDrawing, CrowdedTextsGoUpOrAreLeftOut) {
  PlanPicture p;
  p.Lines = {{0, 0, 100, 0}, {0, -2, 0, 2}, {100, -2, 100, 2}};  // a dimension line, its ticks
  p.Texts = {{"100", 50, 0, -0.5f, 0, 0, false, 0},              // its number, placed after
             {"50x80", 40, -5, 0, 0, 0, true},                   // two labels side by side
             {"45x84", 45, -5, 0, 0, 0, true}};
  // Rotated texts are drawn in a face half as large again.
  auto sizes = [](double h) {
    return std::vector<PlanTextSize>{
        {3 * h, h, 3 * h, h}, {5 * h, h, 7.5 * h, 1.5 * h}, {5 * h, h, 7.5 * h, 1.5 * h}};
  };
  const auto crowded = PlaceTexts(p, sizes(10));
  ASSERT_TRUE(crowded[1] && crowded[2]);
  EXPECT_EQ(crowded[1]->Bottom, -5);
  EXPECT_GE(crowded[2]->Bottom, crowded[1]->Top + TextGap(sizes(10)[2]));
  EXPECT_EQ(crowded[2]->Left, crowded[1]->Left + 5);  // still over its own place
  EXPECT_FALSE(crowded[0]);                           // under the first label
  const auto roomy = PlaceTexts(p, sizes(1));
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(roomy[i]) << p.Texts[i].Text;
    EXPECT_EQ(roomy[i]->Bottom, i == 0 ? -1 : -5) << p.Texts[i].Text;
  }
}

TEST(PlanDrawing, SequencesByAnalysisTypeAndWindow) {
  struct Case {
    PlanAnalysis analysis;
    int16_t loading;
    PlanWindowKind kind;
    bool activeGob;
    int regions;
    bool barrierRows;
  };
  const Case cases[] = {
      {PlanAnalysis::Vorna, 0, PlanWindowKind::FixedScale, true, 0, false},
      {PlanAnalysis::Vorna, 1, PlanWindowKind::Zoomable, true, 0, false},
      {PlanAnalysis::Vorna, 2, PlanWindowKind::FixedScale, true, 2, true},
      {PlanAnalysis::Vorna, 3, PlanWindowKind::Zoomable, true, 4, true},
      {PlanAnalysis::Fenu, 3, PlanWindowKind::Zoomable, false, 4, false},
      {PlanAnalysis::Fenu, 3, PlanWindowKind::FixedScale, true, 4, false},
      {PlanAnalysis::Fenu, 1, PlanWindowKind::FixedScale, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.analysis) << " " << c.loading << " " << int(c.kind));
    Fixture f(c.analysis, c.loading);
    f.in.RowAFlag = 1;
    f.in.RowBFlag = 1;
    f.in.WidthA = f.in.WidthB = 40;
    f.values.ActiveGobExtent = 333;
    f.values.PlotType = 0;
    f.in.Options.PlotGobDims = 0;
    f.in.Options.PlotXcutDims = 0;
    f.values.PlotEntryDims = 0;
    const PlanPicture p = f.Draw(c.kind);
    EXPECT_EQ(FindText(p, "333") != nullptr, c.activeGob);
    const size_t pillars = 4u * ShownPillars(f.plan, 2);
    const size_t barriers = c.barrierRows ? 4u * 6 * (c.loading == 3 ? 2 : 1) : 0;
    const size_t activeGob = c.activeGob ? 3 : 0;
    EXPECT_EQ(p.Lines.size(), pillars + barriers + 6u * c.regions + activeGob);
  }
}

TEST(PlanDrawing, LongwallTwoEntriesPutTheActiveGobBesideTheOnlyRow) {
  Fixture f(PlanAnalysis::Fenu, 0, 2);
  f.in.Options.PlotBeltLWEntryOne = 0;  // row 2 / 2 + 1 = 2 does not exist
  f.values.ActiveGobExtent = 250;
  const PlanPicture p = f.Draw();
  const float x = f.plan.PillarX3(1, 6) + 10;
  EXPECT_TRUE(HasLine(p, x, f.plan.PillarY3(1, 6), x, f.plan.PillarY3(1, 6) + 200));
}

}  // namespace
}  // namespace tesk
