/*
 * Turns a project record into the values the pillar models compute with, then validates the
 * record. The copy steps depend on each other: the head supplies the entry width that the row
 * steps subtract, and the system width step supplies the row count that the left-row step loops
 * over. Both analyses write to the same shared block, so a later preparation replaces the
 * spacings, height and depth of an earlier one.
 */
#include "analysis/ModelInput.h"

#include "analysis/ModelValidation.h"
#include "services/Messages.h"

namespace tesk {
namespace {

double coalStrengthInModelUnits(double strength, int16_t unitSystem) {
  // A strength of 900 becomes 129600 in unit system 0, and 6.2 becomes 6200 in a metric project.
  return unitSystem == 0 ? strength * 144 : strength * 1000;
}

// The runs of left rows at both ends of the panel; only a flag of exactly 1 counts as left.
void countLeftRows(PillarBlock& m) {
  // Flags 1, 1, 0, 0, 1 over five rows give a first run of 2 rows and a last run that starts at
  // row 5.
  m.LeftRowsFirst = 0;
  for (int i = 1; i <= m.ModelRows && m.RowLeftFlag(i) == 1.0; ++i) ++m.LeftRowsFirst;
  // One past the last row means that no row is left at that end. When every row is left, the two
  // runs cover the same rows.
  m.LeftRowsLastStart = static_cast<int16_t>(m.ModelRows + 1);
  for (int i = m.ModelRows; i >= 1 && m.RowLeftFlag(i) == 1.0; --i) {
    m.LeftRowsLastStart = static_cast<int16_t>(i);
  }
}

// Fills all xcutRows rows whatever the entry count is, from the single spacing and angle or from
// the per-row ones. It subtracts ModelEntryWidth, so copyHead must have run.
template <typename Rec>
void copyRowsAndSystem(PillarBlock& m, PillarShared& sh, const Rec& r, int xcutRows) {
  for (int i = 1; i <= xcutRows; ++i) {
    if (r.AdvancedGeometry == 0) {
      sh.RowXcutSpacing(i) = r.XcutSpacing;
      sh.RowXcutAngle(i) = r.XcutAngle * kDegreeFactor;
    } else {
      sh.RowXcutSpacing(i) = r.AdvXcutSpacing(i);
      sh.RowXcutAngle(i) = r.AdvXcutAngles(i) * kDegreeFactor;
    }
    sh.RowPillarLength(i) = sh.RowXcutSpacing(i) - m.ModelEntryWidth;
  }
}

// There is one pillar row fewer than entries. Four entries at centres of 60, 80 and 60 with an
// entry width of 20 give pillars of 40, 60 and 40 and a system width of 200, measured from centre
// to centre. The entry count must already have been checked, since it sets how far the tables are
// indexed.
template <typename Rec>
void copySystemWidth(PillarBlock& m, const Rec& r) {
  m.ModelBreadth = r.BreadthAMZ;
  m.ModelEntries = r.NumberEntries;
  m.ModelRows = static_cast<int16_t>(r.NumberEntries - 1);
  m.SystemWidth = 0;
  for (int i = 1; i <= m.ModelRows; ++i) {
    m.RowEntryCenters(i) = r.EntryCenters(i);
    m.RowPillarWidth(i) = r.EntryCenters(i) - m.ModelEntryWidth;
    m.SystemWidth += r.EntryCenters(i);
  }
}

// Values both analyses take from their record the same way.
template <typename Rec>
void copyHead(PillarBlock& m, PillarShared& sh, const Rec& r, const ModelSettings& settings) {
  m.LoadUnitsOption = settings.OutputStrGradUnits;
  m.ModelUnitWeight = r.UnitWeight;
  m.ModelCoalStrength = coalStrengthInModelUnits(r.CoalStrength, settings.UnitSystem);
  sh.MineHeight = r.EntryHeight;
  sh.CoverDepth = r.DepthCover;
  m.ModelEntryWidth = r.EntryWidth;
}

void copySideGobAngles(PillarBlock& m, const SideGobRec& first, const SideGobRec& second) {
  m.AbutmentAngleRad(3) = AbutmentAngleToRadians(first.AbutmentAngle);
  m.AbutmentAngleRad(4) = AbutmentAngleToRadians(second.AbutmentAngle);
}

// Needs ModelRows, so it comes after copySystemWidth.
template <typename Rec>
void copyLeftRows(PillarBlock& m, const Rec& r) {
  m.LeftPillarWidth(1) = r.PillarsLeft.WidthA;
  m.LeftPillarWidth(2) = r.PillarsLeft.WidthB;
  for (int i = 1; i <= m.ModelRows; ++i) m.RowLeftFlag(i) = r.PillarsLeft.PillarLeft(i);
  // Slots 13 and 14 lie beyond the row flags, which reach 9 at most with 10 entries, so
  // countLeftRows does not read them.
  m.RowLeftFlag(13) = r.PillarsLeft.FirstRowLeft;
  m.RowLeftFlag(14) = r.PillarsLeft.LastRowLeft;
  countLeftRows(m);
}

bool refuseEntryCount(const std::string& problem) {
  if (problem.empty()) return false;
  ShowMessage(problem, MbOk, std::string(), "", 0);
  return true;
}

}  // namespace

// Only angles of 90 or more are replaced; 89.95 is converted as it stands, and 21 gives 0.3665.
double AbutmentAngleToRadians(double degrees) {
  return degrees < 90 ? degrees * kDegreeFactor : kNearRightAngle;
}

bool VORNA_PrepareInput(PillarModels& models, const VornaData& vi, const ModelSettings& settings) {
  if (refuseEntryCount(VornaEntryCountProblem(vi))) return false;
  PillarModelWork& m = models.vorna;
  PillarShared& sh = models.shared;

  copyHead(m, sh, vi, settings);
  copyRowsAndSystem(m, sh, vi, kMaxDevRows);
  const int last = vi.NumberEntries - 1;
  // The first edge slot takes the last pillar row and the second takes row 1. The lengths must
  // already have been filled by copyRowsAndSystem.
  m.EdgePillarLength(1) = sh.RowPillarLength(last);
  m.EdgePillarLength(2) = sh.RowPillarLength(1);
  m.EdgeXcutSpacing(1) = sh.RowXcutSpacing(last);
  m.EdgeXcutSpacing(2) = sh.RowXcutSpacing(1);
  copySystemWidth(m, vi);

  // Slot 2 is the active gob and slots 3 and 4 are the side gobs, while the barriers of those same
  // two sides are numbered 1 and 2.
  m.GobExtent(2) = vi.ActiveGob.Extent;
  m.GobExtent(3) = vi.SideGob1.Extent;
  m.GobExtent(4) = vi.SideGob2.Extent;
  sh.ModelBarrierWidth(1) = vi.SideGob1.BarrierWidth;
  sh.ModelBarrierWidth(2) = vi.SideGob2.BarrierWidth;
  m.ModelSlabCut(3) = vi.SideGob1.SlabCut;
  m.ModelSlabCut(4) = vi.SideGob2.SlabCut;
  m.AbutmentAngleRad(2) = AbutmentAngleToRadians(vi.ActiveGob.AbutmentAngle);
  copySideGobAngles(m, vi.SideGob1, vi.SideGob2);
  copyLeftRows(m, vi);
  m.ModelArchFactor = vi.ArchFactor;

  switch (vi.LoadingCondition) {
    case 0:
      m.LoadingCase = 1;
      break;
    case 1:
      m.LoadingCase = 2;
      break;
    case 2:
      m.LoadingCase = 3;
      break;
    case 3:
      m.LoadingCase = 4;
      break;
    // Condition 4 shares model case 3 with condition 2; the other conditions map to their value
    // plus one.
    case 4:
      m.LoadingCase = 3;
      break;
    default:
      break;  // any other value leaves the case as it was
  }
  // Validation comes last, so the blocks are already overwritten when this returns false and must
  // not be run.
  return VORNA_ValidateInput(vi);
}

SideGobRec LongwallSideGob(const SideGobRec& stored) {
  SideGobRec gob = stored;
  gob.BarrierWidth = 0;
  gob.SlabCut = 0;
  return gob;
}

bool FENU_PrepareInput(PillarModels& models, const FenuData& fi, const ModelSettings& settings) {
  if (refuseEntryCount(FenuEntryCountProblem(fi))) return false;
  FenuModelWork& m = models.fenu;
  PillarShared& sh = models.shared;

  copyHead(m, sh, fi, settings);
  copyRowsAndSystem(m, sh, fi, kMaxFenuRows);
  copySystemWidth(m, fi);

  // A panel gob's extent counts from the far side of the gate entries next to it.
  m.GobExtent(2) = fi.ActiveGob.Extent;
  // An entry width of 20 and an extent of 500 give 540. The two entry widths are added even when
  // the extent is 0.
  m.GobExtent(3) = 2 * m.ModelEntryWidth + fi.SideGob1.Extent;
  m.GobExtent(4) = 2 * m.ModelEntryWidth + fi.SideGob2.Extent;
  // The longwall form shows no active gob either: its stages keep the active gob at no extent,
  // where any angle above 0 gives the same loads, so the stored angle (which could be 0 or below)
  // is not read.
  const SideGobRec first = LongwallSideGob(fi.SideGob1), second = LongwallSideGob(fi.SideGob2);
  sh.ModelBarrierWidth(1) = first.BarrierWidth;
  sh.ModelBarrierWidth(2) = second.BarrierWidth;
  m.ModelSlabCut(3) = first.SlabCut;
  m.ModelSlabCut(4) = second.SlabCut;
  m.AbutmentAngleRad(2) = AbutmentAngleToRadians(kLongwallActiveGobAngle);
  // The stored records serve here because LongwallSideGob leaves the angles alone.
  copySideGobAngles(m, fi.SideGob1, fi.SideGob2);
  copyLeftRows(m, fi);
  m.ModelArchFactor = fi.ArchFactor;
  m.GobLayout = 1;
  return FENU_ValidateInput(fi);
}

}  // namespace tesk
