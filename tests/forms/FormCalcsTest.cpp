// Derived values of the parameter forms. Expected numbers are the worked cases of the forms'
// own description (breadth, arch factor, extraction ratio), computed by hand.
#include <gtest/gtest.h>

#include <vector>

#include "forms/FormCalcs.h"
#include "services/AppError.h"

namespace tesk {
namespace {

TEST(CalcAMZ, BreadthFromDepthRoundsHalfToEven) {
  struct Case {
    double depth;
    int units;
    int breadth;
  } cases[] = {{1000, 0, 158}, {300, 0, 87}, {400, 0, 100}, {6.25, 0, 12}, {2.25, 0, 8},
               {0, 0, 0},      {-5, 0, 0},   {300, 1, 48},  {1000, 1, 87}, {-1, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Calc_AMZ(c.depth, c.units), c.breadth) << c.depth << " units " << c.units;
}

TEST(CalcArch, FactorLimitsAndThreshold) {
  struct Case {
    std::vector<double> centres;
    double depth;
    int units;
    float factor;
  } cases[] = {
      {{60, 60, 60}, 1000, 0, 0.52f},  // 1 - 0.28 ln(1000 / 180)
      {{60, 60, 60}, 260, 0, 0.9f},    // W equal to H - 80 still uses the formula
      {{60, 60, 60}, 259, 0, 1.0f},    // W above H - 80
      {{50, 50}, 2000, 0, 0.28f},      // never below 0.28
      {{100, 80}, 200, 0, 1.0f},
      {{}, 1000, 0, 1.0f},  // no spacings
      {{0, 0}, 1000, 0, 1.0f},
      {{-60, 20}, 1000, 0, 1.0f},     // spacings summing below 0: no logarithm, factor 1
      {{18, 18, 18}, 300, 1, 0.52f},  // metric: the same ratio in feet
      {{10, 10, 10}, 100, 1, 1.0f},   // metric threshold 80 m: 30 > 100 - 80
      {{60}, 20, 0, 1.0f},            // shallow: 0 from the formula, then W > H - 80
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Calc_Arch(c.centres, c.depth, c.units), c.factor) << c.depth;
}

TEST(CalcArch, ValuesBeyondSinglePrecisionRaiseInsteadOfNaN) {
  const std::vector<double> centres{1e300, 1e300};
  EXPECT_THROW(Calc_Arch(centres, 1e300, 0), AppError);
}

TEST(CalcExtRatio, ParallelogramPillarsWithinTheBreadth) {
  const std::vector<double> centres{60, 60, 60}, advSpacing{200, 200, 200}, advAngles{45, 45, 45};
  ExtRatioInput in{158, 20, 80, 90, false, centres, advSpacing, advAngles};
  ExtRatioResult r = Calc_Ext_Ratio(in);
  EXPECT_EQ(r.text(), "50.0");
  EXPECT_FLOAT_EQ(r.TotalWidth, 180);

  in.XcutAngle = 60;
  EXPECT_EQ(Calc_Ext_Ratio(in).text(), "52.6");

  // The advanced boxes count only with advanced geometry.
  in.XcutAngle = 90;
  in.Advanced = true;
  const std::vector<double> sameSpacing{80, 80, 80}, square{90, 90, 90};
  in.AdvXcutSpacing = sameSpacing;
  in.AdvXcutAngles = square;
  EXPECT_EQ(Calc_Ext_Ratio(in).text(), "50.0");

  // Longwall twin: two entries, centre 100, spacing 100, breadth 200.
  const std::vector<double> one{100};
  EXPECT_EQ(Calc_Ext_Ratio({200, 20, 100, 90, false, one, one, one}).text(), "36.0");
}

TEST(CalcExtRatio, UndefinedRatioLeavesTheBoxEmpty) {
  const std::vector<double> centres{60, 60, 60}, zeroAngle{90, 0, 90}, spacing{80, 80, 80};
  EXPECT_EQ(Calc_Ext_Ratio({158, 20, 80, 0, false, centres, spacing, spacing}).text(),
            "");  // angle 0
  EXPECT_EQ(Calc_Ext_Ratio({0, 20, 80, 90, false, centres, spacing, spacing}).text(),
            "");  // breadth 0
  EXPECT_EQ(Calc_Ext_Ratio({158, 20, 0, 90, false, centres, spacing, spacing}).text(),
            "");  // spacing 0
  EXPECT_EQ(Calc_Ext_Ratio({158, 20, 80, 90, true, centres, spacing, zeroAngle}).text(), "");
  EXPECT_EQ(Calc_Ext_Ratio({158, 20, 80, 90, false, {}, {}, {}}).text(), "");  // no rows: area 0
}

}  // namespace
}  // namespace tesk
