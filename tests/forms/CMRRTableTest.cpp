/*
 * Checks the CMRR table, which gives a name and a value as text for a region and rock type, and
 * the input report line that prints the chosen name. Every test fills the table with SetCMRRTable
 * before reading it. The report test also writes to the shared project state, so it resets that
 * state before and after.
 */
#include <gtest/gtest.h>

#include "forms/CMRRTable.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"

namespace tesk {
namespace {

TEST(CMRRTable, EntriesByRegionAndRockType) {
  SetCMRRTable();
  EXPECT_EQ(CMRRRockName(3, 4), "Thin Limestone (1-2ft)");
  EXPECT_EQ(CMRRValue(3, 4), "50");
  EXPECT_EQ(CMRRRockName(4, 6), "Manual Setting");
  EXPECT_EQ(CMRRValue(4, 6), "45");
  EXPECT_EQ(CMRRRockName(4, 7), "");
  EXPECT_EQ(CMRRValue(4, 7), "");
  EXPECT_EQ(CMRRRockName(1, 2), "Stackrock (laminated sandstone/shale)");
  EXPECT_EQ(CMRRValue(0, 0), "35");
  // Every region's "Manual Setting" default equals its "Unknown" default.
  for (int r = 0; r < CMRRRegions; ++r) {
    // Regions 0 to 3 end with "Manual Setting" at rock 7, later ones at rock 6.
    const int manual = r <= 3 ? 7 : 6;
    EXPECT_EQ(CMRRRockName(r, manual - 1), "Unknown");
    EXPECT_EQ(CMRRValue(r, manual), CMRRValue(r, manual - 1));
  }
}

TEST(CMRRTable, OutsideTheTableIsEmpty) {
  SetCMRRTable();
  // Region and rock type are checked separately: region 6, rock 0 must not alias region 0, rock 1.
  EXPECT_EQ(CMRRRockName(6, 0), "");
  EXPECT_EQ(CMRRRockName(-1, 0), "");
  // Rock 8 is one past region 0's last entry.
  EXPECT_EQ(CMRRRockName(0, 8), "");
  EXPECT_EQ(CMRRValue(0, -1), "");
}

TEST(CMRRTable, InputReportNamesTheChosenRockType) {
  Project().reset();
  SetCMRRTable();
  Project().TeskFormData.Method = 1;
  Project().FenuInput.NumberEntries = 2;
  Project().FenuYorbInput.CMRRRegion = 3;
  Project().FenuYorbInput.CMRROption = 4;
  FENU_LoadOutBuf0(0);
  // The 14-character label and 19 dots put the name after 33 characters.
  EXPECT_NE(Project().OutBuf(0).find("CMRR Rock Type" + std::string(19, '.') +
                                     "Thin Limestone (1-2ft)\r\n"),
            std::string::npos)
      << Project().OutBuf(0);
  SetRockTypeNameLookup(nullptr);
  Project().reset();
}

}  // namespace
}  // namespace tesk
