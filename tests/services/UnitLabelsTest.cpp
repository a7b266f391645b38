/*
 * Checks the unit label lookup by unit system and quantity, with sample entries, the form of every
 * label and out-of-range indices.
 */
#include "services/UnitLabels.h"

#include <gtest/gtest.h>

namespace tesk {
namespace {

TEST(UnitLabels, TableAndBounds) {
  EXPECT_EQ(UnitLabels(1, 2), " (kN/m3)");
  EXPECT_EQ(UnitLabels(0, 14), " (million psi)");
  EXPECT_EQ(UnitLabels(0, 0), " (ft)");
  EXPECT_EQ(UnitLabels(1, 17), " (kN-m/m^2)");
  EXPECT_EQ(UnitLabels(1, 6), " (tn)");
  for (int q = 0; q < UnitQuantityCount; ++q)
    for (int system : {0, 1}) {
      const std::string& label = UnitLabels(system, q);
      // An empty label fails here too, so a gap in the table shows up with its system and
      // quantity.
      EXPECT_EQ(label.substr(0, 2), " (") << system << "/" << q;
      EXPECT_EQ(label.back(), ')') << system << "/" << q;
    }
  // Bad indices from a file give no text instead of reading past the table.
  for (auto [system, q] : {std::pair{2, 0}, {-1, 0}, {0, 18}, {1, -1}})
    EXPECT_EQ(UnitLabels(system, q), "");
  EXPECT_EQ(UnitSystemText(0), "ft, in, lbs, psi, pcf");
  EXPECT_EQ(UnitSystemText(1), "m, cm, kN, MPa, kN/m3");
  EXPECT_EQ(UnitSystemText(3), "");
}

}  // namespace
}  // namespace tesk
