// Extents of the plan: the room and the centring shift are added to the width at full precision;
// only the shift handed to the coordinates is a 32-bit value.
#include <gtest/gtest.h>

#include "plots/PlanRegions.h"

namespace tesk {
namespace {

// Two entries, no region shown; the width and height are set directly.
PlanInput TwoEntries(double entryWidth) {
  PlanInput in;
  in.NumberEntries = 2;
  in.EntryWidth = entryWidth;
  in.Options = {0, 0, 0, 0, 0, 0};
  return in;
}

TEST(PlanReview, CentringWidensByTheUnroundedShift) {
  // Values where rounding the shift to 32 bits first moves the sum by one unit in the last place.
  const float w = 640.154602f;
  const float right = 248.322861f;
  const PlanInput in = TwoEntries(20);
  PlanCoords p;
  p.TotalWidth = w;
  p.TotalHeight = 100;
  p.PillarX2(1, 1) = right;
  AdjustPlot(in, p);
  const double dx = (double(w) - right) / w / 2 * w;
  EXPECT_EQ(p.TotalWidth, static_cast<float>(w + dx));
  EXPECT_EQ(p.TotalHeight, p.TotalWidth);
  EXPECT_EQ(p.PillarX2(1, 1),
            static_cast<float>(right + static_cast<double>(static_cast<float>(dx))));
}

TEST(PlanReview, DimensionRoomIsAddedAtFullPrecision) {
  const double ew = 18.9;
  PlanInput in = TwoEntries(ew);
  in.NumberEntries = 3;
  in.Options.PlotXcutDims = 1;
  in.Options.PlotSingleXcutDims = 0;
  PlanCoords p;
  p.TotalWidth = 100.556145f;
  p.TotalHeight = 1;
  RowGeomRec geom;
  CalcDimCoords(in, geom, p);
  const double m = ew + ew;  // one column per pillar row
  const float once = static_cast<float>(100.556145f + m + 2 * ew);
  EXPECT_EQ(p.TotalWidth, static_cast<float>(once + m + 2 * ew));
}

}  // namespace
}  // namespace tesk
