// Input preparation and the models' own input checks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ModelCases.h"
#include "analysis/ModelInput.h"
#include "analysis/ModelValidation.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

using test::LongwallCase;
using test::TwoSideGobCase;

// ---- Preparation -----------------------------------------------------------------------------

struct PrepareCase {
  // Shown through SCOPED_TRACE with each failure, since all the cases run inside one test.
  const char* name;
  // Changes a fresh copy of the two-side-gob record and the English settings before they are
  // prepared, so a case states only what differs from that base.
  std::function<void(VornaData&, ModelSettings&)> edit;
  // Reads the prepared blocks afterwards. The models are new for each case, so a value that
  // preparation does not set shows its initial state and not a leftover of the case before.
  std::function<void(const PillarModels&)> expect;
};

// Each case is prepared from the same base record, and its results are compared exactly with
// EXPECT_EQ. An expected value therefore has to be formed with the same arithmetic as the model,
// down to the last bit.
TEST(PrepareInput, DevelopmentCases) {
  const PrepareCase cases[] = {
      {"English strength in psf", [](VornaData&, ModelSettings&) {},
       [](const PillarModels& m) { EXPECT_EQ(m.vorna.ModelCoalStrength, 900.0 * 144); }},
      {"metric strength in kPa",
       [](VornaData& v, ModelSettings& s) {
         // The metric record holds the strength in MPa and the model works in kPa, hence the
         // factor 1000; the English counterpart is 144, from psi to psf. The lengths keep their
         // English numbers, which does not matter because only the strength is compared.
         v.CoalStrength = 6.205;
         s.UnitSystem = 1;
       },
       [](const PillarModels& m) { EXPECT_EQ(m.vorna.ModelCoalStrength, 6.205 * 1000); }},
      {"angles of 90 and 95 degrees become 89.9 degrees, 89.99 converts",
       [](VornaData& v, ModelSettings&) {
         // The three gobs take one angle at the limit, one above it and one just below, to show
         // that the replacement starts at 90 itself and that 89.99 is not rounded down to 89.9.
         v.ActiveGob.AbutmentAngle = 90;
         v.SideGob1.AbutmentAngle = 95;
         v.SideGob2.AbutmentAngle = 89.99;
       },
       [](const PillarModels& m) {
         // This is 89.9 degrees in radians. Index 2 is the active gob, 3 the first side gob and 4
         // the second.
         EXPECT_EQ(m.vorna.AbutmentAngleRad(2), 1.5690509975429008);
         EXPECT_EQ(m.vorna.AbutmentAngleRad(3), 1.5690509975429008);
         // The factor differs from pi / 180 in its last digits. The exact comparison needs this
         // very value, so do not replace it with a more precise one.
         EXPECT_EQ(m.vorna.AbutmentAngleRad(4), 89.99 * 0.017453292519943278);
       }},
      {"loading condition 4 gives case 3",
       [](VornaData& v, ModelSettings&) { v.LoadingCondition = 4; },
       [](const PillarModels& m) { EXPECT_EQ(m.vorna.LoadingCase, 3); }},
      {"loading condition 0 gives case 1",
       [](VornaData& v, ModelSettings&) { v.LoadingCondition = 0; },
       [](const PillarModels& m) { EXPECT_EQ(m.vorna.LoadingCase, 1); }},
      {"any other loading condition leaves the case as it was",
       [](VornaData& v, ModelSettings&) { v.LoadingCondition = 7; },
       [](const PillarModels& m) { EXPECT_EQ(m.vorna.LoadingCase, 1); }},
      {"left flags 1,1,0,1,1",
       [](VornaData& v, ModelSettings&) {
         v.NumberEntries = 6;
         // Six entries make five rows, and the base record fills only four spacings.
         v.EntryCenters(5) = 80;
         v.LoadingCondition = 1;
         const int16_t flags[] = {1, 1, 0, 1, 1};
         // The accessor counts rows from 1 and the plain array from 0, hence i - 1.
         for (int i = 1; i <= 5; ++i) v.PillarsLeft.PillarLeft(i) = flags[i - 1];
       },
       [](const PillarModels& m) {
         // Two runs of left rows are measured, one from each edge of the panel. Rows 1 and 2 form
         // the first run, which ends at 2; row 3 breaks it; rows 4 and 5 form the last run, which
         // starts at 4.
         EXPECT_EQ(m.vorna.LeftRowsFirst, 2);
         EXPECT_EQ(m.vorna.LeftRowsLastStart, 4);
       }},
      {"no row left", [](VornaData& v, ModelSettings&) { v.PillarsLeft.PillarLeft(4) = 0; },
       [](const PillarModels& m) {
         // With nothing left both runs are empty: the first ends at row 0, before row 1, and the
         // last starts at row 5, one past the four rows.
         EXPECT_EQ(m.vorna.LeftRowsFirst, 0);
         EXPECT_EQ(m.vorna.LeftRowsLastStart, 5);
       }},
      {"a flag of -1 does not count as left",
       [](VornaData& v, ModelSettings&) { v.PillarsLeft.PillarLeft(4) = -1; },
       [](const PillarModels& m) { EXPECT_EQ(m.vorna.LeftRowsLastStart, 5); }},
      {"four entries: the first edge row is row 3",
       [](VornaData& v, ModelSettings&) {
         // Four entries make three rows, yet four spacings are filled. The four different values
         // show which row each result was taken from.
         v.NumberEntries = 4;
         v.AdvancedGeometry = 1;
         const double spacing[] = {90, 110, 130, 150};
         for (int i = 1; i <= 4; ++i) {
           v.AdvXcutSpacing(i) = spacing[i - 1];
           v.AdvXcutAngles(i) = 90;
         }
       },
       [](const PillarModels& m) {
         // Edge 1 takes the last row of the panel and edge 2 takes row 1, so the order is the
         // reverse of the row numbers. A change in the number of entries moves edge 1 to another
         // row.
         EXPECT_EQ(m.vorna.EdgePillarLength(1), 110.0);  // row 3: 130 - 20
         EXPECT_EQ(m.vorna.EdgePillarLength(2), 70.0);   // row 1: 90 - 20
         EXPECT_EQ(m.vorna.EdgeXcutSpacing(1), 130.0);
         // Row 4 lies beyond the three rows of this panel but still gets its length, 150 - 20 =
         // 130.
         EXPECT_EQ(m.shared.RowPillarLength(4), 130.0);  // all nine rows are prepared
       }},
      {"system width and the copied option",
       [](VornaData&, ModelSettings& s) { s.OutputStrGradUnits = 0; },
       [](const PillarModels& m) {
         // The width is the sum of the centre distances, 4 x 80 = 320 ft; a pillar is one such
         // distance less the entry width, 80 - 20 = 60 ft.
         EXPECT_EQ(m.vorna.SystemWidth, 320.0);
         EXPECT_EQ(m.vorna.ModelRows, 4);
         EXPECT_EQ(m.vorna.RowPillarWidth(2), 60.0);
         EXPECT_EQ(m.vorna.LoadUnitsOption, 0);
         EXPECT_EQ(m.vorna.RowLeftFlag(13), 1.0);
         EXPECT_EQ(m.vorna.LeftPillarWidth(1), 40.0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The port is not handed to the call: it records message boxes for as long as it exists, so it
    // must be constructed before the code that may raise one. A new port per case also starts the
    // count of boxes at zero.
    test::ScriptedMessagePort port;
    PillarModels models;
    VornaData v = TwoSideGobCase();
    ModelSettings s = test::EnglishTons();
    c.edit(v, s);
    VORNA_PrepareInput(models, v, s);
    c.expect(models);
  }
}

// The model's gob for a longwall panel is wider than the extent in the record, because the gate
// entries are added to it.
TEST(PrepareInput, LongwallPanelGobCountsTheGateEntries) {
  test::ScriptedMessagePort port;
  PillarModels models;
  ASSERT_TRUE(FENU_PrepareInput(models, LongwallCase(), test::EnglishTons()));
  EXPECT_EQ(models.fenu.GobExtent(3), 1040.0);  // 2 x 20 ft + 1000 ft
  EXPECT_EQ(models.fenu.GobLayout, 1);
  EXPECT_EQ(models.fenu.ModelRows, 2);
  // Three entries make only two rows, but row 5 is prepared too, from the uniform crosscut
  // spacing: 150 - 20 = 130 ft.
  EXPECT_EQ(models.shared.RowPillarLength(5), 130.0);
  EXPECT_TRUE(port.boxes().empty());
}

// The longwall form shows no barrier, slab cut or active gob: the block takes none of them from
// the record, whatever it holds, while the panels' own angles are read.
TEST(PrepareInput, LongwallTakesNoBarrierSlabCutOrActiveGobAngle) {
  test::ScriptedMessagePort port;
  PillarModels models;
  FenuData f = LongwallCase();
  // The two panel angles differ from each other and from the 22 degrees of the base record, so
  // swapped or stale angles would show. The barriers and slab cuts are set to values that must not
  // come through, negative ones among them.
  f.SideGob1 = {1000, 30, 100, 30};
  f.SideGob2 = {1000, 25, -200, -50};
  f.ActiveGob.AbutmentAngle = -5;
  ASSERT_TRUE(FENU_PrepareInput(models, f, test::EnglishTons()));
  for (int s = 1; s <= 2; ++s) EXPECT_EQ(models.shared.ModelBarrierWidth(s), 0.0);
  for (int g = 3; g <= 4; ++g) EXPECT_EQ(models.fenu.ModelSlabCut(g), 0.0);
  // The record holds -5 here, so the 21 degrees come from the preparation itself and not from the
  // active gob entered.
  EXPECT_EQ(models.fenu.AbutmentAngleRad(2), 21 * kDegreeFactor);
  EXPECT_EQ(models.fenu.AbutmentAngleRad(3), 30 * kDegreeFactor);
  EXPECT_EQ(models.fenu.AbutmentAngleRad(4), 25 * kDegreeFactor);
  EXPECT_TRUE(port.boxes().empty());
}

// Both preparations write to the same shared block, so the later one wins. Results of a
// development run that depend on shared values do not survive a longwall preparation on the same
// models; its own block does.
TEST(PrepareInput, LongwallOverwritesTheSharedDevelopmentValues) {
  test::ScriptedMessagePort port;
  PillarModels models;
  ASSERT_TRUE(VORNA_PrepareInput(models, TwoSideGobCase(), test::EnglishTons()));
  ASSERT_TRUE(FENU_PrepareInput(models, LongwallCase(), test::EnglishTons()));
  EXPECT_EQ(models.shared.CoverDepth, 900.0);
  // The development record had put 100 ft here. Preparation has to write the zero explicitly, or
  // the old barrier would stay in the longwall run.
  EXPECT_EQ(models.shared.ModelBarrierWidth(1), 0.0);
  EXPECT_EQ(models.vorna.SystemWidth, 320.0);  // not shared
}

TEST(PrepareInput, EntryCountOutsideItsRangeIsRefusedBeforeAnyRowIsRead) {
  // The counts include the nearest value on each side of the range 2 to 10, and the largest 16-bit
  // number, which would lead far past the row arrays if a loop used it before the check.
  for (int16_t n : {int16_t(-3), int16_t(0), int16_t(1), int16_t(11), int16_t(32767)}) {
    SCOPED_TRACE(n);
    test::ScriptedMessagePort port;
    PillarModels models;
    VornaData v = TwoSideGobCase();
    v.NumberEntries = n;
    EXPECT_FALSE(VORNA_PrepareInput(models, v, test::EnglishTons()));
    ASSERT_EQ(port.boxes().size(), 1u);
    EXPECT_EQ(port.last().prompt, "Invalid number of entries (2-10)");
    // Zero is the initial value, so the refusal comes before the block is written and a caller is
    // not left with a half-filled one.
    EXPECT_EQ(models.vorna.ModelEntries, 0);  // block untouched
    EXPECT_EQ(models.shared.CoverDepth, 0.0);
  }
  test::ScriptedMessagePort port;
  PillarModels models;
  FenuData f = LongwallCase();
  // Seven entries would pass for a development panel; the longwall form stops at six.
  f.NumberEntries = 7;
  EXPECT_FALSE(FENU_PrepareInput(models, f, test::EnglishTons()));
  EXPECT_EQ(port.last().prompt, "Invalid number of entries (2-6)");
  EXPECT_EQ(models.fenu.ModelEntries, 0);
}

// ---- Checks ----------------------------------------------------------------------------------

struct CheckCase {
  const char* name;
  // Applied to a record that passes every check, so a single change is enough to bring out a
  // single message.
  std::function<void(VornaData&)> edit;
  const char* message;  // "" when the record passes
};

// The base record has loading condition 3 with both side gobs, barriers and row A in use, which
// makes the checks that depend on them active. Where a change could trip an earlier check as well,
// the case first clears the way to the one it is after.
TEST(ValidateInput, DevelopmentChecksInOrder) {
  const CheckCase cases[] = {
      {"valid", [](VornaData&) {}, ""},
      {"only the first failure",
       [](VornaData& v) {
         // Three values are wrong at once, but one box with the entry height must appear: checking
         // stops at the first failure, and the height comes before the other two.
         v.EntryHeight = 0;
         v.DepthCover = -1;
         v.UnitWeight = 0;
       },
       "Invalid entry height"},
      {"depth", [](VornaData& v) { v.DepthCover = 0; }, "Invalid depth of cover"},
      {"angle 25", [](VornaData& v) { v.XcutAngle = 25; },
       "Crosscut Angle(s) should be between 30 and 90 degrees"},
      {"angle 30 refused", [](VornaData& v) { v.XcutAngle = 30; },
       "Crosscut Angle(s) should be between 30 and 90 degrees"},
      {"angle 90 accepted", [](VornaData& v) { v.XcutAngle = 90; }, ""},
      {"angle 25 with advanced geometry, rows at 25 degrees",
       [](VornaData& v) {
         // With advanced geometry the single angle is ignored, and the rows may be at 25 degrees
         // although the single angle must exceed 30. At that angle 100 sin 25 = 42.3 ft still
         // leaves a pillar beside the 20 ft entry.
         v.XcutAngle = 25;
         v.AdvancedGeometry = 1;
         v.XcutSpacing = 0;  // not used with advanced geometry
         for (int i = 1; i <= 4; ++i) {
           v.AdvXcutSpacing(i) = 100;
           v.AdvXcutAngles(i) = 25;
         }
       },
       ""},
      {"advanced row angle above 90",
       [](VornaData& v) {
         v.AdvancedGeometry = 1;
         for (int i = 1; i <= 4; ++i) {
           v.AdvXcutSpacing(i) = 100;
           v.AdvXcutAngles(i) = 90;
         }
         // The number in the message is the row, so only row 2 is made wrong.
         v.AdvXcutAngles(2) = 95;
       },
       "Invalid Angle #2"},
      {"advanced row spacing 0",
       [](VornaData& v) {
         v.AdvancedGeometry = 1;
         // The angles are valid and the spacings are left unset, so the first row is the one
         // reported.
         for (int i = 1; i <= 4; ++i) v.AdvXcutAngles(i) = 90;
       },
       "Invalid Spacing distance #1"},
      {"entry width", [](VornaData& v) { v.EntryWidth = 0; }, "Invalid entry width"},
      {"crosscut spacing", [](VornaData& v) { v.XcutSpacing = 0; }, "Invalid crosscut spacing"},
      {"coal strength", [](VornaData& v) { v.CoalStrength = -900; }, "Invalid coal strength"},
      {"breadth", [](VornaData& v) { v.BreadthAMZ = 0; }, "Invalid breadth of the pillar system"},
      {"unit weight", [](VornaData& v) { v.UnitWeight = 0; }, "Invalid unit weight"},
      {"arch factor 0 accepted", [](VornaData& v) { v.ArchFactor = 0; }, ""},
      {"arch factor 1 accepted", [](VornaData& v) { v.ArchFactor = 1; }, ""},
      {"arch factor above 1", [](VornaData& v) { v.ArchFactor = 1.01f; },
       "Invalid Arch Factor (0-1)"},
      {"arch factor below 0", [](VornaData& v) { v.ArchFactor = -0.1f; },
       "Invalid Arch Factor (0-1)"},
      {"row A width", [](VornaData& v) { v.PillarsLeft.WidthA = 0; },
       "Invalid Pillar Width for Row A"},
      {"row B width",
       [](VornaData& v) {
         // The width of row B is checked only once that row is marked as left; the base record
         // leaves just row A.
         v.PillarsLeft.LastRowLeft = 1;
         v.PillarsLeft.WidthB = -2;
       },
       "Invalid Pillar Width for Row B"},
      {"slab cut beside a left first pillar",
       [](VornaData& v) {
         v.LoadingCondition = 2;
         // The base record already has a 20 ft cut in the first barrier and passes with row 4
         // left. It is row 1, next to that barrier, that rules the cut out.
         v.PillarsLeft.PillarLeft(1) = 1;
       },
       "Cannot take slab cut from first side barrier when pillars are left"},
      {"slab cut beside a left last pillar, one side gob",
       [](VornaData& v) {
         v.LoadingCondition = 2;
         v.SideGob1.SlabCut = 0;
         // Row 4, the last one, is left in the base record. The cut is refused even though
         // condition 2 uses a single side gob, and at 5 ft it is well within the 60 ft barrier, so
         // its width is not the cause.
         v.SideGob2.SlabCut = 5;
       },
       "Cannot take slab cut from second side barrier when pillars are left inside the second side "
       "barrier"},
      {"active gob extent", [](VornaData& v) { v.ActiveGob.Extent = -1; },
       "Invalid extent of active gob"},
      {"active angle 90 accepted", [](VornaData& v) { v.ActiveGob.AbutmentAngle = 90; }, ""},
      {"active angle 90.5", [](VornaData& v) { v.ActiveGob.AbutmentAngle = 90.5; },
       "Invalid abutment angle of active gob"},
      {"active angle 0 with an active gob", [](VornaData& v) { v.ActiveGob.AbutmentAngle = 0; },
       "Invalid abutment angle of active gob"},
      {"active angle 0 under development load",
       [](VornaData& v) {
         // The previous case refuses the same zero angle under condition 3; under development load
         // there is no active gob for it to matter to.
         v.LoadingCondition = 0;
         v.ActiveGob.AbutmentAngle = 0;
       },
       ""},
      {"side gob angles 0",
       [](VornaData& v) { v.SideGob1.AbutmentAngle = v.SideGob2.AbutmentAngle = 0; }, ""},
      {"first gob absent with condition 1",
       [](VornaData& v) {
         // The extent of the first gob is checked from condition 2 on; the next case has the same
         // -5 and is refused.
         v.LoadingCondition = 1;
         v.SideGob1.Extent = -5;
       },
       ""},
      {"first gob extent with condition 2",
       [](VornaData& v) {
         v.LoadingCondition = 2;
         v.SideGob1.Extent = -5;
       },
       "Invalid extent of first gob"},
      {"first gob angle above 90 with any condition",
       [](VornaData& v) {
         // Unlike the extent, the upper limit on this angle holds even for a condition that does
         // not use the gob.
         v.LoadingCondition = 0;
         v.SideGob1.AbutmentAngle = 91;
       },
       "Invalid abutment angle of first gob"},
      {"first barrier",
       [](VornaData& v) {
         // Both values are negative, and the barrier is reported because it is checked before the
         // slab cut.
         v.SideGob1.BarrierWidth = -1;
         v.SideGob1.SlabCut = -2;
       },
       "Invalid extent of barrier of first gob"},
      {"slab cut wider than the barrier with any condition",
       [](VornaData& v) {
         v.LoadingCondition = 0;
         v.SideGob1.SlabCut = 30;
         v.SideGob1.BarrierWidth = 20;
       },
       "Invalid extent of slab cut in barrier of first gob"},
      {"second gob absent with condition 2",
       [](VornaData& v) {
         v.LoadingCondition = 2;
         // Extent and angle are both wrong, yet condition 2 does not use the second gob, so
         // neither is reported.
         v.SideGob2.Extent = -1;
         v.SideGob2.AbutmentAngle = -1;
       },
       ""},
      {"second gob extent", [](VornaData& v) { v.SideGob2.Extent = -1; },
       "Invalid extent of second gob"},
      {"second gob angle", [](VornaData& v) { v.SideGob2.AbutmentAngle = -1; },
       "Invalid abutment angle of second gob"},
      {"second barrier", [](VornaData& v) { v.SideGob2.BarrierWidth = -1; },
       "Invalid extent of barrier of second gob"},
      {"second slab cut",
       [](VornaData& v) {
         // Row 4 is cleared so that the refusal of a cut beside a left last pillar cannot answer
         // first. The 70 ft cut is then compared with the 60 ft barrier.
         v.PillarsLeft.PillarLeft(4) = 0;
         v.SideGob2.SlabCut = 70;
       },
       "Invalid extent of slab cut in barrier of second gob"},
      {"entry centres of row 3", [](VornaData& v) { v.EntryCenters(3) = 0; },
       "Invalid center-to-center distance #3"},
      {"entry centres no wider than the entry", [](VornaData& v) { v.EntryCenters(2) = 20; },
       "Entry spacing should be more than Entry Width"},
      {"crosscut spacing no wider than the entry", [](VornaData& v) { v.XcutSpacing = 20; },
       "Invalid crosscut spacing"},
      {"advanced crosscut spacing no wider than the entry",
       [](VornaData& v) {
         v.AdvancedGeometry = 1;
         for (int i = 1; i <= 4; ++i) {
           v.AdvXcutSpacing(i) = 100;
           v.AdvXcutAngles(i) = 90;
         }
         v.AdvXcutSpacing(4) = 15;
       },
       "Advanced crosscut spacing should be greater than entry width"},
      // 30 ft at 40 degrees cuts the pillar to 30 sin 40 = 19.3 ft across, under the 20 ft entry.
      {"slanted crosscut leaves no pillar",
       [](VornaData& v) {
         // The spacing of 30 ft exceeds the entry width and 40 degrees is within the range, so
         // each value passes by itself; only the two together fail.
         v.XcutSpacing = 30;
         v.XcutAngle = 40;
       },
       kNoPillarBetweenCrosscutsMessage},
      {"slanted crosscut leaves a pillar",  // 30 sin 45 = 21.2 ft
       [](VornaData& v) {
         // The same spacing at 45 degrees leaves 21.2 - 20 = 1.2 ft of pillar, which is enough to
         // pass.
         v.XcutSpacing = 30;
         v.XcutAngle = 45;
       },
       ""},
      {"advanced row whose slanted crosscuts leave no pillar",  // 25 sin 50 = 19.2 ft
       [](VornaData& v) {
         v.AdvancedGeometry = 1;
         for (int i = 1; i <= 4; ++i) {
           v.AdvXcutSpacing(i) = 100;
           v.AdvXcutAngles(i) = 90;
         }
         v.AdvXcutSpacing(3) = 25;
         v.AdvXcutAngles(3) = 50;
       },
       kNoPillarBetweenCrosscutsMessage},
      {"one entry", [](VornaData& v) { v.NumberEntries = 1; }, "Invalid number of entries (2-10)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedMessagePort port;
    VornaData v = TwoSideGobCase();
    c.edit(v);
    const bool passed = VORNA_ValidateInput(v);
    // An empty expected message stands for a record that passes, so the one field gives both the
    // result and the text.
    EXPECT_EQ(passed, std::string(c.message).empty());
    // The branch follows the actual result and not the expected one; a mismatch has already been
    // reported by the line above.
    if (passed) {
      EXPECT_TRUE(port.boxes().empty());
    } else {
      // ASSERT stops the test here if no box was raised, so the last box is not read from an empty
      // list.
      ASSERT_EQ(port.boxes().size(), 1u);
      EXPECT_EQ(port.last().prompt, c.message);
      EXPECT_EQ(port.last().buttons, 0);
    }
  }
}

struct FenuCheckCase {
  const char* name;
  std::function<void(FenuData&)> edit;
  // Empty when the record passes. The text is compared exactly, and several longwall messages
  // differ from the development ones in wording or capitals.
  const char* message;
};

TEST(ValidateInput, LongwallChecksInOrder) {
  const FenuCheckCase cases[] = {
      {"valid", [](FenuData&) {}, ""},
      {"angle", [](FenuData& f) { f.XcutAngle = 30; },
       "Crosscut angle(s) should be between 30 and 90 degrees"},
      {"breadth", [](FenuData& f) { f.BreadthAMZ = 0; }, "Invalid breadth of pillar system"},
      {"arch", [](FenuData& f) { f.ArchFactor = 2; }, "Invalid Arch Percent"},
      {"no pillar-width check", [](FenuData& f) { f.PillarsLeft.FirstRowLeft = 1; }, ""},
      {"no active-gob range check",
       [](FenuData& f) {
         // Neither value is in range, but a longwall run takes no active gob from the record, so
         // there is nothing to refuse.
         f.ActiveGob.Extent = -1;
         f.ActiveGob.AbutmentAngle = 120;
       },
       ""},
      {"active angle 0 (not read by a longwall run)",
       [](FenuData& f) { f.ActiveGob.AbutmentAngle = 0; }, ""},
      {"panel angles 0",
       [](FenuData& f) { f.SideGob1.AbutmentAngle = f.SideGob2.AbutmentAngle = 0; }, ""},
      {"first gob absent with selection 0",
       [](FenuData& f) {
         f.LoadingSelection = 0;
         f.SideGob1.Extent = -1;
       },
       ""},
      {"first gob extent", [](FenuData& f) { f.SideGob1.Extent = -1; },
       "Invalid extent of first gob"},
      {"first gob angle", [](FenuData& f) { f.SideGob1.AbutmentAngle = -1; },
       "Invalid abutment angle of first gob"},
      {"second gob extent", [](FenuData& f) { f.SideGob2.Extent = -1; },
       "Invalid extent of second gob"},
      {"second gob angle above 90 with selection 0",
       [](FenuData& f) {
         // Selection 0 drops the extent check, as the case of the absent first gob shows, but not
         // the upper limit on the angle.
         f.LoadingSelection = 0;
         f.SideGob2.AbutmentAngle = 95;
       },
       "Invalid abutment angle of second gob"},
      {"entry centres", [](FenuData& f) { f.EntryCenters(2) = -4; },
       "Invalid center-to-center distance #2"},
      {"advanced spacing",
       [](FenuData& f) {
         f.AdvancedGeometry = 1;
         f.AdvXcutAngles(1) = f.AdvXcutAngles(2) = 90;
         // Three entries make two rows. Only row 1 gets a spacing, so row 2 is the one reported.
         f.AdvXcutSpacing(1) = 150;
       },
       "Invalid Spacing distance #2"},
      {"entry centres no wider than the entry", [](FenuData& f) { f.EntryCenters(1) = 20; },
       "Entry spacing should be more than Entry Width"},
      {"slanted crosscut leaves no pillar",  // 30 sin 40 = 19.3 ft, under the 20 ft entry
       [](FenuData& f) {
         f.XcutSpacing = 30;
         f.XcutAngle = 40;
       },
       kNoPillarBetweenCrosscutsMessage},
      {"seven entries", [](FenuData& f) { f.NumberEntries = 7; },
       "Invalid number of entries (2-6)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedMessagePort port;
    FenuData f = LongwallCase();
    c.edit(f);
    // The longwall check is tested in two steps: the function that finds the problem returns its
    // text, empty if there is none, and the validation must then give the matching yes or no.
    EXPECT_EQ(FenuInputProblem(f), c.message);
    EXPECT_EQ(FENU_ValidateInput(f), std::string(c.message).empty());
  }
}

}  // namespace
}  // namespace tesk
