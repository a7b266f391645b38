// What the element-grid window shows: the element range of both views, the column width, and the
// marker's column and rows, also for a critical element outside the grid.
#include <gtest/gtest.h>

#include "laminated/GridView.h"

namespace tesk {
namespace {

struct ViewCase {
  bool detail;
  int n, c;
  GridViewRange expected;
  int markerColumn;  // -1: no marker
};

const ViewCase kViews[] = {
    {false, 1000, 300, {1, 1000}, 299},  // full view: element 1 in column 0
    {true, 1000, 300, {150, 450}, 150},
    {true, 1000, 301, {150, 452}, 151},   // 150.5 -> 150, 451.5 -> 452
    {true, 1000, 800, {400, 1000}, 400},  // 1200 lowered to n
    {true, 1000, 1, {1, 2}, 0},           // 0.5 -> 0, raised to element 1
    {false, 1000, 1, {1, 1000}, 0},
    {true, 1000, 0, {1, 0}, -1},  // no critical element: empty detail view, no marker
    {false, 1000, 0, {1, 1000}, -1},
    {false, 1000, 1001, {1, 1000}, -1},  // c = n + 1
    {true, 1000, 1001, {500, 1000}, -1},
};

TEST(GridView, BoundsAndMarkerColumn) {
  for (const ViewCase& v : kViews) {
    SCOPED_TRACE(testing::Message()
                 << (v.detail ? "detail" : "full") << " n=" << v.n << " c=" << v.c);
    const GridViewRange r = GridViewBounds(v.detail, v.n, v.c);
    EXPECT_EQ(r, v.expected);
    const GridMarker m = CriticalMarker(r, v.n, v.c, 1);
    EXPECT_EQ(m.Shown, v.markerColumn >= 0);
    if (m.Shown) {
      EXPECT_EQ(m.Column, v.markerColumn);
    }
  }
  EXPECT_EQ(GridViewBounds(true, 1000, 0).columns(), 0);
}

TEST(GridView, MarkerRowsBySeam) {
  const GridViewRange r{1, 10};
  const GridMarker upper = CriticalMarker(r, 10, 4, 1);
  EXPECT_EQ(upper.FirstRow, 0);
  EXPECT_EQ(upper.LastRow, 9);
  EXPECT_EQ(upper.HeadRow(), 8);
  const GridMarker lower = CriticalMarker(r, 10, 4, 2);
  EXPECT_EQ(lower.FirstRow, 11);
  EXPECT_EQ(lower.LastRow, 18);
  EXPECT_EQ(lower.HeadRow(), 17);
}

TEST(GridView, ColumnWidth) {
  struct WidthCase {
    GridViewRange view;
    int font;
    int twips;
  };
  const WidthCase cases[] = {
      {{1, 1000}, 1, 4},                        // zoom 1
      {{1, 1000}, 2, 120},                      // 15 x 4 x 2
      {{1, 1000}, 6, 360},   {{1, 8}, 6, 180},  // at most 10 elements: two digits
      {{991, 1000}, 6, 180},                    // last - first = 9: still two digits
      {{990, 1000}, 6, 360}, {{1, 30000}, 36, 2700},
  };
  for (const WidthCase& w : cases)
    EXPECT_EQ(DoCalcColWidth(w.view, w.font), w.twips)
        << w.view.First << ".." << w.view.Last << " @" << w.font;
}

}  // namespace
}  // namespace tesk
