// Validation, leave patterns, diagram choice and layout tables of the development form, over
// snapshots of its controls.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "forms/VornaFormRules.h"
#include "project/Records.h"

namespace tesk {
namespace {

// Inputs that pass every check: 4 entries, two side gobs, no pillars left.
FormSnapshot Valid() {
  // Controls that are left out here, such as chkAdvanced, chkRowA, chkPillarLeft, optPrevMining
  // and the slab cuts, stay unset, and the "valid" case shows that the form passes that way. Cases
  // build on this: ticking chkRowA alone is enough to fail, because txtWidthA has no value.
  FormSnapshot s;
  for (auto [name, value] :
       std::initializer_list<std::pair<const char*, double>>{{"txtEntryHeight", 7},
                                                             {"txtDepthCover", 1000},
                                                             {"txtXcutAngle", 90},
                                                             {"txtEntryWidth", 20},
                                                             {"txtXcutSpacing", 80},
                                                             {"txtCoalStrength", 900},
                                                             {"txtUnitWeight", 162},
                                                             {"txtBreadthAMZ", 158},
                                                             {"txtArchFactor", 0.52},
                                                             {"txtNumberEntries", 4},
                                                             {"optAnal", 3},
                                                             {"txtExtentActiveGob", 600},
                                                             {"txtAbutmentAngleActiveGob", 21},
                                                             {"txtExtentFirstGob", 400},
                                                             {"txtAbutmentAngleFirstGob", 21},
                                                             {"txtBarrierFirstGob", 100},
                                                             {"txtExtentSecondGob", 350},
                                                             {"txtAbutmentAngleSecondGob", 21},
                                                             {"txtBarrierSecondGob", 80},
                                                             {"txtInter", 50},
                                                             {"txtSeam", 6},
                                                             {"txtCMRR", 45},
                                                             {"txtGobWidth", 300}})
    s.set(name, value);
  // Four entries have three spacings between them, so rows 1 to 3 are filled. The advanced columns
  // hold valid values too, so a case can tick chkAdvanced and meet just the fault it plants
  // itself.
  for (int i = 1; i <= 3; ++i) {
    s.set("txtEntryCenters", i, 60);
    s.set("txtAdvXcutSpacing", i, 80);
    s.set("txtAdvXcutAngles", i, 90);
  }
  return s;
}

// What a failing case must report. Check builds a RuleFailure from these fields and compares it
// whole, so a changed wording, title, tab, control or index each breaks the case.
struct Expect {
  const char* message;
  RuleTitle title;
  int tab;
  const char* control;
  // Row of an indexed control such as txtEntryCenters, or -1 for a control that has no rows.
  int index;
};

struct Case {
  const char* name;
  // Runs on a fresh Valid() snapshot, so cases cannot affect one another. It may also replace the
  // snapshot altogether, as "all empty" does.
  std::function<void(FormSnapshot&)> edit;
  std::optional<Expect> failure;  // none: passes
};

// Runs one case from a new snapshot. The failure message in the passing branch is read only if the
// expectation breaks, which is exactly when check.failure holds a value.
void Check(const Case& c) {
  FormSnapshot s = Valid();
  c.edit(s);
  const VornaFormCheck check = VORNA_ValidateForm(s);
  if (!c.failure) {
    EXPECT_FALSE(check.failure) << c.name << ": " << check.failure->message;
    return;
  }
  // Must come before the dereference below. A missing failure leaves this helper only, so the
  // caller's loop still runs the remaining cases.
  ASSERT_TRUE(check.failure) << c.name;
  EXPECT_EQ(*check.failure, (RuleFailure{c.failure->message, c.failure->title, c.failure->tab,
                                         c.failure->control, c.failure->index}))
      << c.name;
}

const RuleTitle Range = RuleTitle::Range, Logic = RuleTitle::Logic;

TEST(VornaValidateForm, FieldChecksInOrder) {
  const Case cases[] = {
      {"valid", [](FormSnapshot&) {}, std::nullopt},
      {"all empty: first failure only", [](FormSnapshot& s) { s = FormSnapshot{}; },
       Expect{"Invalid entry height", Range, 0, "txtEntryHeight", -1}},
      {"depth 0", [](FormSnapshot& s) { s.set("txtDepthCover", 0); },
       Expect{"Invalid depth of cover", Range, 0, "txtDepthCover", -1}},
      // Exactly 30 is refused here, as the model would refuse it.
      {"angle 30", [](FormSnapshot& s) { s.set("txtXcutAngle", 30); },
       Expect{"Crosscut angle(s) should be between 30 and 90 degrees", Range, 0, "txtXcutAngle",
              -1}},
      {"angle 30.01", [](FormSnapshot& s) { s.set("txtXcutAngle", 30.01); }, std::nullopt},
      {"angle 29.9", [](FormSnapshot& s) { s.set("txtXcutAngle", 29.9); },
       Expect{"Crosscut angle(s) should be between 30 and 90 degrees", Range, 0, "txtXcutAngle",
              -1}},
      {"angle 90.1", [](FormSnapshot& s) { s.set("txtXcutAngle", 90.1); },
       Expect{"Crosscut angle(s) should be between 30 and 90 degrees", Range, 0, "txtXcutAngle",
              -1}},
      {"advanced skips the single angle and spacing",
       [](FormSnapshot& s) {
         // Without this tick the angle of 10 and the spacing of 0 would each be refused. With it
         // the single fields are ignored and the advanced rows count instead, which Valid() has
         // already filled correctly.
         s.set("chkAdvanced", 1);
         s.set("txtXcutAngle", 10);
         s.set("txtXcutSpacing", 0);
       },
       std::nullopt},
      {"spacing equal to the width", [](FormSnapshot& s) { s.set("txtXcutSpacing", 20); },
       Expect{"Invalid crosscut spacing", Range, 0, "txtXcutSpacing", -1}},
      {"coal strength", [](FormSnapshot& s) { s.set("txtCoalStrength", 0); },
       Expect{"Invalid in situ coal strength", Range, 1, "txtCoalStrength", -1}},
      {"unit weight", [](FormSnapshot& s) { s.set("txtUnitWeight", -1); },
       Expect{"Invalid overburden unit weight", Range, 1, "txtUnitWeight", -1}},
      {"breadth", [](FormSnapshot& s) { s.set("txtBreadthAMZ", 0); },
       Expect{"Invalid breadth of pillar system", Range, 1, "txtBreadthAMZ", -1}},
      {"arch 0.28", [](FormSnapshot& s) { s.set("txtArchFactor", 0.28); }, std::nullopt},
      {"arch 1", [](FormSnapshot& s) { s.set("txtArchFactor", 1); }, std::nullopt},
      {"arch 0.27", [](FormSnapshot& s) { s.set("txtArchFactor", 0.27); },
       Expect{"Invalid Arch Factor", Range, 1, "txtArchFactor", -1}},
      {"arch 1.01", [](FormSnapshot& s) { s.set("txtArchFactor", 1.01); },
       Expect{"Invalid Arch Factor", Range, 1, "txtArchFactor", -1}},
      {"row A width", [](FormSnapshot& s) { s.set("chkRowA", 1); },
       Expect{"Invalid Pillar Width for Row A", Range, 2, "txtWidthA", -1}},
      {"row B width", [](FormSnapshot& s) { s.set("chkRowB", 1); },
       Expect{"Invalid Pillar Width for Row B", Range, 2, "txtWidthB", -1}},
      {"slab cut beside pillar 1 left",
       [](FormSnapshot& s) {
         // A cut of 5 is well within the barrier of 100, so the size check would accept it. The
         // refusal comes from pillar 1, the one next to the first side, being left, hence the
         // Logic title.
         s.set("chkPillarLeft", 1, 1);
         s.set("txtSlabcutFirstGob", 5);
       },
       Expect{"Cannot take slab cut from first side barrier when pillars are left inside the first "
              "side barrier",
              Logic, 2, "txtSlabcutFirstGob", -1}},
      {"one side gob, last pillar left, second slab cut",
       [](FormSnapshot& s) {
         // With four entries the last pillar is number 3. This conflict is reported even under
         // condition 2, where the second gob's extent is not checked, as the last case of this
         // table shows.
         s.set("optAnal", 2);
         s.set("chkPillarLeft", 3, 1);
         s.set("txtSlabcutSecondGob", 5);
       },
       Expect{"Cannot take slab cut from second side barrier when pillars are left inside the "
              "second side barrier",
              Logic, 2, "txtSlabcutSecondGob", -1}},
      {"active extent 0 accepted", [](FormSnapshot& s) { s.set("txtExtentActiveGob", 0); },
       std::nullopt},
      {"active extent", [](FormSnapshot& s) { s.set("txtExtentActiveGob", -1); },
       Expect{"Invalid extent of active gob", Range, 2, "txtExtentActiveGob", -1}},
      {"active angle", [](FormSnapshot& s) { s.set("txtAbutmentAngleActiveGob", 91); },
       Expect{"Invalid abutment angle of active gob", Range, 2, "txtAbutmentAngleActiveGob", -1}},
      {"active angle 0 with an active section",
       [](FormSnapshot& s) {
         // Zero is refused for the active angle under condition 1 but accepted under condition 0
         // in the next case, so the lower bound depends on optAnal. The extent differs: 0 is
         // accepted for it even under condition 3.
         s.set("optAnal", 1);
         s.set("txtAbutmentAngleActiveGob", 0);
       },
       Expect{"Invalid abutment angle of active gob", Range, 2, "txtAbutmentAngleActiveGob", -1}},
      {"active angle 0 under development load",
       [](FormSnapshot& s) {
         s.set("optAnal", 0);
         s.set("txtAbutmentAngleActiveGob", 0);
       },
       std::nullopt},
      {"side gob angles 0",
       [](FormSnapshot& s) {
         // Both side gobs are in use here, since Valid() sets condition 3, and still an angle of 0
         // passes. Do not carry the active gob's stricter lower bound over to these two fields.
         s.set("txtAbutmentAngleFirstGob", 0);
         s.set("txtAbutmentAngleSecondGob", 0);
       },
       std::nullopt},
      {"first gob negative under condition 1",
       [](FormSnapshot& s) {
         // Conditions 0 and 1 ignore the first gob, so its negative extent passes; from condition
         // 2 on it is refused. The three cases together fix the point where the checks begin.
         s.set("optAnal", 1);
         s.set("txtExtentFirstGob", -1);
       },
       std::nullopt},
      {"first gob negative under condition 0",
       [](FormSnapshot& s) {
         s.set("optAnal", 0);
         s.set("txtExtentFirstGob", -1);
       },
       std::nullopt},
      {"first gob negative under condition 2",
       [](FormSnapshot& s) {
         s.set("optAnal", 2);
         s.set("txtExtentFirstGob", -1);
       },
       Expect{"Invalid extent of first gob", Range, 2, "txtExtentFirstGob", -1}},
      {"first angle", [](FormSnapshot& s) { s.set("txtAbutmentAngleFirstGob", -1); },
       Expect{"Invalid abutment angle of first gob", Range, 2, "txtAbutmentAngleFirstGob", -1}},
      {"first barrier", [](FormSnapshot& s) { s.set("txtBarrierFirstGob", -1); },
       Expect{"Invalid extent of barrier of first gob", Range, 2, "txtBarrierFirstGob", -1}},
      {"slab cut equal to the barrier", [](FormSnapshot& s) { s.set("txtSlabcutFirstGob", 100); },
       std::nullopt},
      {"slab cut beyond the barrier", [](FormSnapshot& s) { s.set("txtSlabcutFirstGob", 100.5); },
       Expect{"Invalid extent of slab cut in barrier of first gob", Range, 2, "txtSlabcutFirstGob",
              -1}},
      {"second extent carries the logic title",
       [](FormSnapshot& s) { s.set("txtExtentSecondGob", -1); },
       Expect{"Invalid extent of second gob", Logic, 2, "txtExtentSecondGob", -1}},
      {"second angle", [](FormSnapshot& s) { s.set("txtAbutmentAngleSecondGob", 90.5); },
       Expect{"Invalid abutment angle of second gob", Range, 2, "txtAbutmentAngleSecondGob", -1}},
      {"second barrier", [](FormSnapshot& s) { s.set("txtBarrierSecondGob", -2); },
       Expect{"Invalid extent of barrier of second gob", Range, 2, "txtBarrierSecondGob", -1}},
      {"second slab cut", [](FormSnapshot& s) { s.set("txtSlabcutSecondGob", 81); },
       Expect{"Invalid extent of slab cut in barrier of second gob", Range, 2,
              "txtSlabcutSecondGob", -1}},
      {"second gob ignored with one side gob",
       [](FormSnapshot& s) {
         // The same extent of -1 fails under condition 3 in "second extent carries the logic
         // title", so it is the condition alone that makes it pass here.
         s.set("optAnal", 2);
         s.set("txtExtentSecondGob", -1);
       },
       std::nullopt},
  };
  for (const Case& c : cases) Check(c);
}

// Failures in the row table carry the row as their index. Two messages share a control: an entry
// spacing of 0 is "Invalid", while 20, equal to the entry width, gets the message asking for more
// than the width.
TEST(VornaValidateForm, RowChecksRowByRow) {
  const Case cases[] = {
      {"entry spacing 0", [](FormSnapshot& s) { s.set("txtEntryCenters", 2, 0); },
       Expect{"Invalid entry spacing", Range, 0, "txtEntryCenters", 2}},
      {"entry spacing equal to the width", [](FormSnapshot& s) { s.set("txtEntryCenters", 3, 20); },
       Expect{"Entry spacing should be more than Entry Width", Range, 0, "txtEntryCenters", 3}},
      {"advanced rows only with advanced geometry",
       [](FormSnapshot& s) { s.set("txtAdvXcutAngles", 1, 30); }, std::nullopt},
      {"advanced angle 30 refused",
       [](FormSnapshot& s) {
         // The lower end is exclusive, as for the single angle. The case before this one has the
         // same 30 in the row but no tick, and passes.
         s.set("chkAdvanced", 1);
         s.set("txtAdvXcutAngles", 1, 30);
       },
       Expect{"Invalid advanced crosscut angle(s)", Range, 0, "txtAdvXcutAngles", 1}},
      {"advanced angle 90 accepted",
       [](FormSnapshot& s) {
         s.set("chkAdvanced", 1);
         s.set("txtAdvXcutAngles", 3, 90);
       },
       std::nullopt},
      {"row 1 before row 2",
       [](FormSnapshot& s) {
         // Two faults in different rows: the crosscut spacing of 20 in row 1 does not exceed the
         // width of 20, and row 2 has an entry spacing of 0. Row 1 is reported, so each row is
         // finished before the next. Checking column by column would report row 2 first.
         s.set("chkAdvanced", 1);
         s.set("txtAdvXcutSpacing", 1, 20);
         s.set("txtEntryCenters", 2, 0);
       },
       Expect{"Advanced crosscut spacing should be greater than entry width", Range, 0,
              "txtAdvXcutSpacing", 1}},
      {"advanced spacing 0",
       [](FormSnapshot& s) {
         // Zero gets its own message, so it has to be tested before the comparison with the entry
         // width, which it would fail as well.
         s.set("chkAdvanced", 1);
         s.set("txtAdvXcutSpacing", 2, 0);
       },
       Expect{"Invalid advanced crosscut spacing", Range, 0, "txtAdvXcutSpacing", 2}},
      {"rows beyond the entry count unchecked",
       [](FormSnapshot& s) { s.set("txtEntryCenters", 4, 0); }, std::nullopt},
  };
  for (const Case& c : cases) Check(c);
}

// A left pillar must connect to an end through other left pillars once an end pillar is left. So
// {1, 3} fails at 3, cut off from pillar 1, while {1, 3, 4, 5} passes because 3 reaches the right
// end through 4. Pillar 3 alone passes here, and leaving every pillar is refused.
TEST(VornaValidateForm, LeavePatternsOfFivePillars) {
  struct Pattern {
    std::set<int> left;
    const char* message;  // nullptr: passes
    // Index of the chkPillarLeft box that the failure must point to; not read when the pattern
    // passes.
    int focus;
  } patterns[] = {
      {{1, 2}, nullptr, 0},
      {{1, 3}, "Panel Leave pillar should be next to Left Barrier", 3},
      {{4, 5}, nullptr, 0},
      {{3, 5}, "Panel Leave pillar should be next to Right Barrier", 3},
      {{1, 3, 5}, "Panel Leave pillar should be contiguous to other Leave Pillars", 3},
      {{1, 3, 4, 5}, nullptr, 0},
      {{3}, nullptr, 0},
      {{1, 2, 3, 4, 5}, "You can not Leave ALL the panel Pillars", 1},
  };
  for (const Pattern& p : patterns) {
    FormSnapshot s = Valid();
    // Six entries give five pillars. Valid() fills spacings for rows 1 to 3 only, so the loop
    // below has to supply rows 4 and 5, or the entry spacing check would fail before the pattern
    // is judged.
    s.set("txtNumberEntries", 6);
    s.set("optAnal", 1);
    for (int i = 1; i <= 5; ++i) {
      s.set("txtEntryCenters", i, 60);
      s.set("chkPillarLeft", i, p.left.count(i) ? 1 : 0);
    }
    const VornaFormCheck check = VORNA_ValidateForm(s);
    if (!p.message) {
      EXPECT_FALSE(check.failure) << check.failure->message;
      // An assertion in the test body ends the whole test, so the patterns after a failing one are
      // not run. It guards the dereferences of leaveEnds below.
      ASSERT_TRUE(check.leaveEnds);
      // The pair tells whether pillar 1 and pillar 5 are left: {4, 5} gives false and true, and
      // {3} gives false for both although a pillar is left.
      EXPECT_EQ(check.leaveEnds->first, p.left.count(1) == 1);
      EXPECT_EQ(check.leaveEnds->second, p.left.count(5) == 1);
      continue;
    }
    ASSERT_TRUE(check.failure) << p.message;
    EXPECT_EQ(*check.failure, (RuleFailure{p.message, Range, 2, "chkPillarLeft", p.focus}));
  }
}

// Without optPrevMining the single txtGobWidth is required; with it set to 1 the remnant and two
// gob widths take its place. The rating must lie above 20 and may reach 100, so 20 fails while
// 20.5 and 100 pass.
TEST(VornaValidateYORB, MultipleSeamInputs) {
  struct YCase {
    std::function<void(FormSnapshot&)> edit;
    const char* message;  // nullptr: passes
    const char* control;
  } cases[] = {
      {[](FormSnapshot&) {}, nullptr, nullptr},
      {[](FormSnapshot& s) { s.set("txtInter", 0); }, "Invalid interburden thickness", "txtInter"},
      {[](FormSnapshot& s) { s.set("txtSeam", 0); }, "Invalid seam thickness", "txtSeam"},
      {[](FormSnapshot& s) { s.set("txtCMRR", 20); },
       "Invalid CMRR. CMRR should be between 20 and 100", "txtCMRR"},
      {[](FormSnapshot& s) { s.set("txtCMRR", 20.5); }, nullptr, nullptr},
      {[](FormSnapshot& s) { s.set("txtCMRR", 100); }, nullptr, nullptr},
      {[](FormSnapshot& s) { s.set("txtCMRR", 100.5); },
       "Invalid CMRR. CMRR should be between 20 and 100", "txtCMRR"},
      {[](FormSnapshot& s) { s.set("txtGobWidth", 0); }, "Invalid gob width", "txtGobWidth"},
      {[](FormSnapshot& s) {
         // The gob width of 0 would fail in the other layout. It passes here because the remnant
         // and both of its gobs have widths.
         s.set("optPrevMining", 1);
         s.set("txtGobWidth", 0);
         s.set("txtRemnant", 100);
         s.set("txtGobWidth1", 200);
         s.set("txtGobWidth2", 200);
       },
       nullptr, nullptr},
      {[](FormSnapshot& s) { s.set("optPrevMining", 1); }, "Invalid remnant width", "txtRemnant"},
      {[](FormSnapshot& s) {
         // Valid() sets no remnant fields, so these last cases fill them one at a time. Each
         // filled field moves the failure on to the next, which fixes the order remnant, Gob 1,
         // Gob 2.
         s.set("optPrevMining", 1);
         s.set("txtRemnant", 100);
       },
       "Invalid width of Gob 1", "txtGobWidth1"},
      {[](FormSnapshot& s) {
         s.set("optPrevMining", 1);
         s.set("txtRemnant", 100);
         s.set("txtGobWidth1", 200);
       },
       "Invalid width of Gob 2", "txtGobWidth2"},
  };
  for (const YCase& c : cases) {
    FormSnapshot s = Valid();
    c.edit(s);
    const auto failure = VORNA_ValidateYORB(s);
    if (!c.message) {
      EXPECT_FALSE(failure) << failure->message;
      continue;
    }
    ASSERT_TRUE(failure) << c.message;
    EXPECT_EQ(*failure, (RuleFailure{c.message, Range, 3, c.control, -1}));
  }
}

// The flags stand for the left end, the right end, the left pair and the right pair, in that
// order. With five pillars {1, 2} sets the first and third, and {4, 5} the second and fourth. The
// box to clear is a pillar number, or 0 for none; {2, 4} clears just 2, the lower of the two.
TEST(ValidateLeavePillars, FlagsAndTheClearedBox) {
  struct LCase {
    int n;
    std::set<int> left;
    LeaveFlags flags;
    int clear;
  } cases[] = {
      {5, {}, {}, 0},
      {5, {1}, {true, false, false, false}, 0},
      {5, {5}, {false, true, false, false}, 0},
      {5, {1, 2}, {true, false, true, false}, 0},
      {5, {4, 5}, {false, true, false, true}, 0},
      {5, {1, 2, 4, 5}, {true, true, true, true}, 0},
      {5, {1, 3}, {true, false, false, false}, 0},  // violation: pair flags stay clear
      {5, {1, 2, 3, 4, 5}, {}, 0},                  // all left: every flag clear
      {5, {3}, {}, 3},                              // a middle pillar alone is cleared
      {5, {2, 4}, {}, 2},
      {2, {1, 2}, {}, 0},
      {2, {1}, {true, false, false, false}, 0},  // fewer than three pillars: no pairs
      {1, {1}, {}, 0},
  };
  for (const LCase& c : cases) {
    // Pillars are numbered from 1, so the vector has one extra element and slot 0 stays unused.
    std::vector<bool> left(static_cast<size_t>(c.n) + 1);
    for (int k : c.left) left[static_cast<size_t>(k)] = true;
    const LeavePillarCheck check = ValidateLeavePillars(c.n, left);
    EXPECT_EQ(check.flags, c.flags)
        << "n " << c.n << " first " << (c.left.empty() ? 0 : *c.left.begin());
    EXPECT_EQ(check.clearBox, c.clear);
  }
}

// The nine valid flag sets are listed in the order of their codes, 1 to 9. Code 0 marks a set that
// has no diagram, and LeaveDiagramIndex answers it with index 0.
TEST(LeaveDiagram, EveryCaseHasItsOwnIndex) {
  const LeaveFlags codes[] = {
      {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
      {true, true, false, false},   {true, false, true, false},  {false, true, false, true},
      {true, true, true, false},    {true, true, false, true},   {true, true, true, true}};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(LeaveCode(codes[c]), c + 1);
  EXPECT_EQ(LeaveCode({false, false, true, false}), 0);  // a pair flag without its end flag

  std::set<int> seen{LeaveDiagramIndex(0, 1, 1, 5)};
  EXPECT_EQ(*seen.begin(), 0);
  // Together with the call above these are 1 + 9 * (1 + 2 + 4) = 64 calls. A set of 64 results
  // therefore proves that no two of them share a diagram.
  for (int code = 1; code <= 9; ++code) {
    seen.insert(LeaveDiagramIndex(1, 0, 0, code));
    for (int a = 0; a <= 1; ++a) {
      seen.insert(LeaveDiagramIndex(2, a, 0, code));
      for (int b = 0; b <= 1; ++b) seen.insert(LeaveDiagramIndex(3, a, b, code));
    }
  }
  EXPECT_EQ(seen.size(), 64u);
  EXPECT_EQ(*seen.rbegin(), 63);
  // Fixed points of the numbering. Condition 1 takes 1 to 9, condition 2 adds 9 + 9 * a, and
  // condition 3 adds 27 + 9 * a + 18 * b: for a = 0, b = 1, code 1 that gives 27 + 18 + 1 = 46.
  // Conditions 1 and 2 ignore b. An a of 2 or a code of 0 falls back to 0.
  struct Spot {
    int t, a, b, code, index;
  } spots[] = {{1, 0, 0, 1, 1},  {1, 1, 1, 9, 9},  {2, 0, 0, 1, 10}, {2, 1, 0, 1, 19},
               {2, 0, 1, 9, 18}, {3, 0, 0, 1, 28}, {3, 1, 0, 9, 45}, {3, 0, 1, 1, 46},
               {3, 1, 1, 9, 63}, {3, 2, 0, 1, 0},  {2, 1, 0, 0, 0}};
  for (const Spot& s : spots) EXPECT_EQ(LeaveDiagramIndex(s.t, s.a, s.b, s.code), s.index);
}

TEST(AnalysisLayout, VisibilityByLoadingCondition) {
  // Reduces the table to the names of visible controls, so a control that shows when it should not
  // breaks the comparison just as a missing one does.
  auto shown = [](int t, double extent, bool a, bool b) {
    std::set<std::string> out;
    for (const auto& [name, visible] : AnalysisLayoutVisibility(t, extent, a, b))
      if (visible) out.insert(name);
    return out;
  };
  const std::set<std::string> active{"fraActive", "lblExtActive", "lblAbutmentAngleActiveGob",
                                     "txtExtentActiveGob", "txtAbutmentAngleActiveGob"};
  const std::set<std::string> first{"fraFirst",
                                    "Label16",
                                    "Label17",
                                    "Label18",
                                    "txtExtentFirstGob",
                                    "txtAbutmentAngleFirstGob",
                                    "txtBarrierFirstGob",
                                    "fraBleeder",
                                    "chkRowA"};
  const std::set<std::string> second{"fraSecond",
                                     "Label26",
                                     "Label27",
                                     "Label28",
                                     "txtExtentSecondGob",
                                     "txtAbutmentAngleSecondGob",
                                     "txtBarrierSecondGob",
                                     "chkRowB"};
  auto join = [](std::initializer_list<std::set<std::string>> parts) {
    std::set<std::string> out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
  };
  // These groups depend on more than the condition. The leave frame and the slab cuts need a
  // positive active extent, while the width fields need their row's flag and a condition that
  // shows that side gob.
  const std::set<std::string> leave{"frmLeaveBlocks"},
      slab1{"lblSlabcutFirstGob", "txtSlabcutFirstGob"},
      slab2{"lblSlabcutSecondGob", "txtSlabcutSecondGob"}, rowA{"lblwidRowA", "txtWidthA"},
      rowB{"lblwidRowB", "txtWidthB"};

  EXPECT_EQ(shown(0, 600, true, true), std::set<std::string>{});
  EXPECT_EQ(shown(1, 600, true, true), join({active, leave}));
  EXPECT_EQ(shown(1, 0, false, false), active);
  // The row B flag is set, yet its width stays hidden, because condition 2 has no second gob.
  EXPECT_EQ(shown(2, 600, false, true), join({active, leave, first, slab1}));
  EXPECT_EQ(shown(2, 600, true, true), join({active, leave, first, slab1, rowA}));
  EXPECT_EQ(shown(3, 600, true, true),
            join({active, leave, first, slab1, second, slab2, rowA, rowB}));
  // The negative extent removes the leave frame and both slab cut pairs, but the gob frames and
  // the row B width stay.
  EXPECT_EQ(shown(3, -1, false, true), join({active, first, second, rowB}));
  // Every control is listed once.
  const auto all = AnalysisLayoutVisibility(3, 1, true, true);
  // A duplicate would go unnoticed above, since shown() collects into a set and merges equal
  // names.
  std::set<std::string> names;
  for (const auto& entry : all) EXPECT_TRUE(names.insert(entry.first).second) << entry.first;
}

// The four results agree with first + 2 * second + 4 if the flag is true: 1 + 2 + 4 = 7, and 0 + 2
// = 2 without the flag.
TEST(ConfigurationPicture, IndexOfLayoutAndPosition) {
  EXPECT_EQ(YorbPictureIndexOf(1, 1, true), 7);  // UNDER, remnant pillar
  EXPECT_EQ(YorbPictureIndexOf(0, 0, true), 4);
  EXPECT_EQ(YorbPictureIndexOf(1, 0, true), 5);
  EXPECT_EQ(YorbPictureIndexOf(0, 1, false), 2);
}

}  // namespace
}  // namespace tesk
