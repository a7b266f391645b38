/*
 * Holds AppendGeneral to printf: width 13 and precision 5 must give the same characters as %13.5g,
 * first for chosen values, then for random ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "solver/GeneralNumber.h"

namespace tesk::solver {
namespace {

std::string Printf(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%13.5g", value);
  return text;
}

std::string Appended(double value) {
  std::string text;
  AppendGeneral(text, value, 13, 5);
  return text;
}

TEST(GeneralNumber, WritesWhatPrintfWrites) {
  const double inf = std::numeric_limits<double>::infinity();
  // Rounding can change the notation: 99999.0 stays 99999, but 99999.5 rounds to six digits and
  // becomes 1e+05.
  for (double value :
       {0.0,      -0.0, 1.0,        -1.0,      0.5,           99999.0,  99999.5,        999995.0,
        123456.0, 1e-4, 9.99995e-5, 1e-5,      0.00012345678, 1e15,     -2.5e-300,      1e300,
        4.9e-324, inf,  -inf,       1194.7049, 0.33,          300000.0, 2196.0000000001})
    EXPECT_EQ(Appended(value), Printf(value)) << value;
  // The fixed seed repeats the same values on every run, so a mismatch can be reproduced.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int k = 0; k < 200000; ++k) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(Appended(value), Printf(value)) << value;
  }
}

}  // namespace
}  // namespace tesk::solver
