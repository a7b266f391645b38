// A graph axis's scale: ends just beyond the data, round ticks inside.
#include <gtest/gtest.h>

#include "results/GraphAxis.h"

namespace tesk {
namespace {

TEST(GraphAxis, EndsJustBeyondTheDataWithRoundTicks) {
  struct Case {
    double lo, hi;
    double interval, anchor;
    int decimals;
  };
  const Case cases[] = {
      {0, 396, 100, 0, 0},         // a metric stress profile: the axis ends near 412 m, not at 500
      {100, 600, 100, 100, 0},     // depths of cover
      {3.5, 12, 2, 4, 0},          // entry heights
      {-30.48, 121.92, 50, 0, 0},  // a profile centred on the pillar
      {0.1, 0.35, 0.05, 0.1, 2},  {1, 15, 2.5, 2.5, 1},
      {2.79, 3.98, 0.2, 2.8, 1},  // stability factors: the axis ends above 3.98, not at 4.00
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hi);
    const GraphAxisScale s = GraphAxisScaleFor(c.lo, c.hi);
    const double margin = (c.hi - c.lo) * 0.04;
    EXPECT_NEAR(s.Min, c.lo - margin, 1e-9);
    EXPECT_NEAR(s.Max, c.hi + margin, 1e-9);
    EXPECT_NEAR(s.TickInterval, c.interval, 1e-12);
    EXPECT_NEAR(s.TickAnchor, c.anchor, 1e-9);
    EXPECT_EQ(s.TickDecimals, c.decimals);
    const double steps = (c.hi - c.lo) / s.TickInterval;
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 6 + 1e-9);
  }
}

}  // namespace
}  // namespace tesk
