/*
 * Decides whether the development form's values are acceptable, and works out its leave-pillar
 * codes, diagram numbers and visible controls. VORNA_ValidateForm checks single fields, then
 * pillar rows, then the pattern of pillars left, and stops at the first refusal; the multiple-seam
 * rules are a separate call. For the diagram, ValidateLeavePillars turns ticks into flags,
 * LeaveCode turns flags into a code, and LeaveDiagramIndex combines that code with the rows left.
 * Results depend only on the arguments and on constant tables.
 */
#include "forms/VornaFormRules.h"

#include <algorithm>
#include <cmath>

#include "analysis/ModelValidation.h"
#include "project/Records.h"
#include "services/NumberText.h"

namespace tesk {

namespace {

using Snap = FormSnapshot;

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode (2.5 gives 2, 3.5 gives 4), and limits the result to the 16-bit range.
int WholeValue(double v) { return std::clamp(static_cast<int>(std::nearbyint(v)), -32768, 32767); }

int LoadingCondition(const Snap& s) { return static_cast<int>(s("optAnal")); }
// The floor of 2 keeps the last pillar's index, entries less one, at 1 or above.
int EntriesAtLeast2(const Snap& s) { return std::max(WholeValue(s("txtNumberEntries")), 2); }
// There is one pillar fewer than entries, and at most 9 are checked: 6 entries give 5, 12 entries
// give 9.
int PillarCount(const Snap& s) { return std::min(WholeValue(s("txtNumberEntries") - 1), 9); }

// Loading conditions are cumulative: from 1 an active gob is present, from 2 the first side gob,
// and at 3 the second as well.
bool OneOrTwoSideGobs(const Snap& s) { return LoadingCondition(s) >= 2; }
bool TwoSideGobs(const Snap& s) { return LoadingCondition(s) == 3; }

bool Negative(double v, const Snap&) { return v < 0; }
bool Positive(double v, const Snap&) { return v > 0; }
bool NotAnAngle(double v, const Snap&) { return v < 0 || v > 90; }

constexpr RuleTitle Range = RuleTitle::Range;
constexpr RuleTitle Logic = RuleTitle::Logic;

}  // namespace

// The shared rules come first, so faults on the first two tabs are reported before those on tab 2.
// Both slab cut boxes appear twice: the clash with a pillar left beside the barrier is tested
// before the range of the cut.
const std::vector<FieldRule>& VornaFieldRules() {
  static const std::vector<FieldRule> rules = [] {
    std::vector<FieldRule> r = GeometryAndStrengthRules();
    r.insert(
        r.end(),
        {
            {"txtWidthA", kNoIndex, [](const Snap& s) { return s.checked("chkRowA"); }, AtMostZero,
             "Invalid Pillar Width for Row A", Range, 2},
            {"txtWidthB", kNoIndex, [](const Snap& s) { return s.checked("chkRowB"); }, AtMostZero,
             "Invalid Pillar Width for Row B", Range, 2},
            {"txtSlabcutFirstGob", kNoIndex,
             [](const Snap& s) { return OneOrTwoSideGobs(s) && s.checked("chkPillarLeft", 1); },
             Positive,
             "Cannot take slab cut from first side barrier when pillars are left inside the first "
             "side barrier",
             Logic, 2},
            {"txtSlabcutSecondGob", kNoIndex,
             [](const Snap& s) {
               // The pillar beside the second barrier is the last one: with 6 entries this reads
               // chkPillarLeft_5.
               return OneOrTwoSideGobs(s) && s.checked("chkPillarLeft", EntriesAtLeast2(s) - 1);
             },
             Positive,
             "Cannot take slab cut from second side barrier when pillars are left inside the "
             "second side barrier",
             Logic, 2},
            {"txtExtentActiveGob", kNoIndex, AlwaysRuns, Negative, "Invalid extent of active gob",
             Range, 2},
            // The active gob's abutment geometry divides by the tangent of its angle, so 0 is
            // refused where an active gob is loaded.
            {"txtAbutmentAngleActiveGob", kNoIndex, AlwaysRuns,
             [](double v, const Snap& s) {
               return v < 0 || v > 90 || (v == 0 && LoadingCondition(s) >= 1);
             },
             kActiveGobAngleMessage, Range, 2},
            {"txtExtentFirstGob", kNoIndex, OneOrTwoSideGobs, Negative,
             "Invalid extent of first gob", Range, 2},
            {"txtAbutmentAngleFirstGob", kNoIndex, OneOrTwoSideGobs, NotAnAngle,
             "Invalid abutment angle of first gob", Range, 2},
            {"txtBarrierFirstGob", kNoIndex, OneOrTwoSideGobs, Negative,
             "Invalid extent of barrier of first gob", Range, 2},
            {"txtSlabcutFirstGob", kNoIndex, OneOrTwoSideGobs,
             [](double v, const Snap& s) { return v < 0 || v > s("txtBarrierFirstGob"); },
             "Invalid extent of slab cut in barrier of first gob", Range, 2},
            // The one range check that carries the logic title.
            {"txtExtentSecondGob", kNoIndex, TwoSideGobs, Negative, "Invalid extent of second gob",
             Logic, 2},
            {"txtAbutmentAngleSecondGob", kNoIndex, TwoSideGobs, NotAnAngle,
             "Invalid abutment angle of second gob", Range, 2},
            {"txtBarrierSecondGob", kNoIndex, TwoSideGobs, Negative,
             "Invalid extent of barrier of second gob", Range, 2},
            {"txtSlabcutSecondGob", kNoIndex, TwoSideGobs,
             [](double v, const Snap& s) { return v < 0 || v > s("txtBarrierSecondGob"); },
             "Invalid extent of slab cut in barrier of second gob", Range, 2},
        });
    return r;
  }();
  return rules;
}

// These rules still carry kRowIndex and must pass through RuleForRow before FirstFailure reads
// them.
const std::vector<FieldRule>& VornaRowRules() {
  static const std::vector<FieldRule> rules =
      PillarRowRules({"Invalid entry spacing", "Invalid advanced crosscut spacing",
                      "Advanced crosscut spacing should be greater than entry width",
                      "Invalid advanced crosscut angle(s)"});
  return rules;
}

const std::vector<FieldRule>& VornaYorbRules() {
  static const std::vector<FieldRule> rules =
      MultipleSeamRules("txtCMRR", [](const FormSnapshot& s) { return s("optPrevMining") == 1; });
  return rules;
}

VornaFormCheck VORNA_ValidateForm(const FormSnapshot& s) {
  VornaFormCheck out;
  // The assignment inside the condition is intended: it stores the failure and tests whether there
  // is one.
  if ((out.failure = FirstFailure(VornaFieldRules(), s))) return out;
  // With one entry or none there are no pillars to check, and leaveEnds stays unset.
  if (s("txtNumberEntries") <= 1) return out;
  const int n = PillarCount(s);
  // Row 1 goes through its whole table before row 2 starts, so the lowest faulty row is reported.
  for (int i = 1; i <= n; ++i)
    for (const FieldRule& rule : VornaRowRules())
      if ((out.failure = FirstFailure({RuleForRow(rule, i)}, s))) return out;

  auto P = [&](int k) { return s.checked("chkPillarLeft", k); };
  // Returns a copy of the result, including leaveEnds if that was already set.
  auto refuse = [&](const char* message, int k) {
    out.failure = RuleFailure{message, RuleTitle::Range, 2, "chkPillarLeft", k};
    return out;
  };
  // Starting from n >= 1 stops an empty row of pillars from counting as all left: 1.4 entries pass
  // the test above but round to n = 0.
  bool all = n >= 1;
  for (int k = 1; k <= n; ++k) all = all && P(k);
  if (all) return refuse("You can not Leave ALL the panel Pillars", 1);
  // Set before the pattern checks, so the caller gets the two end ticks even when one of those
  // checks refuses.
  out.leaveEnds = std::make_pair(P(1), P(n));
  // Pillars left from the left end must form an unbroken run: 1 and 2 pass, while 1 and 3 are
  // refused at 3. With neither end ticked no branch applies, and inner ticks pass here.
  if (P(1) && !P(n)) {
    for (int k = 2; k <= n; ++k)
      if (P(k) && !P(k - 1)) return refuse("Panel Leave pillar should be next to Left Barrier", k);
  } else if (P(n) && !P(1)) {
    // Stops at n - 2 because pillar n - 1 already touches the ticked pillar n.
    for (int k = 1; k <= n - 2; ++k)
      if (P(k) && !P(k + 1)) return refuse("Panel Leave pillar should be next to Right Barrier", k);
  } else if (P(1) && P(n)) {
    // With both ends left, an inner pillar needs a ticked neighbour on either side. For n = 7,
    // ticks at 1, 4 and 7 are refused at 4, while 1, 4, 5 and 7 pass.
    for (int k = 2; k <= n - 2; ++k)
      if (P(k) && !P(k - 1) && !P(k + 1))
        return refuse("Panel Leave pillar should be contiguous to other Leave Pillars", k);
  }
  return out;
}

std::optional<RuleFailure> VORNA_ValidateYORB(const FormSnapshot& s) {
  return FirstFailure(VornaYorbRules(), s);
}

// Applies the same patterns to plain ticks but gives no message. Element 0 of `left` is not used,
// and pillars beyond its end count as not left. All pillars left returns default flags; a broken
// pattern returns the end flags already set, without the two-pillar ones.
LeavePillarCheck ValidateLeavePillars(int n, const std::vector<bool>& left) {
  LeavePillarCheck out;
  auto P = [&](int k) {
    return k >= 1 && k < static_cast<int>(left.size()) && left[static_cast<size_t>(k)];
  };
  bool all = n >= 1;
  for (int k = 1; k <= n; ++k) all = all && P(k);
  if (all) return out;
  LeaveFlags& f = out.flags;
  f.LeaveAtLeftBarrier = P(1);
  f.LeaveAtRightBarrier = P(n);
  if (P(1) && !P(n)) {
    for (int k = 2; k <= n; ++k)
      if (P(k) && !P(k - 1)) return out;
  } else if (P(n) && !P(1)) {
    for (int k = 1; k <= n - 2; ++k)
      if (P(k) && !P(k + 1)) return out;
  } else if (P(1) && P(n)) {
    for (int k = 2; k <= n - 2; ++k)
      if (P(k) && !P(k - 1) && !P(k + 1)) return out;
  } else {
    // With neither end left, the first inner tick found is handed back as the box to clear. For n
    // = 5 with 3 and 4 ticked that is 3; 4 is not reported in the same call.
    for (int k = 2; k <= n - 1; ++k)
      if (P(k)) {
        out.clearBox = k;
        return out;
      }
  }
  // With fewer than three pillars, two left would mean all left, which has already returned.
  if (n >= 3) {
    f.TwoLeaveAtLeftBarrier = P(1) && P(2);
    f.TwoLeaveAtRightBarrier = P(n) && P(n - 1);
  }
  return out;
}

// The code is the position in this table plus one, so the order is fixed by the diagram numbering.
// The nine rows cover none, one or two pillars at each end; a second pillar flagged without the
// first matches nothing and gives 0.
int LeaveCode(const LeaveFlags& f) {
  static const struct {
    bool F, F2, L, L2;
  } codes[] = {
      {false, false, false, false}, {true, false, false, false}, {false, false, true, false},
      {true, false, true, false},   {true, true, false, false},  {false, false, true, true},
      {true, true, true, false},    {true, false, true, true},   {true, true, true, true}};
  for (int c = 0; c < 9; ++c)
    if (codes[c].F == f.LeaveAtLeftBarrier && codes[c].F2 == f.TwoLeaveAtLeftBarrier &&
        codes[c].L == f.LeaveAtRightBarrier && codes[c].L2 == f.TwoLeaveAtRightBarrier)
      return c + 1;
  return 0;
}

// Each layout takes a block of nine numbers: 1 to 9 for t = 1, 10 to 27 for t = 2 without and then
// with row A, and 28 to 63 for t = 3. For example, t = 3 with only row A and code 4 gives 40. A
// result of 0 means no diagram.
int LeaveDiagramIndex(int t, int rowA, int rowB, int code) {
  if (code < 1 || code > 9) return 0;
  switch (t) {
    case 1:
      return code;
    case 2:
      return (rowA == 0 ? 9 : 18) + code;
    case 3:
      if (rowA == 0 && rowB == 0) return 27 + code;
      if (rowA == 1 && rowB == 0) return 36 + code;
      if (rowA == 0 && rowB == 1) return 45 + code;
      if (rowA == 1 && rowB == 1) return 54 + code;
      return 0;
    default:
      return 0;
  }
}

// Returns control names with their visibility and leaves applying them to the caller. Slab cuts
// and the leave-block frame also need an active gob extent above 0, and a row's width shows only
// while that row is ticked.
std::vector<std::pair<std::string, bool>> AnalysisLayoutVisibility(int t, double activeExtent,
                                                                   bool rowA, bool rowB) {
  const bool active = t >= 1, first = t >= 2, second = t == 3, extent = activeExtent > 0;
  std::vector<std::pair<std::string, bool>> out;
  auto add = [&](std::initializer_list<const char*> names, bool shown) {
    for (const char* name : names) out.emplace_back(name, shown);
  };
  add({"fraActive", "lblExtActive", "lblAbutmentAngleActiveGob", "txtExtentActiveGob",
       "txtAbutmentAngleActiveGob"},
      active);
  add({"fraFirst", "Label16", "Label17", "Label18", "txtExtentFirstGob", "txtAbutmentAngleFirstGob",
       "txtBarrierFirstGob"},
      first);
  add({"lblSlabcutFirstGob", "txtSlabcutFirstGob"}, first && extent);
  add({"fraSecond", "Label26", "Label27", "Label28", "txtExtentSecondGob",
       "txtAbutmentAngleSecondGob", "txtBarrierSecondGob"},
      second);
  add({"lblSlabcutSecondGob", "txtSlabcutSecondGob"}, second && extent);
  add({"fraBleeder", "chkRowA"}, first);
  add({"lblwidRowA", "txtWidthA"}, first && rowA);
  add({"chkRowB"}, second);
  add({"lblwidRowB", "txtWidthB"}, second && rowB);
  add({"frmLeaveBlocks"}, active && extent);
  return out;
}

// With both options 0 or 1, this gives 0 to 3 for longwall and 4 to 7 for development: vertical 1
// and prevMining 1 in development give 4 + 1 + 2 = 7.
int YorbPictureIndexOf(int vertical, int prevMining, bool development) {
  return (development ? 4 : 0) + vertical + 2 * prevMining;
}

}  // namespace tesk
