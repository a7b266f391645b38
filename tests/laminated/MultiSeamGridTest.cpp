// The two-seam element grid: worked grids of both layouts and vertical relations, and the
// geometries it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "laminated/MultiSeamGrid.h"
#include "services/AppError.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

// A code range of one row, inclusive.
struct CodeRun {
  int seam;
  int from;
  int to;
  char code;
};

struct GridCase {
  const char* name;
  GridInput in;
  int16_t cell;
  // Expected.
  float elementWidth;
  int n;
  int critical;
  int criticalSeam;
  std::vector<CodeRun> runs;
  int period;  // active row repeats every `period` elements (entry + pillar); 0 skips the check
};

// Development input: three entries 20 ft wide at 80 ft centres, crosscuts every 80 ft, 1000 ft
// deep, 7 ft high; gob beside solid coal under 50 ft of interburden, gob 600 ft wide.
GridInput BaseInput() {
  GridInput in;
  in.Development = true;
  in.PrevMining = 0;
  in.Vertical = 0;
  in.Interburden = 50;
  in.OtherThickness = 6;
  in.GobWidth = 600;
  in.EntryHeight = 7;
  in.DepthCover = 1000;
  in.EntryWidth = 20;
  in.XcutSpacing = 80;
  in.NumberEntries = 3;
  in.EntryCenters(1) = 80;
  in.EntryCenters(2) = 80;
  return in;
}

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

GridInput With(GridInput in, void (*change)(GridInput&)) {
  change(in);
  return in;
}

