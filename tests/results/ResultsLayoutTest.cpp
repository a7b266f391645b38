// Graph list of the results windows and the placement of the critical-interburden chart.
#include <gtest/gtest.h>

#include "results/ResultsLayout.h"

namespace tesk {
namespace {

// Drops the texts and keeps the numbers in list order, so a case fails on a missing, extra or
// misplaced entry.
std::vector<int> Kinds(const GraphListFlags& f) {
  std::vector<int> kinds;
  for (const GraphListEntry& e : GraphListEntries(f)) kinds.push_back(e.Kind);
  return kinds;
}

TEST(ResultsLayout, GraphListByTheRunsFlags) {
  struct Case {
    const char* name;
    GraphListFlags flags;
    std::vector<int> kinds;
    GraphListPlace place;
  };
  // The place is top and height in twips, with the lower edge fixed at 6000. The first entry takes
  // 255 and each further one 195: five entries give 4 * 195 + 255 = 1035, so the top is 4965.
  const Case cases[] = {
      {"development single seam, two side gobs", {true, 0, 0, 3, 0}, {0, 1, 2, 3, 4}, {4965, 1035}},
      {"longwall multiple seam, gob-solid",
       {false, 0, 1, 3, 0},
       {0, 1, 2, 5, 6, 7, 8, 9, 10},
       {4185, 1815}},
      {"development, all twelve",
       {true, 0, 1, 3, 1},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       {3600, 2400}},
      {"advanced geometry only", {true, 1, 0, 0, 0}, {0, 1}, {5550, 450}},
      {"one side gob", {true, 0, 0, 2, 0}, {0, 1, 2, 3}, {5160, 840}},
      {"longwall never offers barrier widths", {false, 1, 0, 3, 1}, {0, 1}, {5550, 450}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Kinds(c.flags), c.kinds);
    EXPECT_EQ(GraphListPlaceFor(static_cast<int>(c.kinds.size())), c.place);
  }
  EXPECT_EQ(GraphListEntries({true, 0, 1, 3, 1}).back().Text,
            "Multiple Seam Stress vs Remnant Pillar Width");
  EXPECT_EQ(GraphListEntries({true, 0, 0, 0, 0}).front().Text,
            "Stability Factor vs Depth of Cover");
}

TEST(ResultsLayout, ChartGoesBelowTheResultsWindowWhenBothFit) {
  // The spare height is shared evenly above and below the pair: 11520 - 6555 - 3085 = 1880, so the
  // window goes to 940 and the chart to 940 + 6555 = 7495.
  EXPECT_EQ(PlaceCriticalChart(11520, 1200, 6555, 3085), (ChartPlacement{940, 7495, 1200}));
  EXPECT_EQ(PlaceCriticalChart(11520, 1200, 6555, 5085),
            (ChartPlacement{std::nullopt, std::nullopt, 1200}));
  // 6555 + 4965 fills the 11520 exactly and still counts as no room. Without room neither top is
  // set, and the left edge is passed through unchanged.
  EXPECT_EQ(PlaceCriticalChart(11520, 0, 6555, 4965),
            (ChartPlacement{std::nullopt, std::nullopt, 0}));
}

}  // namespace
}  // namespace tesk
