/*
 * Checks how graph formats, axis titles and curve legends get their starting values, and when
 * stored titles are rebuilt. The functions under test work on the shared state behind settings(),
 * Graphs() and Units(), so a test plants stale values there, makes a call and looks at what
 * changed. InitGraphDefaults empties the titles, SetGraphStartDefaults then fills in the format
 * and the unitless default titles, and SetGraphDefaults and EnsureAxisTitles build the stored
 * titles with unit labels.
 */
#include "services/GraphDefaults.h"

#include "services/UnitLabels.h"

#include <gtest/gtest.h>

namespace tesk {
namespace {

TEST(GraphDefaults, StartValues) {
  ResetSettings();
  Graphs().reset();
  // Stale values are planted first, because after a plain reset the empty titles and the zero
  // series count could pass without InitGraphDefaults doing anything.
  settings().XAxisTitle[11] = "old";
  settings().GraphTitle = "old";
  Graphs().GraphNumSeries = 3;
  InitGraphDefaults();
  const GraphState& g = Graphs();
  // Blue-green-red byte order: blue FF0000, indian red 5C5CCD, black, dark green 6400, then 4
  // and 5.
  EXPECT_EQ(g.CurveColor, (std::array<uint32_t, 6>{0xFF0000, 0x5C5CCD, 0, 0x6400, 4, 5}));
  EXPECT_EQ(settings().GraphTitle, "");
  EXPECT_EQ(settings().XAxisTitle[11], "");
  EXPECT_EQ(g.GraphNumSeries, 0);

  settings().GridStyle = 2;
  SetGraphStartDefaults();
  EXPECT_EQ(settings().GridStyle, 0);
  EXPECT_EQ(settings().GraphStyle, 3);
  EXPECT_EQ(settings().CurveLegend, 1);
  EXPECT_EQ(settings().SymbolSize, 5);
  EXPECT_EQ(settings().GraphTitle, "TESK - Laminated Overburden");
  EXPECT_EQ(g.DefaultXAxisTitle[0], "Depth of Cover");
  EXPECT_EQ(g.DefaultXAxisTitle[11], "Remnant Pillar Width");
  EXPECT_EQ(g.DefaultYAxisTitle[4], "Barrier Stability Factor");
  EXPECT_EQ(g.DefaultYAxisTitle[5], "Critical Interburden");
  EXPECT_EQ(g.DefaultYAxisTitle[9], "Vertical Stress");
  EXPECT_EQ(settings().XAxisTitle[0], "") << "the stored titles stay empty";
  ResetSettings();
}

class GraphTitles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    Graphs().reset();
    Units().reset();
    // InitGraphDefaults has to run first: it empties GraphTitle, which SetGraphStartDefaults then
    // sets, so the reverse order would leave the graph untitled.
    InitGraphDefaults();
    SetGraphStartDefaults();
  }
  void TearDown() override {
    ResetSettings();
    Graphs().reset();
    Units().reset();
  }
};

TEST_F(GraphTitles, DefaultsCarryTheLabelsOfTheUnitSystem) {
  struct Case {
    int16_t units;
    int kind;
    const char* x;
    const char* y;
  } cases[] = {
      {1, 0, "Depth of Cover (m)", "Stability Factor"},
      {1, 4, "Width of Second Barrier (m)", "Barrier Stability Factor"},
      {1, 5, "Depth of Cover (m)", "Critical Interburden (m)"},
      {1, 6, "Pillar Location (m)", "Average Vertical Stress (MPa)"},
      {0, 5, "Depth of Cover (ft)", "Critical Interburden (ft)"},
      {0, 11, "Remnant Pillar Width (ft)", "Multiple Seam Stress (psi)"},
  };
  for (const Case& c : cases) {
    Units().UnitSystem = c.units;
    settings().GridStyle = 3;
    settings().SymbolSize = 12;
    settings().GraphTitle = "mine";
    // Kind 2 is not a case of the table: its edited title must be replaced too, since the reset is
    // not limited to the kind being checked.
    settings().XAxisTitle[2] = "edited";
    SetGraphDefaults();
    EXPECT_EQ(settings().XAxisTitle[size_t(c.kind)], c.x);
    EXPECT_EQ(settings().YAxisTitle[size_t(c.kind)], c.y);
    EXPECT_EQ(settings().XAxisTitle[2], c.units ? "Crosscut Spacing (m)" : "Crosscut Spacing (ft)");
    EXPECT_EQ(settings().GridStyle, 0);
    EXPECT_EQ(settings().GraphStyle, 3);
    EXPECT_EQ(settings().CurveLegend, 1);
    EXPECT_EQ(settings().SymbolSize, 5);
    EXPECT_EQ(settings().GraphTitle, "TESK - Laminated Overburden");
    EXPECT_EQ(settings().GraphUnits, c.units);
  }
}