std::vector<GridCase> WorkedGrids() {
  std::vector<GridCase> cases;
  // Side 200 (2 x 50 is below the minimum), total 1000, element 2, n 500; h 5, c 95, e 10, p 30.
  cases.push_back({"GobSolidOvermining",
                   BaseInput(),
                   2,
                   2,
                   500,
                   95,
                   1,
                   {{2, 1, 100, 'J'},
                    {2, 101, 101, '1'},
                    {2, 102, 399, 'S'},
                    {2, 400, 400, '1'},
                    {2, 401, 500, 'J'},
                    {1, 96, 105, '1'},
                    {1, 106, 135, 'A'},
                    {1, 136, 145, '1'},
                    {1, 66, 95, 'A'},
                    {1, 56, 65, '1'},
                    {1, 1, 15, 'A'},
                    {1, 496, 500, '1'}},
                   40});
  // The same with the active seam below the old workings: the rows swap, the letters do not.
  cases.push_back({"GobSolidUndermining",
                   With(BaseInput(), [](GridInput& in) { in.Vertical = 1; }),
                   2,
                   2,
                   500,
                   95,
                   2,
                   {{1, 1, 100, 'J'},
                    {1, 101, 101, '1'},
                    {1, 102, 399, 'S'},
                    {1, 400, 400, '1'},
                    {1, 401, 500, 'J'},
                    {2, 96, 105, '1'},
                    {2, 106, 135, 'A'},
                    {2, 66, 95, 'A'}},
                   40});
  // Total exactly 2000 ft doubles the element width: 4 ft, n 500; h = nearest(2.5) = 2, e 5, p 15.
  cases.push_back({"TwoThousandFeetDoublesTheElement",
                   With(BaseInput(), [](GridInput& in) { in.GobWidth = 1600; }),
                   2,
                   4,
                   500,
                   48,
                   1,
                   {{2, 1, 50, 'J'},
                    {2, 51, 51, '1'},
                    {2, 52, 449, 'S'},
                    {2, 450, 450, '1'},
                    {1, 49, 53, '1'},
                    {1, 54, 68, 'A'},
                    {1, 34, 48, 'A'},
                    {1, 29, 33, '1'}},
                   20});
  // Entry 20 ft with 4 ft elements: e = 5, h = nearest(2.5) = 2 (half to even); side 50 elements.
  cases.push_back({"HalfEntryRoundsToEven",
                   BaseInput(),
                   4,
                   4,
                   250,
                   48,
                   1,
                   {{2, 50, 50, 'J'}, {2, 51, 51, '1'}, {1, 49, 53, '1'}, {1, 54, 68, 'A'}},
                   20});
  // Gob layout with 150 ft interburden: side 2 x 150 = 300; total 1200, n 600, c = 150 - 5.
  cases.push_back({"GobSideIsTwiceTheInterburden",
                   With(BaseInput(), [](GridInput& in) { in.Interburden = 150; }),
                   2,
                   2,
                   600,
                   145,
                   1,
                   {{2, 150, 150, 'J'},
                    {2, 151, 151, '1'},
                    {2, 450, 450, '1'},
                    {2, 451, 451, 'J'},
                    {1, 146, 155, '1'}},
                   40});
  // Remnant layout with 150 ft interburden: side 200 (not 150); gobs 300, remnant 100: total 1100,
  // n 550, g1 150, r 50; remnant 251..300, c = 150 + 100 + 50 - 5 = 295.
  cases.push_back({"RemnantBetweenTwoGobs",
                   With(BaseInput(),
                        [](GridInput& in) {
                          in.PrevMining = 1;
                          in.Interburden = 150;
                          in.GobWidth1 = 300;
                          in.RemnantWidth = 100;
                          in.GobWidth2 = 300;
                        }),
                   2,
                   2,
                   550,
                   295,
                   1,
                   {{2, 1, 100, 'J'},
                    {2, 101, 101, '1'},
                    {2, 102, 249, 'S'},
                    {2, 250, 250, '1'},
                    {2, 251, 300, 'J'},
                    {2, 301, 301, '1'},
                    {2, 302, 449, 'S'},
                    {2, 450, 450, '1'},
                    {2, 451, 550, 'J'},
                    {1, 296, 305, '1'},
                    {1, 266, 295, 'A'}},
                   40});
  // Advanced geometry, centres 60 and 100 with their own spacings 80 and 120: average spacing
  // (80 x 60 + 120 x 100) / 160 = 105, pillar 85 ft, p = nearest(42.5) = 42; ER 20 / 80.
  cases.push_back({"AdvancedGeometryAveragesTheRows",
                   With(BaseInput(),
                        [](GridInput& in) {
                          in.AdvancedGeometry = 1;
                          in.EntryCenters(1) = 60;
                          in.EntryCenters(2) = 100;
                          in.RowXcutSpacing(1) = 80;
                          in.RowXcutSpacing(2) = 120;
                        }),
                   2,
                   2,
                   500,
                   95,
                   1,
                   {{1, 96, 105, '1'}, {1, 106, 147, 'A'}, {1, 148, 157, '1'}},
                   52});
  // The working values are 32-bit: spacing 80.3 and entry 19.3 give a pillar of 61.000004 ft,
  // p = nearest(30.500002) = 31 (in 64 bits 61 ft would give 30).
  cases.push_back({"PillarLengthIsA32BitValue",
                   With(BaseInput(),
                        [](GridInput& in) {
                          in.EntryWidth = 19.3;
                          in.XcutSpacing = 80.3;
                        }),
                   2,
                   2,
                   500,
                   95,
                   1,
                   {{1, 96, 105, '1'}, {1, 106, 136, 'A'}, {1, 137, 146, '1'}},
                   41});
  // A longwall project builds the same grid from the same geometry.
  cases.push_back({"LongwallSameAsDevelopment",
                   With(BaseInput(), [](GridInput& in) { in.Development = false; }),
                   2,
                   2,
                   500,
                   95,
                   1,
                   {{1, 96, 105, '1'}, {2, 101, 101, '1'}},
                   40});
  return cases;
}

class WorkedGrid : public testing::TestWithParam<GridCase> {};

TEST_P(WorkedGrid, BuildsTheCodesAndParameters) {
  const GridCase& c = GetParam();
  test::ScriptedMessagePort port;
  int16_t cell = c.cell;
  GridParams grid;
  SeamCodeGrid codes;
  RowSpacingTable rows;
  ASSERT_TRUE(CreateMultiSeamGrid(c.in, cell, grid, codes, rows));
  EXPECT_TRUE(port.boxes().empty());

  EXPECT_EQ(grid.ElementWidth, c.elementWidth);
  EXPECT_EQ(grid.NumElements, c.n);
  EXPECT_EQ(grid.CriticalElement, c.critical);
  EXPECT_EQ(grid.CriticalSeam, c.criticalSeam);
  ASSERT_EQ(codes.size(), c.n);
  for (const CodeRun& run : c.runs) {
    for (int q = run.from; q <= run.to; ++q) {
      ASSERT_EQ(codes(run.seam, q), run.code) << "seam " << run.seam << " element " << q;
    }
  }
  // The active row holds only entries and pillars, periodic from end to end; the other row only
  // the codes of the old workings.
  const int active = c.criticalSeam;
  const std::string& row = codes.row(active);
  EXPECT_EQ(row.find_first_not_of("1A"), std::string::npos) << row;
  EXPECT_EQ(codes.row(3 - active).find_first_not_of("JS1"), std::string::npos);
  if (c.period > 0) {
    for (int q = 1; q + c.period <= c.n; ++q) ASSERT_EQ(row[q - 1], row[q - 1 + c.period]) << q;
  }
  // The critical element is the last element of a pillar.
  EXPECT_EQ(codes(active, c.critical), 'A');
  EXPECT_EQ(codes(active, c.critical + 1), '1');
}

