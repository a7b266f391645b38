#include "analysis/ModelInput.h"

#include "analysis/ModelValidation.h"
#include "services/Messages.h"

namespace tesk {
namespace {

double coalStrengthInModelUnits(double strength, int16_t unitSystem) {
  return unitSystem == 0 ? strength * 144 : strength * 1000;
}

// The runs of left rows at both ends of the panel; only a flag of exactly 1 counts as left.
void countLeftRows(PillarBlock& m) {
  m.LeftRowsFirst = 0;
  for (int i = 1; i <= m.ModelRows && m.RowLeftFlag(i) == 1.0; ++i) ++m.LeftRowsFirst;
  m.LeftRowsLastStart = static_cast<int16_t>(m.ModelRows + 1);
  for (int i = m.ModelRows; i >= 1 && m.RowLeftFlag(i) == 1.0; --i) {
    m.LeftRowsLastStart = static_cast<int16_t>(i);
  }
}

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

bool refuseEntryCount(const std::string& problem) {
  if (problem.empty()) return false;
  ShowMessage(problem, MbOk, std::string(), "", 0);
  return true;
}

}  // namespace

double AbutmentAngleToRadians(double degrees) {
  return degrees < 90 ? degrees * kDegreeFactor : kNearRightAngle;
}

bool VORNA_PrepareInput(PillarModels& models, const VornaData& vi, const ModelSettings& settings) {
  if (refuseEntryCount(VornaEntryCountProblem(vi))) return false;
  PillarModelWork& m = models.vorna;
  PillarShared& sh = models.shared;

  m.LoadUnitsOption = settings.OutputStrGradUnits;
  m.ModelUnitWeight = vi.UnitWeight;
  m.ModelCoalStrength = coalStrengthInModelUnits(vi.CoalStrength, settings.UnitSystem);
  sh.MineHeight = vi.EntryHeight;
  sh.CoverDepth = vi.DepthCover;
  m.ModelEntryWidth = vi.EntryWidth;

  copyRowsAndSystem(m, sh, vi, kMaxDevRows);
  const int last = vi.NumberEntries - 1;
  m.EdgePillarLength(1) = sh.RowPillarLength(last);
  m.EdgePillarLength(2) = sh.RowPillarLength(1);
  m.EdgeXcutSpacing(1) = sh.RowXcutSpacing(last);
  m.EdgeXcutSpacing(2) = sh.RowXcutSpacing(1);
  copySystemWidth(m, vi);

  m.GobExtent(2) = vi.ActiveGob.Extent;
  m.GobExtent(3) = vi.SideGob1.Extent;
  m.GobExtent(4) = vi.SideGob2.Extent;
  sh.ModelBarrierWidth(1) = vi.SideGob1.BarrierWidth;
  sh.ModelBarrierWidth(2) = vi.SideGob2.BarrierWidth;
  m.ModelSlabCut(3) = vi.SideGob1.SlabCut;
  m.ModelSlabCut(4) = vi.SideGob2.SlabCut;

  m.LeftPillarWidth(1) = vi.PillarsLeft.WidthA;
  m.LeftPillarWidth(2) = vi.PillarsLeft.WidthB;
  for (int i = 1; i <= m.ModelRows; ++i) m.RowLeftFlag(i) = vi.PillarsLeft.PillarLeft(i);
  m.RowLeftFlag(13) = vi.PillarsLeft.FirstRowLeft;
  m.RowLeftFlag(14) = vi.PillarsLeft.LastRowLeft;
  countLeftRows(m);

  m.ModelArchFactor = vi.ArchFactor;
  m.AbutmentAngleRad(2) = AbutmentAngleToRadians(vi.ActiveGob.AbutmentAngle);
  m.AbutmentAngleRad(3) = AbutmentAngleToRadians(vi.SideGob1.AbutmentAngle);
  m.AbutmentAngleRad(4) = AbutmentAngleToRadians(vi.SideGob2.AbutmentAngle);

  switch (vi.LoadingCondition) {
    case 0: m.LoadingCase = 1; break;
    case 1: m.LoadingCase = 2; break;
    case 2: m.LoadingCase = 3; break;
    case 3: m.LoadingCase = 4; break;
    case 4: m.LoadingCase = 3; break;
    default: break;  // any other value leaves the case as it was
  }
  return VORNA_ValidateInput(vi);
}

bool FENU_PrepareInput(PillarModels& models, const FenuData& fi, const ModelSettings& settings) {
  if (refuseEntryCount(FenuEntryCountProblem(fi))) return false;
  FenuModelWork& m = models.fenu;
  PillarShared& sh = models.shared;

  m.LoadUnitsOption = settings.OutputStrGradUnits;
  m.ModelUnitWeight = fi.UnitWeight;
  m.ModelCoalStrength = coalStrengthInModelUnits(fi.CoalStrength, settings.UnitSystem);
  sh.MineHeight = fi.EntryHeight;
  sh.CoverDepth = fi.DepthCover;
  m.ModelEntryWidth = fi.EntryWidth;

  copyRowsAndSystem(m, sh, fi, kMaxFenuRows);
  copySystemWidth(m, fi);

  // A panel gob's extent counts from the far side of the gate entries next to it.
  m.GobExtent(2) = fi.ActiveGob.Extent;
  m.GobExtent(3) = 2 * m.ModelEntryWidth + fi.SideGob1.Extent;
  m.GobExtent(4) = 2 * m.ModelEntryWidth + fi.SideGob2.Extent;
  sh.ModelBarrierWidth(1) = fi.SideGob1.BarrierWidth;
  sh.ModelBarrierWidth(2) = fi.SideGob2.BarrierWidth;
  m.ModelSlabCut(3) = fi.SideGob1.SlabCut;
  m.ModelSlabCut(4) = fi.SideGob2.SlabCut;
  m.AbutmentAngleRad(2) = AbutmentAngleToRadians(fi.ActiveGob.AbutmentAngle);
  m.AbutmentAngleRad(3) = AbutmentAngleToRadians(fi.SideGob1.AbutmentAngle);
  m.AbutmentAngleRad(4) = AbutmentAngleToRadians(fi.SideGob2.AbutmentAngle);

  m.LeftPillarWidth(1) = fi.PillarsLeft.WidthA;
  m.LeftPillarWidth(2) = fi.PillarsLeft.WidthB;
  for (int i = 1; i <= m.ModelRows; ++i) m.RowLeftFlag(i) = fi.PillarsLeft.PillarLeft(i);
  m.RowLeftFlag(13) = fi.PillarsLeft.FirstRowLeft;
  m.RowLeftFlag(14) = fi.PillarsLeft.LastRowLeft;
  countLeftRows(m);

  m.ModelArchFactor = fi.ArchFactor;
  m.GobLayout = 1;
  return FENU_ValidateInput(fi);
}

}  // namespace tesk
