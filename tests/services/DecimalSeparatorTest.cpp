/*
 * Exercises forcing a decimal point and restoring the earlier separator, under a comma locale and
 * under "C", resetting the shared DecimalSeparator() state before each sequence so that values
 * saved earlier cannot leak in.
 */
#include "services/DecimalSeparator.h"
#include "services/NumberText.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

using namespace tesk;

namespace {
// snprintf follows LC_NUMERIC, so 1.5 gives "1.50" or "1,50" and shows the locale really in force.
std::string Printed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}
}  // namespace

TEST(DecimalSeparator, CommaIsSwitchedAndRestored) {
  tesk::test::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma available";
  DecimalSeparator().reset();
  EXPECT_EQ(GetDecimalSeparator(), ",");
  ForceDecimalPoint();
  EXPECT_EQ(DecimalSeparator().SavedDecimalSep, ",");
  EXPECT_EQ(Printed(1.5), "1.50");
  RestoreDecimalSeparator();
  EXPECT_EQ(Printed(1.5), "1,50");
  RestoreDecimalSeparator();  // a second restore changes nothing
  EXPECT_EQ(GetDecimalSeparator(), ",");
  DecimalSeparator().reset();
}

TEST(DecimalSeparator, PointLocaleIsLeftAlone) {
  // Copied into a string because the next setlocale call may overwrite the buffer this pointer
  // refers to.
  std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  DecimalSeparator().reset();
  ForceDecimalPoint();
  EXPECT_FALSE(DecimalSeparator().Switched);
  EXPECT_EQ(DecimalSeparator().SavedDecimalSep, ".");
  RestoreDecimalSeparator();
  EXPECT_EQ(GetDecimalSeparator(), ".");
  std::setlocale(LC_NUMERIC, before.c_str());
  DecimalSeparator().reset();
}