TEST_F(GraphTitles, TitlesAreRebuiltOnlyWhenMissingOrInOtherUnits) {
  SetGraphDefaults();  // English titles of every kind
  // GridStyle 1 serves as a marker: it survives while only titles are filled in and falls back to
  // 0 once the whole set of defaults is applied.
  settings().GridStyle = 1;
  settings().XAxisTitle[10].clear();
  settings().YAxisTitle[10].clear();

  // A kind the settings file keeps no titles of: only its titles, the format stays.
  EnsureAxisTitles(10);
  EXPECT_EQ(settings().XAxisTitle[10], "Interburden Thickness (ft)");
  EXPECT_EQ(settings().YAxisTitle[10], "Multiple Seam Stress (psi)");
  EXPECT_EQ(settings().GridStyle, 1);

  settings().XAxisTitle[0] = "My depth";
  EnsureAxisTitles(0);
  EXPECT_EQ(settings().XAxisTitle[0], "My depth") << "titles in the project's units stay";

  Units().UnitSystem = 1;
  EnsureAxisTitles(0);
  EXPECT_EQ(settings().XAxisTitle[0], "Depth of Cover (m)");
  EXPECT_EQ(settings().GridStyle, 0) << "a change of units resets the format too";

  settings().GridStyle = 2;
  // Only the X titles are emptied, and kind 3 is asked for while kind 0 is checked: the rebuild
  // reaches other kinds, unlike the single gap at kind 10 above.
  for (auto& t : settings().XAxisTitle) t.clear();
  EnsureAxisTitles(3);
  EXPECT_EQ(settings().XAxisTitle[0], "Depth of Cover (m)") << "no title at all: everything";
  EXPECT_EQ(settings().GridStyle, 0);
}

TEST_F(GraphTitles, CurveLegendsByKindAndAnalysis) {
  using Names = std::array<std::string, 4>;
  struct Step {
    int kind;
    int analysis;
    Names after;
  } steps[] = {
      {5,
       1,
       {"Development", "Development with Extra Support", "Retreat", "Retreat with Extra Support"}},
      // Texts not named keep their earlier values.
      {0, 1, {"Development", "Retreat", "Retreat", "Retreat with Extra Support"}},
      {4, 0, {"Development", "Longwall Retreat", "Retreat", "Retreat with Extra Support"}},
      {5,
       0,
       {"Development", "Development with Extra Support", "Retreat", "Retreat with Extra Support"}},
      {7, 0, {"Vertical Stress", "Single Seam Stress", "Retreat", "Retreat with Extra Support"}},
      {11,
       1,
       {"Multiple Seam Stress", "Single Seam Stress", "Retreat", "Retreat with Extra Support"}},
      {0,
       2,
       {"Multiple Seam Stress", "Single Seam Stress", "Retreat", "Retreat with Extra Support"}},
  };
  // The steps share CurveName and must run in this order, as each expects what earlier ones left.
  // Kind 0 with analysis 1 writes just the first two texts, so the last two still come from the
  // first step; kind 0 with analysis 2 changes nothing, so the final two rows match.
  for (const Step& s : steps) {
    SetCurveLegends(s.kind, s.analysis);
    EXPECT_EQ(Graphs().CurveName, s.after) << s.kind << "/" << s.analysis;
  }
}

}  // namespace
}  // namespace tesk
