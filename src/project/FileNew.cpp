/*
 * Returns a project to its empty starting state by overwriting its saved records field by field.
 * ResetProject settles the unit system first, because the strength and unit-weight defaults depend
 * on it, then fills the development, longwall and two multiple-seam records through shared
 * helpers. FileNew applies this to the process-wide unit system and logs it. The file import
 * applies it to a staging copy that may still be refused, so ResetProject itself must write no
 * history.
 */
#include "project/FileNew.h"

#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {

namespace {

constexpr double kPsiPerMPa = 145.0377;
constexpr double kPcfPerKNm3 = 6.3663022639200495;

// Fields the development and longwall records share.
template <typename Record>
void resetCommon(Record& r, int16_t unitSystem) {
  r.EntryHeight = 0;
  r.DepthCover = 0;
  r.EntryWidth = 0;
  r.XcutSpacing = 0;
  r.XcutAngle = 90;
  // Two entries give one pillar row, as per-row values run from 1 to NumberEntries - 1.
  r.NumberEntries = 2;
  r.EntryCenters.fill(0);
  r.AdvXcutSpacing.fill(0);
  r.AdvXcutAngles.fill(0);
  r.CoalStrength = DefaultCoalStrength(unitSystem);
  r.UnitWeight = DefaultUnitWeight(unitSystem);
  r.BreadthAMZ = 0;
  r.AutoAMZ = 1;
  r.AutoArch = 1;
  r.ArchFactor = 1.0f;
  r.AdvancedGeometry = 0;
  r.ActiveGob = {0, 21};
  r.SideGob1 = {0, 21, 0, 0};
  r.SideGob2 = {0, 21, 0, 0};
  r.PillarsLeft.FirstRowLeft = 0;
  r.PillarsLeft.LastRowLeft = 0;
  r.PillarsLeft.WidthA = 0;
  r.PillarsLeft.WidthB = 0;
}

void resetYorb(YorbData& y, const NewProjectOptions& o) {
  y.PrevMining = 0;
  y.Vertical = 0;
  y.Interburden = 0;
  y.SeamThickness = 0;
  y.GobWidth = 0;
  y.RemnantWidth = 0;
  y.GobWidth1 = 0;
  y.GobWidth2 = 0;
  y.CMRR = static_cast<float>(o.DefaultCMRR);
  y.CMRRRegion = o.DefaultCMRRRegion;
  y.CMRROption = o.DefaultCMRROption;
  // With 0 the input report names the region and rock type from the two indexes above; with 1 it
  // prints "Manual Selection" for both.
  y.CMRRManual = 0;
}

}  // namespace

NewProjectOptions NewProjectOptionsFromSettings() {
  const Settings& s = settings();
  NewProjectOptions o;
  o.DefaultUnits = s.DefaultUnits;
  o.ProjectMining = s.ProjectMining;
  o.ProjectPillarRec = s.ProjectPillarRec;
  o.ProjectMultiSeam = s.ProjectMultiSeam;
  o.OverburdenModel = s.OverburdenModel;
  o.DefaultCMRR = s.DefaultCMRR;
  o.DefaultCMRRRegion = s.DefaultCMRRRegion;
  o.DefaultCMRROption = s.DefaultCMRROption;
  return o;
}

// A unit system other than 1 gets the English figure. For metric, 900 / 145.0377 is about 6.205,
// and 162 / 6.3663 in the next function is about 25.45.
double DefaultCoalStrength(int16_t unitSystem) { return unitSystem == 1 ? 900 / kPsiPerMPa : 900; }
double DefaultUnitWeight(int16_t unitSystem) { return unitSystem == 1 ? 162 / kPcfPerKNm3 : 162; }

void ResetProject(ProjectState& p, int16_t& unitSystem, const NewProjectOptions& o, bool resetName,
                  bool resetUnits) {
  // Must come before both resetCommon calls, which pick their defaults by unitSystem.
  if (resetUnits) unitSystem = o.DefaultUnits;
  if (resetName) p.CurrentFileName = kUntitledName;
  p.ProjectSaved = true;
  p.ProjectEmpty = true;
  p.CurrentFileMode = 1;
  p.UnitsLocked = false;
  for (int page = 1; page <= 6; ++page) p.OutBuf(page).clear();

  p.TeskFormData.Method = o.ProjectMining;
  p.TeskFormData.PillarRecovery = o.ProjectPillarRec;
  p.TeskFormData.MultipleSeam = o.ProjectMultiSeam;

  VornaData& v = p.VornaFormData;
  resetCommon(v, unitSystem);
  v.LoadingCondition = 0;
  for (int i = 1; i <= 9; ++i) v.PillarsLeft.PillarLeft(i) = 0;
  v.PillarRecovery = o.ProjectPillarRec;
  v.MultipleSeam = o.ProjectMultiSeam;
  v.LoadingModel = o.OverburdenModel;

  FenuData& f = p.FenuFormData;
  resetCommon(f, unitSystem);
  f.LoadingSelection = 0;
  f.MultipleSeam = o.ProjectMultiSeam;

  resetYorb(p.YorbFormData, o);
  resetYorb(p.FenuYorbFormData, o);

  p.ProjDescription.clear();
  p.ProjTitle.clear();
}

void FileNew(ProjectState& p, const NewProjectOptions& options, bool resetName, bool resetUnits) {
  // The unit system goes in by reference, so resetUnits changes it for the whole process.
  ResetProject(p, Units().UnitSystem, options, resetName, resetUnits);
  AddHistory(kFileNewHistory);
}

}  // namespace tesk
