// The model's checked arithmetic: a fault is the run-time error, never NaN or infinity.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "analysis/CheckedMath.h"
#include "services/AppError.h"

namespace tesk {
namespace {

using namespace checked;

// Expects 5 where the argument lies outside the function's domain, and 6 for division by zero,
// overflow and values that are not finite. The caller's text must also turn up in the description.
TEST(CheckedMath, FaultsRaiseTheArithmeticError) {
  const double inf = std::numeric_limits<double>::infinity();
  // The overflow cases pass finite inputs: 1e300 / 1e-300 would be 1e600, beyond a double's limit
  // of about 1.8e308, and 1e39 fits a double but not a float, which ends near 3.4e38.
  const struct {
    const char* name;
    std::function<void()> call;
    int number;
  } cases[] = {
      {"x / 0", [] { Div(1, 0, "w"); }, 6},
      {"0 / 0", [] { Div(0, 0, "w"); }, 6},
      {"quotient beyond double", [] { Div(1e300, 1e-300, "w"); }, 6},
      {"log 0", [] { Log(0, "w"); }, 5},
      {"log of a negative value", [] { Log(-2, "w"); }, 5},
      {"sqrt of a negative value", [] { Sqrt(-1, "w"); }, 5},
      {"fractional power of a negative value", [] { Pow(-8, 0.5, "w"); }, 5},
      {"power beyond double", [] { Pow(1e200, 2.0, "w"); }, 6},
      {"infinite value", [inf] { Finite(inf, "w"); }, 6},
      {"not a number", [] { Finite(std::nan(""), "w"); }, 6},
      {"beyond a 32-bit float", [] { ToSingle(1e39, "w"); }, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_NE(e.description().find("w"), std::string::npos);
    }
  }
}

// Includes the edge of a domain: the root of 0 is valid, although the logarithm of 0 is a fault.
TEST(CheckedMath, OrdinaryValuesPassThrough) {
  EXPECT_EQ(Div(1, 4, ""), 0.25);
  EXPECT_EQ(Pow(-2, 3.0, ""), -8.0);  // whole powers of negative values are fine
  EXPECT_EQ(Sqrt(0, ""), 0.0);
  EXPECT_EQ(Log(1, ""), 0.0);
  EXPECT_EQ(ToSingle(0.1, ""), 0.1f);
}

TEST(CheckedMath, DescriptionNamesTheInput) {
  try {
    Div(1, 0, "abutment angle of the active gob is 0");
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.description(), "Division by zero: abutment angle of the active gob is 0");
  }
}

}  // namespace
}  // namespace tesk
