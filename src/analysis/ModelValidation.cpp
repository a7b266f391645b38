/*
 * Finds the first problem in a record and gives it as a message, with empty text meaning that the
 * record passes. Each analysis has an ordered list of checks that firstProblem walks until one
 * fails. The entry count has to lead the list because later checks use it to index rows. The
 * functions ending in InputProblem only return the text, while the ValidateInput pair also shows
 * it and turns it into a yes or no.
 */
#include "analysis/ModelValidation.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/ModelInput.h"
#include "services/Messages.h"

namespace tesk {
namespace {

// One check: the message when it fails, empty text when it passes.
template <typename Rec>
using Check = std::string (*)(const Rec&);

std::string failIf(bool failed, const char* message) { return failed ? message : std::string(); }

// First row i (1 .. n - 1) whose value fails, as the message with i appended.
template <typename Array, typename Pred>
std::string firstRow(int entries, const Array& values, Pred fails, const char* message) {
  // Four entries have rows 1 to 3; if row 2 is the first to fail, the message ends in "#2".
  for (int i = 1; i <= entries - 1; ++i) {
    if (fails(values(i))) return message + std::to_string(i);
  }
  return {};
}

// Checks that read the same fields in both records; the differing messages come as arguments.
template <typename Rec>
std::string checkCommonHead(const Rec& r, const char* angleMessage, const char* breadthMessage,
                            const char* archMessage) {
  if (r.EntryHeight <= 0) return "Invalid entry height";
  if (r.DepthCover <= 0) return "Invalid depth of cover";
  // The lower bound is exclusive and the upper inclusive: 30 is refused and 90 passes. The single
  // angle is tested only when it is in use, as is the single spacing below.
  if (r.AdvancedGeometry == 0 && !(r.XcutAngle > 30 && r.XcutAngle <= 90)) return angleMessage;
  if (r.EntryWidth <= 0) return "Invalid entry width";
  if (r.XcutSpacing <= 0 && r.AdvancedGeometry == 0) return "Invalid crosscut spacing";
  if (r.CoalStrength <= 0) return "Invalid coal strength";
  if (r.BreadthAMZ <= 0) return breadthMessage;
  if (r.UnitWeight <= 0) return "Invalid unit weight";
  // Both ends pass, so a factor of exactly 0 or 1 is accepted.
  if (r.ArchFactor < 0.0f || r.ArchFactor > 1.0f) return archMessage;
  return {};
}

template <typename Rec>
std::string checkRows(const Rec& r) {
  const int n = r.NumberEntries;
  // The centre distances are checked in either geometry, since both use them. The per-row spacings
  // and angles count only when the advanced flag is exactly 1.
  std::string m = firstRow(
      n, r.EntryCenters, [](double v) { return v <= 0; }, "Invalid center-to-center distance #");
  if (!m.empty() || r.AdvancedGeometry != 1) return m;
  m = firstRow(
      n, r.AdvXcutSpacing, [](double v) { return v <= 0; }, "Invalid Spacing distance #");
  if (!m.empty()) return m;
  // This range is wider than the one for a single angle: a row angle of 20 passes here, while 20
  // as the common angle is refused by checkCommonHead.
  return firstRow(
      n, r.AdvXcutAngles, [](double v) { return v <= 0 || v > 90; }, "Invalid Angle #");
}

// Pillars narrower or shorter than the entries have no meaning and break the row geometry.
template <typename Rec>
std::string checkSpacingAgainstEntryWidth(const Rec& r) {
  const int n = r.NumberEntries;
  // Equality is refused as well, because a spacing of 20 with entries 20 wide would leave a pillar
  // of length 0.
  if (r.AdvancedGeometry == 0 && r.XcutSpacing <= r.EntryWidth) return "Invalid crosscut spacing";
  const double we = r.EntryWidth;
  std::string m;
  // The empty-message condition ends the loop at the first failing row, and the loops below are
  // then skipped, so an earlier message is not overwritten.
  for (int i = 1; i <= n - 1 && m.empty(); ++i) {
    m = failIf(r.EntryCenters(i) <= we, "Entry spacing should be more than Entry Width");
  }
  // Each form words this one differently; the refusal uses the text of the analysis' own form.
  const char* advMessage = std::is_same_v<Rec, FenuData>
                               ? "Advanced Crosscut Spacing should be greater than Entry Width"
                               : "Advanced crosscut spacing should be greater than entry width";
  for (int i = 1; i <= n - 1 && m.empty() && r.AdvancedGeometry == 1; ++i) {
    m = failIf(r.AdvXcutSpacing(i) <= we, advMessage);
  }
  // A slanted crosscut cuts the pillar shorter: spacing x sin(angle) at or below the entry width
  // leaves no pillar, and the row would add a zero or negative capacity to the system.
  for (int i = 1; i <= n - 1 && m.empty(); ++i) {
    // With an entry width of 20, a spacing of 40 passes the plain comparison above, but at 30
    // degrees it leaves 40 x 0.5 = 20 and is refused. At 60 degrees it leaves 34.6 and passes.
    const bool adv = r.AdvancedGeometry == 1;
    const double spacing = adv ? r.AdvXcutSpacing(i) : r.XcutSpacing;
    const double angle = adv ? r.AdvXcutAngles(i) : r.XcutAngle;
    m = failIf(spacing * std::sin(angle * kDegreeFactor) <= we, kNoPillarBetweenCrosscutsMessage);
  }
  return m;
}

std::string vornaHead(const VornaData& r) {
  return checkCommonHead(r, "Crosscut Angle(s) should be between 30 and 90 degrees",
                         "Invalid breadth of the pillar system", "Invalid Arch Factor (0-1)");
}

// The loading condition decides which gobs matter: the first side gob counts from condition 2 and
// the second from condition 3, so condition 4 checks both. Negative values in a gob that is not
// yet loaded are let through.
std::string vornaSides(const VornaData& r) {
  const int lc = r.LoadingCondition;
  const auto& pl = r.PillarsLeft;
  const auto& g1 = r.SideGob1;
  const auto& g2 = r.SideGob2;
  const auto& ag = r.ActiveGob;
  // The whole table is evaluated before the loop looks at it, so a condition cannot rely on an
  // earlier one having passed. PillarLeft is therefore read at NumberEntries - 1 on every call,
  // which needs a count that has already been accepted. The upper limits are not tied to the
  // loading condition: a side gob angle of 95, or a slab cut of 30 in a barrier of 20, is refused
  // even at condition 0. A slab cut equal to its barrier passes.
  const std::pair<bool, const char*> checks[] = {
      {pl.WidthA <= 0.0f && pl.FirstRowLeft == 1, "Invalid Pillar Width for Row A"},
      {pl.WidthB <= 0.0f && pl.LastRowLeft == 1, "Invalid Pillar Width for Row B"},
      {pl.PillarLeft(1) == 1 && lc >= 2 && g1.SlabCut > 0,
       "Cannot take slab cut from first side barrier when pillars are left"},
      {pl.PillarLeft(r.NumberEntries - 1) == 1 && lc >= 2 && g2.SlabCut > 0,
       "Cannot take slab cut from second side barrier when pillars are left inside the second "
       "side barrier"},
      {ag.Extent < 0, "Invalid extent of active gob"},
      // The active gob's abutment geometry divides by the tangent of its angle, so 0 is refused
      // where an active gob is loaded.
      {ag.AbutmentAngle < 0 || ag.AbutmentAngle > 90 || (ag.AbutmentAngle == 0 && lc >= 1),
       kActiveGobAngleMessage},
      {g1.Extent < 0 && lc >= 2, "Invalid extent of first gob"},
      {(g1.AbutmentAngle < 0 && lc >= 2) || g1.AbutmentAngle > 90,
       "Invalid abutment angle of first gob"},
      {g1.BarrierWidth < 0 && lc >= 2, "Invalid extent of barrier of first gob"},
      {(g1.SlabCut < 0 && lc >= 2) || g1.SlabCut > g1.BarrierWidth,
       "Invalid extent of slab cut in barrier of first gob"},
      {g2.Extent < 0 && lc >= 3, "Invalid extent of second gob"},
      {(g2.AbutmentAngle < 0 && lc >= 3) || g2.AbutmentAngle > 90,
       "Invalid abutment angle of second gob"},
      {g2.BarrierWidth < 0 && lc >= 3, "Invalid extent of barrier of second gob"},
      {(g2.SlabCut < 0 && lc >= 3) || g2.SlabCut > g2.BarrierWidth,
       "Invalid extent of slab cut in barrier of second gob"},
  };
  // Table order decides which message is returned when several conditions fail.
  for (const auto& [failed, message] : checks) {
    if (failed) return message;
  }
  return {};
}

std::string fenuHead(const FenuData& r) {
  return checkCommonHead(r, "Crosscut angle(s) should be between 30 and 90 degrees",
                         "Invalid breadth of pillar system", "Invalid Arch Percent");
}

// Barriers, slab cuts and the active gob have no entries here because FENU_PrepareInput replaces
// the stored barriers, slab cuts and active gob angle with fixed values. As in the development
// checks, the limit of 90 degrees holds for both side gobs at every loading selection.
std::string fenuSides(const FenuData& r) {
  const int ls = r.LoadingSelection;
  const auto& g1 = r.SideGob1;
  const auto& g2 = r.SideGob2;
  const std::pair<bool, const char*> checks[] = {
      {g1.Extent < 0 && ls >= 2, "Invalid extent of first gob"},
      {(g1.AbutmentAngle < 0 && ls >= 2) || g1.AbutmentAngle > 90,
       "Invalid abutment angle of first gob"},
      {g2.Extent < 0 && ls >= 3, "Invalid extent of second gob"},
      {(g2.AbutmentAngle < 0 && ls >= 3) || g2.AbutmentAngle > 90,
       "Invalid abutment angle of second gob"},
  };
  for (const auto& [failed, message] : checks) {
    if (failed) return message;
  }
  return {};
}

template <typename Rec>
std::string firstProblem(const Rec& r, const std::vector<Check<Rec>>& checks) {
  for (Check<Rec> check : checks) {
    std::string m = check(r);
    if (!m.empty()) return m;
  }
  return {};
}

}  // namespace

// Two entries are the fewest that leave a pillar row between them. VORNA_PrepareInput calls this
// by itself before it copies a row, and VornaInputProblem repeats it so that it can be called
// without preparation.
std::string VornaEntryCountProblem(const VornaData& vi) {
  return failIf(vi.NumberEntries < 2 || vi.NumberEntries > kVornaMaxEntries,
                kVornaEntryCountMessage);
}

std::string FenuEntryCountProblem(const FenuData& fi) {
  return failIf(fi.NumberEntries < 2 || fi.NumberEntries > kFenuMaxEntries, kFenuEntryCountMessage);
}

std::string VornaInputProblem(const VornaData& vi) {
  // The row checks come before the spacing comparison so that a centre distance of 0 is reported
  // with its row number instead of as narrower than the entry.
  static const std::vector<Check<VornaData>> checks = {VornaEntryCountProblem, vornaHead,
                                                       vornaSides, checkRows<VornaData>,
                                                       checkSpacingAgainstEntryWidth<VornaData>};
  return firstProblem(vi, checks);
}

std::string FenuInputProblem(const FenuData& fi) {
  // The order is the same as for development, with the longwall limits and wording.
  static const std::vector<Check<FenuData>> checks = {FenuEntryCountProblem, fenuHead, fenuSides,
                                                      checkRows<FenuData>,
                                                      checkSpacingAgainstEntryWidth<FenuData>};
  return firstProblem(fi, checks);
}

// Shows one message at a time, so a record with several problems reveals the next one only after
// the first is corrected. Callers that want the text without a message use VornaInputProblem.
bool VORNA_ValidateInput(const VornaData& vi) {
  const std::string m = VornaInputProblem(vi);
  if (m.empty()) return true;
  ShowMessage(m, MbOk, std::string(), "", 0);
  return false;
}

// Returns true without showing anything when the record passes; otherwise the message has been
// shown before false is returned.
bool FENU_ValidateInput(const FenuData& fi) {
  const std::string m = FenuInputProblem(fi);
  if (m.empty()) return true;
  ShowMessage(m, MbOk, std::string(), "", 0);
  return false;
}

}  // namespace tesk
