// The grid colour table: its defaults, the black-and-white set, and the colours of a cell by its
// code character.
#include <gtest/gtest.h>

#include "laminated/GridColors.h"
#include "services/Messages.h"

namespace tesk {
namespace {

// Checks how the grid's colour table is filled and how a cell's code character leads to an entry
// of it. The table and the message history are shared state reached through global accessors, so
// the fixture resets both before and after each test. The tests then fill or overwrite entries and
// read them back directly or through GetCodeColors.
class GridColors : public testing::Test {
 protected:
  void SetUp() override {
    ResetMessageServices();
    History().DisplayHistoryWin = 1;
    GridColorTable().fill({});
  }
  void TearDown() override {
    ResetMessageServices();
    GridColorTable().fill({});
  }
};

TEST_F(GridColors, DefaultsFillEntriesOneTo28AndLeaveTheSpareTwo) {
  // Entry 29 gets a marker value beforehand, so a fill running past 28 would show; entry 30 keeps
  // the empty value from SetUp for the same purpose.
  GridColorTable()(29) = {RGBColor(1, 2, 3), RGBColor(4, 5, 6)};
  SetGridColorDefaults();
  const GridColorTableType& t = GridColorTable();
  struct Entry {
    int entry;
    uint32_t back;
  };
  for (const Entry& e : {Entry{1, RGBColor(255, 0, 0)}, Entry{12, RGBColor(255, 0, 0)},
                         Entry{2, RGBColor(252, 118, 54)}, Entry{10, RGBColor(253, 41, 253)},
                         Entry{21, RGBColor(253, 41, 253)}, Entry{11, RGBColor(249, 91, 132)},
                         Entry{22, RGBColor(249, 91, 132)}, Entry{19, RGBColor(84, 54, 252)},
                         Entry{23, RGBColor(255, 0, 0)}, Entry{24, RGBColor(255, 255, 0)},
                         Entry{25, RGBColor(0, 255, 0)}, Entry{26, RGBColor(0, 0, 255)},
                         Entry{27, kWhite}, Entry{28, kWhite}}) {
    EXPECT_EQ(t(e.entry).Back, e.back) << e.entry;
  }
  for (int i = 1; i <= 28; ++i) EXPECT_EQ(t(i).Fore, kBlack) << i;
  EXPECT_EQ(t(29), (GridColor{RGBColor(1, 2, 3), RGBColor(4, 5, 6)}));
  EXPECT_EQ(t(30), GridColor{});
}

TEST_F(GridColors, BlackAndWhiteLeavesTheSpareTwo) {
  GridColorTable()(30) = {RGBColor(9, 9, 9), 0};
  SetGridColorsBlackAndWhite();
  for (int i = 1; i <= 28; ++i) EXPECT_EQ(GridColorTable()(i), (GridColor{kWhite, kBlack})) << i;
  EXPECT_EQ(GridColorTable()(30).Back, RGBColor(9, 9, 9));
}

TEST_F(GridColors, CodesTakeTheirEntryAndEmptyOrBlankCellsWhite) {
  SetGridColorDefaults();
  // S is the 19th letter, hence entry 19. Overwriting it after the defaults shows that the lookup
  // reads the current table, not fixed colours.
  GridColorTable()(19) = {RGBColor(1, 1, 1), RGBColor(2, 2, 2)};  // "S"
  EXPECT_EQ(GetCodeColors('A').Back, RGBColor(255, 0, 0));
  EXPECT_EQ(GetCodeColors('J').Back, RGBColor(253, 41, 253));
  EXPECT_EQ(GetCodeColors('S'), (GridColor{RGBColor(1, 1, 1), RGBColor(2, 2, 2)}));
  EXPECT_EQ(GetCodeColors('Z').Back, RGBColor(0, 0, 255));
  EXPECT_EQ(GetCodeColors('1'), (GridColor{kWhite, kBlack}));
  GridColorTable()(27).Back = RGBColor(7, 7, 7);
  EXPECT_EQ(GetCodeColors('0').Back, RGBColor(7, 7, 7));
  // The lookups so far must log nothing, or the blank-cell message below would not be number 1.
  EXPECT_EQ(History().Text, "");

  // A null code gives the same colours as a blank but stays silent, so it is checked before the
  // blank adds its message.
  EXPECT_EQ(GetCodeColors('\0'), (GridColor{kWhite, kBlack}));
  EXPECT_EQ(History().Text, "");
  EXPECT_EQ(GetCodeColors(' '), (GridColor{kWhite, kBlack}));
  EXPECT_EQ(History().Text, "1. Blank cell detected in Grid\r\n");
}

TEST_F(GridColors, EntryCodes) {
  EXPECT_EQ(GridColorCode(1), 'A');
  EXPECT_EQ(GridColorCode(26), 'Z');
  EXPECT_EQ(GridColorCode(27), '0');
  EXPECT_EQ(GridColorCode(28), '1');
  EXPECT_EQ(GridColorCode(29), '\0');
  EXPECT_EQ(GridColorCode(0), '\0');
}

}  // namespace
}  // namespace tesk