INSTANTIATE_TEST_SUITE_P(Grids, WorkedGrid, testing::ValuesIn(WorkedGrids()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiSeamGrid, SeamValuesFollowTheVerticalRelation) {
  test::ScriptedMessagePort port;
  struct Case {
    int16_t vertical;
    int active;
    float otherDepth;
  };
  for (const Case& c : {Case{0, 1, 1050}, Case{1, 2, 950}}) {
    GridInput in = BaseInput();
    in.Vertical = c.vertical;
    int16_t cell = 2;
    GridParams grid;
    SeamCodeGrid codes;
    RowSpacingTable rows;
    ASSERT_TRUE(CreateMultiSeamGrid(in, cell, grid, codes, rows));
    const int other = 3 - c.active;
    EXPECT_EQ(grid.CriticalSeam, c.active);
    EXPECT_FLOAT_EQ(grid.SeamER(c.active), 0.25f);
    EXPECT_EQ(grid.SeamER(other), 0);
    EXPECT_FLOAT_EQ(grid.OneMinusER, 0.75f);
    EXPECT_EQ(grid.SeamDepth(c.active), 1000);
    EXPECT_EQ(grid.SeamDepth(other), c.otherDepth);
    EXPECT_EQ(grid.SeamThickness(c.active), 7);
    EXPECT_EQ(grid.SeamThickness(other), 6);
    EXPECT_EQ(rows(1), 80);
    EXPECT_EQ(rows(2), 80);
  }
}

TEST(MultiSeamGrid, CellSizeZeroBecomesTwoAndStays) {
  test::ScriptedMessagePort port;
  int16_t cell = 0;
  GridParams grid;
  SeamCodeGrid codes;
  RowSpacingTable rows;
  ASSERT_TRUE(CreateMultiSeamGrid(BaseInput(), cell, grid, codes, rows));
  EXPECT_EQ(cell, 2);
  EXPECT_EQ(grid.ElementWidth, 2);
}

struct RefusedCase {
  const char* name;
  GridInput in;
  const char* message;
};

std::vector<RefusedCase> RefusedGrids() {
  return {
      {"NoWidth", With(BaseInput(), [](GridInput& in) { in.GobWidth = -400; }),
       "Grid Generation Error: Invalid width of grid. Check the input data."},
      {"ZeroCentresDevelopment",
       With(BaseInput(), [](GridInput& in) { in.EntryCenters(1) = in.EntryCenters(2) = 0; }),
       "Grid Generation Error: (VORNA) Invalid Crosscut Spacing or Center-to-Center Distance."},
      {"ZeroSpacingLongwall",
       With(BaseInput(),
            [](GridInput& in) {
              in.Development = false;
              in.XcutSpacing = 0;
            }),
       "Grid Generation Error: (FENU) Invalid Crosscut Spacing or Center-to-Center Distance."},
      // One entry has no pillar row: the averages would divide by zero.
      {"OneEntry", With(BaseInput(), [](GridInput& in) { in.NumberEntries = 1; }),
       "Grid Generation Error: Invalid number of entries. Check the input data."},
      {"ElevenEntries", With(BaseInput(), [](GridInput& in) { in.NumberEntries = 11; }),
       "Grid Generation Error: Invalid number of entries. Check the input data."},
      // Elements wider than twice the entry and twice the pillar: the layout would never end.
      {"NoEntryNorPillarElements",
       With(BaseInput(),
            [](GridInput& in) {
              in.EntryWidth = 0.5;
              in.XcutSpacing = 1.2;
            }),
       "Grid Generation Error: Entries and pillars do not fit the elements of the grid. Check the "
       "input data."},
      // Half an entry wider than the side: the critical element would lie left of the row.
      {"EntryWiderThanTheSide",
       With(BaseInput(),
            [](GridInput& in) {
              in.EntryWidth = 500;
              in.XcutSpacing = 800;
              in.EntryCenters(1) = in.EntryCenters(2) = 800;
            }),
       "Grid Generation Error: Entries and pillars do not fit the elements of the grid. Check the "
       "input data."},
      {"OtherSeamAtTheSurface",
       With(BaseInput(),
            [](GridInput& in) {
              in.Vertical = 1;
              in.Interburden = 1000;
            }),
       "Interburden must be less than the depth of cover"},
  };
}

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedGrid : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedGrid, ShowsItsMessageAndReturnsFalse) {
  const RefusedCase& c = GetParam();
  test::ScriptedMessagePort port;
  int16_t cell = 2;
  GridParams grid;
  SeamCodeGrid codes;
  RowSpacingTable rows;
  EXPECT_FALSE(CreateMultiSeamGrid(c.in, cell, grid, codes, rows));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt, c.message);
  EXPECT_EQ(port.last().buttons, MbOk);
  // Nothing is laid out in a refused grid: its rows are blank (or not yet sized).
  for (int seam : {1, 2}) EXPECT_EQ(codes.row(seam).find_first_not_of(' '), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Grids, RefusedGrid, testing::ValuesIn(RefusedGrids()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiSeamGrid, ElementCountBeyondSixteenBitsIsAnOverflow) {
  test::ScriptedMessagePort port;
  GridInput in = BaseInput();
  in.GobWidth = 200000;
  int16_t cell = 2;
  GridParams grid;
  SeamCodeGrid codes;
  RowSpacingTable rows;
  try {
    CreateMultiSeamGrid(in, cell, grid, codes, rows);
    FAIL() << "expected an overflow";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST(MultiSeamGrid, InputsComeFromEitherAnalysis) {
  VornaData v;
  v.EntryWidth = 18;
  v.NumberEntries = 4;
  v.EntryCenters(3) = 70;
  v.AdvancedGeometry = 1;
  YorbData y;
  y.Vertical = 1;
  y.GobWidth2 = 250;
  RowGeomRec rows;
  rows.RowXcutSpacing(3) = 95;
  const GridInput dev = GridInputOf(v, y, rows);
  EXPECT_TRUE(dev.Development);
  EXPECT_EQ(dev.EntryCenters(3), 70);
  EXPECT_EQ(dev.RowXcutSpacing(3), 95);
  EXPECT_EQ(dev.Vertical, 1);
  EXPECT_EQ(dev.GobWidth2, 250);
  FenuData f;
  f.EntryCenters(5) = 110;
  const GridInput lw = GridInputOf(f, y, rows);
  EXPECT_FALSE(lw.Development);
  EXPECT_EQ(lw.EntryCenters(5), 110);
}

}  // namespace
}  // namespace tesk

namespace tesk {
namespace {

// A metric longwall project with its own row spacings builds, once in feet, the grid of the same
// project entered in feet.
TEST(MultiSeamGrid, MetricRowSpacingsAreConvertedToFeet) {
  constexpr double ftPerM = 3.280839895013123;
  test::ScriptedMessagePort port;
  FenuData feet;
  feet.EntryHeight = 8;
  feet.DepthCover = 900;
  feet.EntryWidth = 20;
  feet.XcutSpacing = 100;
  feet.NumberEntries = 3;
  feet.AdvancedGeometry = 1;
  feet.EntryCenters(1) = feet.EntryCenters(2) = 100;
  YorbData y;
  y.Interburden = 60;
  y.GobWidth = 500;
  RowGeomRec feetRows;
  feetRows.RowXcutSpacing(1) = 120;
  feetRows.RowXcutSpacing(2) = 160;

  // The same in metres, converted the way the run does it.
  RowGeomRec metricRows;
  metricRows.RowXcutSpacing(1) = static_cast<float>(120 / ftPerM);
  metricRows.RowXcutSpacing(2) = static_cast<float>(160 / ftPerM);
  RowSpacingsToFeet(metricRows, 2);

  int16_t cell = 2;
  GridParams a, b;
  SeamCodeGrid ca, cb;
  RowSpacingTable ra, rb;
  ASSERT_TRUE(CreateMultiSeamGrid(GridInputOf(feet, y, feetRows), cell, a, ca, ra));
  ASSERT_TRUE(CreateMultiSeamGrid(GridInputOf(feet, y, metricRows), cell, b, cb, rb));
  EXPECT_EQ(ca, cb);
  EXPECT_EQ(a.NumElements, b.NumElements);
  EXPECT_NEAR(rb(2), 160, 1e-4);
}

}  // namespace
}  // namespace tesk
