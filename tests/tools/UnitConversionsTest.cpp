// The unit calculator's figures: the worked values as exact strings, the reading of odd input,
// "Overflow" beyond double, and every unit pair there and back.
#include "tools/UnitConversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tesk {
namespace {

enum Tab { Length, Load, LoadGrad, Stress, StressGrad };

TEST(UnitConversions, WorkedFiguresAsShown) {
  struct Case {
    Tab tab;
    int from;
    const char* input;
    std::vector<std::string> shown;
  } cases[] = {
      {Length, 0, "1", {"1", "0.0833333333333333", "2.54", "0.0254"}},
      {Length, 1, "1", {"12", "1", "30.48", "0.3048"}},
      {Length, 3, "1", {"39.3700787401575", "3.28083989501312", "100", "1"}},
      {Load, 2, "1", {"224.809", "0.1124045", "1", "0.001", "0.224809"}},
      {Load, 0, "1000", {"1000", "0.5", "4.44822048939322", "0.00444822048939322", "1"}},
      {Stress, 0, "1", {"1", "0.001", "144", "6894.757293", "0.006894757293"}},
      {Stress, 2, "144", {"1", "0.001", "144", "6894.757293", "0.006894757293"}},
      {StressGrad, 1, "1", {"0.0833333333333333", "1", "22620.5947933071", "0.0226205947933071"}},
      {StressGrad, 0, "1", {"1", "12", "271447.137519685", "0.271447137519685"}},
      {LoadGrad, 2, "1", {"5.7101486", "68.5217832", "1", "0.001"}},
      // A blank input reads 0; blanks inside are dropped; a text that is not wholly a number
      // ("." is the only decimal point) converts to nothing rather than its leading number.
      {Length, 0, "", {"0", "0", "0", "0"}},
      {Length, 0, "-", {"", "", "", ""}},
      {Length, 0, "abc", {"", "", "", ""}},
      {Length, 1, "1,5", {"", "", "", ""}},
      {Length, 1, "12abc", {"", "", "", ""}},
      {Length, 1, "7.5.1", {"", "", "", ""}},
      {Length, 1, "2 5", {"300", "25", "762", "7.62"}},
      {Length, 1, " 8.5 ", {"102", "8.5", "259.08", "2.5908"}},
      {Length, 1, "-3", {"-36", "-3", "-91.44", "-0.9144"}},
      // Exponent form from 1E+15 up and below 1E-04.
      {Length, 3, "1E13", {"393700787401575", "32808398950131.2", "1E+15", "10000000000000"}},
      {Length, 2, "0.01", {"0.00393700787401575", "0.000328083989501312", "0.01", "0.0001"}},
      {Length, 2, "0.001", {"0.000393700787401575", "3.28083989501312E-05", "0.001", "1E-05"}},
      // Beyond double: the reading, or a result (MPa overflows in its first step, x * p).
      {Length, 0, "1E400", {"Overflow", "Overflow", "Overflow", "Overflow"}},
      {Stress, 0, "1E305", {"1E+305", "1E+302", "1.44E+307", "Overflow", "Overflow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnitTabs()[c.tab].caption) + " " +
                 UnitTabs()[c.tab].units[c.from].caption + " " + c.input);
    EXPECT_EQ(ConvertUnitTexts(c.tab, c.from, c.input), c.shown);
  }
}

TEST(UnitConversions, EveryPairThereAndBack) {
  for (int tab = 0; tab < kUnitTabs; ++tab) {
    const int n = int(UnitTabs()[tab].units.size());
    for (int a = 0; a < n; ++a) {
      for (double x : {1.0, 37.25, -0.003, 1e9}) {
        const std::vector<double> there = ConvertUnits(tab, a, x);
        EXPECT_EQ(there[a], x);
        for (int b = 0; b < n; ++b) {
          const double back = ConvertUnits(tab, b, there[b])[a];
          EXPECT_NEAR(back / x, 1.0, 1e-12) << UnitTabs()[tab].caption << " " << a << "->" << b;
        }
      }
    }
  }
}

TEST(UnitConversions, ConstantsAreTheirDefinitions) {
  using namespace unitconst;
  EXPECT_EQ(c, 2000 * b);
  EXPECT_EQ(d, 1000 * b);
  EXPECT_EQ(e, 1.0 / 12);
  EXPECT_EQ(g, b / 0.3048);
  EXPECT_EQ(q, 1.0 / 144);
  EXPECT_EQ(r, p / 0.0254);
  EXPECT_NEAR(b, 1 / 224.809, 1e-18);
}

}  // namespace
}  // namespace tesk
