// A parameter form's opening and Results settings without the window: what each form derives on
// opening, and what the Results commands set beyond the boxes.
#include "forms/FormOpening.h"

#include <gtest/gtest.h>

#include "forms/FormCalcs.h"
#include "support/ScriptedMessagePort.h"

#include <string>
#include <vector>

namespace tesk {
namespace {

VornaData Development(double depth) {
  VornaData v;
  v.DepthCover = depth;
  v.NumberEntries = 4;
  for (int i = 1; i <= 3; ++i) v.EntryCenters(i) = 60;
  v.AutoAMZ = 1;
  v.AutoArch = 1;
  v.BreadthAMZ = 141.4;
  v.ArchFactor = 1;
  v.CoalStrength = 6.20528317809783;
  v.UnitWeight = 25.446482633743;
  return v;
}

// Automatic values follow the depth in the project's unit (the arch factor's ratio is unit-free);
// values set by hand stay; strength and unit weight keep two decimals.
TEST(FormOpening, DevelopmentDerivesBreadthArchAndTwoDecimals) {
  struct Case {
    int units;
    bool automatic;
    double breadth;
    float arch;
  };
  for (const Case& c :
       {Case{0, true, 158, 0.52f}, Case{1, true, 87, 0.52f}, Case{0, false, 141.4, 1.0f}}) {
    SCOPED_TRACE(c.units);
    VornaData v = Development(1000);
    v.AutoAMZ = v.AutoArch = c.automatic ? 1 : 0;
    YorbData y;
    VornaAsOpened({&v, &y}, c.units);
    EXPECT_EQ(v.BreadthAMZ, c.breadth);
    EXPECT_EQ(v.ArchFactor, c.arch);
    EXPECT_EQ(v.CoalStrength, 6.21);
    EXPECT_EQ(v.UnitWeight, 25.45);
    EXPECT_EQ(v.BreadthAMZ, c.automatic ? Calc_AMZ(1000, c.units) : 141.4);
  }
}

// The rating of the tab shown is kept on opening (the multiple-seam one with "Multiple seam"
// ticked, else the longwall one) and the other box follows; the suggested tailgate SF follows the
// rating, and a rating out of range empties both boxes (0, SF 2).
TEST(FormOpening, LongwallRatingAndSuggestedTailgateFactor) {
  struct Case {
    bool multipleSeam;
    int16_t longwall;
    float multiple;
    int16_t rating;
    float sf;
  };
  for (const Case& c : {Case{false, 45, 45, 45, 1.28f}, Case{false, 45, 35, 45, 1.28f},
                        Case{true, 45, 35, 35, 1.44f}, Case{true, 45, 120, 0, 2.0f},
                        Case{false, 120, 45, 0, 2.0f}}) {
    SCOPED_TRACE(std::to_string(c.longwall) + " / " + std::to_string(c.multiple) +
                 (c.multipleSeam ? " multiple" : ""));
    FenuData f;
    f.NumberEntries = 3;
    f.MultipleSeam = c.multipleSeam ? 1 : 0;
    f.CMRR = c.longwall;
    f.SuggestedTailgateSF = 1.26f;
    YorbData y;
    y.CMRR = c.multiple;
    FenuAsOpened({&f, &y}, 0);
    EXPECT_EQ(f.CMRR, c.rating);
    EXPECT_EQ(y.CMRR, static_cast<float>(c.rating));
    EXPECT_EQ(f.SuggestedTailgateSF, c.sf);
  }
  EXPECT_EQ(SuggestedTailgateSF(100), 0.4f);
}

// The rules the forms apply to what they have loaded: a row A or B beside a barrier width of 0
// is cleared (any other width, a negative one too, keeps it); pillar rows of spacing or angle 0
// take row 1's value when it has one; a longwall second panel needs a first one.
TEST(FormOpening, RulesOverTheLoadedValues) {
  struct RowCase {
    double barrier1, barrier2;
    int16_t rowA, rowB;
  };
  for (const RowCase& c : {RowCase{0, 80, 0, 1}, RowCase{100, 0, 1, 0}, RowCase{0, 0, 0, 0},
                           RowCase{-5, 1e-3, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.barrier1) + " / " + std::to_string(c.barrier2));
    VornaData v = Development(1000);
    v.LoadingCondition = 3;
    v.SideGob1.BarrierWidth = c.barrier1;
    v.SideGob2.BarrierWidth = c.barrier2;
    v.PillarsLeft.FirstRowLeft = v.PillarsLeft.LastRowLeft = 1;
    v.PillarsLeft.WidthA = 40;
    v.PillarsLeft.WidthB = 40.3f;
    YorbData y;
    VornaAsOpened({&v, &y}, 0);
    EXPECT_EQ(v.PillarsLeft.FirstRowLeft, c.rowA);
    EXPECT_EQ(v.PillarsLeft.LastRowLeft, c.rowB);
    EXPECT_EQ(v.PillarsLeft.WidthB, 40.3f);  // the width stays, as in its hidden box
  }

  // A row cleared so unticks its box after the form has loaded, which checks the pillars left in
  // the active panel as a click does: those apart from both barriers are cleared, each with its
  // message. Without a row cleared they stay.
  for (const double barrier : {0.0, 100.0}) {
    SCOPED_TRACE(barrier);
    test::ScriptedMessagePort port;
    VornaData v = Development(1000);
    v.NumberEntries = 5;
    v.SideGob1.BarrierWidth = barrier;
    v.PillarsLeft.FirstRowLeft = 1;
    v.PillarsLeft.PillarLeft(2) = v.PillarsLeft.PillarLeft(3) = 1;
    YorbData y;
    VornaAsOpened({&v, &y}, 0);
    const int16_t kept = barrier == 0 ? 0 : 1;
    EXPECT_EQ(v.PillarsLeft.PillarLeft(2), kept);
    EXPECT_EQ(v.PillarsLeft.PillarLeft(3), kept);
    EXPECT_EQ(port.prompts(), barrier == 0 ? std::vector<std::string>(2, "Invalid Leave Pillar")
                                           : std::vector<std::string>{});
  }

  VornaData v = Development(1000);
  v.EntryCenters(2) = 0;
  v.AdvXcutSpacing(1) = 90;
  v.AdvXcutSpacing(3) = 0;
  v.AdvXcutAngles(2) = 75;  // row 1 empty: nothing is copied
  YorbData y;
  VornaAsOpened({&v, &y}, 0);
  EXPECT_EQ(v.EntryCenters(2), 60);
  EXPECT_EQ(v.AdvXcutSpacing(2), 90);
  EXPECT_EQ(v.AdvXcutSpacing(3), 90);
  EXPECT_EQ(v.AdvXcutAngles(1), 0);
  EXPECT_EQ(v.AdvXcutAngles(3), 0);
  EXPECT_EQ(v.ArchFactor, Calc_Arch(std::vector<double>{60, 60, 60}, 1000, 0));

  for (const double first : {0.0, -10.0, 1000.0}) {
    FenuData f;
    f.NumberEntries = 3;
    f.SideGob1.Extent = first;
    f.SideGob2.Extent = 800;
    FenuAsOpened({&f, &y}, 0);
    EXPECT_EQ(f.SideGob2.Extent, first > 0 ? 800 : 0) << first;
  }
}

// With "Advanced geometry" ticked, a row's advanced angle of 0 opens as 90 and its advanced
// spacing of 0 as the crosscut spacing, after rows 2.. have taken row 1's values; unticked, the
// advanced rows stay as stored. Both forms alike.
TEST(FormOpening, AdvancedRowsOfZero) {
  struct Row {
    double spacing, angle;
  };
  struct Case {
    const char* name;
    int16_t advanced;
    std::vector<Row> stored, opened;
  };
  const Case cases[] = {
      {"every row 0", 1, {{0, 0}, {0, 0}, {0, 0}}, {{80.5, 90}, {80.5, 90}, {80.5, 90}}},
      {"row 1 set", 1, {{95, 70}, {0, 0}, {100, 0}}, {{95, 70}, {95, 70}, {100, 70}}},
      {"row 1 of 0", 1, {{0, 0}, {95, 75}, {0, 80}}, {{80.5, 90}, {95, 75}, {80.5, 80}}},
      {"unticked", 0, {{0, 0}, {95, 0}, {0, 0}}, {{0, 0}, {95, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fill = [&c](auto& r) {
      r.NumberEntries = 4;
      r.AdvancedGeometry = c.advanced;
      r.XcutSpacing = 80.5;
      for (int i = 1; i <= 3; ++i) {
        r.EntryCenters(i) = 60;
        r.AdvXcutSpacing(i) = c.stored[static_cast<size_t>(i - 1)].spacing;
        r.AdvXcutAngles(i) = c.stored[static_cast<size_t>(i - 1)].angle;
      }
    };
    auto opened = [&c](const auto& r) {
      for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r.AdvXcutSpacing(i), c.opened[static_cast<size_t>(i - 1)].spacing) << i;
        EXPECT_EQ(r.AdvXcutAngles(i), c.opened[static_cast<size_t>(i - 1)].angle) << i;
      }
    };
    VornaData v = Development(1000);
    fill(v);
    YorbData y;
    VornaAsOpened({&v, &y}, 0);
    opened(v);
    FenuData f;
    fill(f);
    FenuAsOpened({&f, &y}, 0);
    opened(f);
  }
}

// The Results command's checks over what an opened set shows: the form's checks first, then the
// "Multiple Seam" tab's, which the development form's laminated roads do not read; boxes read as
// their text (strength to two decimals), per-row boxes for the rows of the entry count.
TEST(FormOpening, ResultsChecksOverWhatTheFormShows) {
  VornaData v = Development(1000);
  v.EntryHeight = 7;
  v.EntryWidth = 20;
  v.XcutSpacing = 80;
  v.XcutAngle = 90;
  v.MultipleSeam = 1;
  v.EntryCenters(4) = -1;  // beyond the rows: no box reads it
  YorbData y;              // every multiple-seam value 0
  VornaAsOpened({&v, &y}, 0);
  FormSnapshot shown = VornaShownValues({&v, &y});
  EXPECT_EQ(shown("txtCoalStrength"), 6.21);
  EXPECT_EQ(shown("txtEntryCenters", 3), 60);
  EXPECT_EQ(shown("txtEntryCenters", 4), 0);
  ASSERT_TRUE(VornaResultsCheck(shown).failure);
  EXPECT_EQ(VornaResultsCheck(shown).failure->message, "Invalid interburden thickness");
  v.LoadingModel = 1;
  EXPECT_FALSE(VornaResultsCheck(VornaShownValues({&v, &y})).failure);
  v.EntryHeight = 0;
  EXPECT_EQ(VornaResultsCheck(VornaShownValues({&v, &y})).failure->message, "Invalid entry height");

  FenuData f;
  f.NumberEntries = 3;
  f.EntryHeight = 7;
  f.DepthCover = 900;
  f.EntryWidth = 18;
  f.XcutSpacing = 120;
  f.XcutAngle = 90;
  f.CoalStrength = 900;
  f.UnitWeight = 162;
  f.AutoAMZ = f.AutoArch = 1;
  f.EntryCenters(1) = f.EntryCenters(2) = 100;
  f.MultipleSeam = 1;
  FenuAsOpened({&f, &y}, 0);
  EXPECT_EQ(FenuResultsCheck(FenuShownValues({&f, &y}))->message, "Invalid interburden thickness");
  f.MultipleSeam = 0;
  EXPECT_FALSE(FenuResultsCheck(FenuShownValues({&f, &y})));
}

// Results: a longwall multiple-seam run has development loading only and no retreat panels; a
// development project without retreat mining has no retreat loading.
TEST(FormOpening, ResultsSettings) {
  FenuData saved;
  saved.ActiveGob.AbutmentAngle = 21;
  FenuData f;
  f.MultipleSeam = 1;
  f.SideGob1.Extent = 1000;
  FenuRunSettings(f, saved, false);
  EXPECT_EQ(f.LoadingSelection, 3);
  EXPECT_EQ(f.SideGob1.Extent, 0);
  EXPECT_EQ(f.ActiveGob.AbutmentAngle, 21);
  FenuRunSettings(f, saved, true);
  EXPECT_EQ(f.LoadingSelection, 0);
  f.MultipleSeam = 0;
  FenuRunSettings(f, saved, true);
  EXPECT_EQ(f.LoadingSelection, 3);

  VornaData v;
  v.LoadingCondition = 2;
  v.PillarsLeft.FirstRowLeft = 1;
  v.PillarsLeft.WidthA = 40;
  VornaRunSettings(v);
  EXPECT_EQ(v.LoadingCondition, 0);
  EXPECT_EQ(v.PillarsLeft.RowA, 1);
  EXPECT_EQ(v.PillarsLeft.RibToRibA, 40);
}

}  // namespace
}  // namespace tesk
