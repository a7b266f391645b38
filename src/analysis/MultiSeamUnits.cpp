/*
 * Scales the working records of a metric project to English units and the pillar model's results
 * back to metric. One template handles both record directions, with the operation passed in, while
 * a separate routine scales the results that both blocks share in layout. MetricRoundTrip ties
 * them together: its constructor takes the snapshot and converts, ConvertBack scales the results
 * and puts the inputs back, and its destructor covers a run that never got that far. All of them
 * work on the shared state behind Project(), Models() and Units(), so nothing else should change
 * the unit setting in between.
 */
#include "analysis/MultiSeamUnits.h"

#include "analysis/PillarModelWork.h"
#include "project/ProjectState.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

// Goes psf to psi to MPa to kPa, so 1 psf becomes about 0.04788 kPa.
constexpr double PsfToKPa = PsiPerPsf / PsiPerMPa * KPaPerMPa;

// One direction of the record conversion: `apply` multiplies (to English) or divides (back).
template <class Data, class Apply>
void ConvertRecords(Data& r, YorbData& y, Apply apply) {
  // The operation takes a double reference, so a float field is widened, scaled and rounded once
  // on the way back.
  const auto single = [&](float& v, double factor) {
    double d = v;
    apply(d, factor);
    v = static_cast<float>(d);
  };
  apply(r.EntryHeight, FtPerM);
  apply(r.DepthCover, FtPerM);
  apply(r.EntryWidth, FtPerM);
  apply(r.XcutSpacing, FtPerM);
  // There is one pillar row fewer than entries: 5 entries convert rows 1 to 4.
  for (int i = 1; i <= r.NumberEntries - 1; ++i) {
    apply(r.EntryCenters(i), FtPerM);
    apply(r.AdvXcutSpacing(i), FtPerM);
  }
  apply(r.CoalStrength, PsiPerMPa);
  apply(r.UnitWeight, PcfPerKNm3);
  apply(r.BreadthAMZ, FtPerM);
  apply(r.ActiveGob.Extent, FtPerM);
  for (SideGobRec* gob : {&r.SideGob1, &r.SideGob2}) {
    apply(gob->Extent, FtPerM);
    apply(gob->BarrierWidth, FtPerM);
    apply(gob->SlabCut, FtPerM);
  }
  single(r.PillarsLeft.WidthA, FtPerM);
  single(r.PillarsLeft.WidthB, FtPerM);
  for (float* v :
       {&y.Interburden, &y.SeamThickness, &y.GobWidth, &y.RemnantWidth, &y.GobWidth1, &y.GobWidth2})
    single(*v, FtPerM);
}

void Multiply(double& v, double factor) { v *= factor; }
void Divide(double& v, double factor) { v /= factor; }

// Results shared by both blocks' layouts: rows 1..rows, then barriers, remnants and loads.
void ConvertBlockResults(PillarBlock& b, PillarShared& sh, int rows, bool retreatLoads,
                         int lastSideLoad) {
  // Every value here is scaled in place, so a second call on the same results would scale them
  // twice.
  for (int i = 1; i <= rows; ++i) {
    b.RowEntryCenters(i) /= FtPerM;
    sh.RowXcutSpacing(i) /= FtPerM;
    b.StrengthWidth(i) /= FtPerM;
    b.StrengthLength(i) /= FtPerM;
    // An area needs the length factor twice: 1000 sq ft becomes about 92.9 sq m.
    b.RowPillarArea(i) = b.RowPillarArea(i) / FtPerM / FtPerM;
    sh.PillarStrength(i) *= PsfToKPa;
  }
  for (int s = 1; s <= 2; ++s) {
    b.BarrierStrength(s) *= PsfToKPa;
    b.LeftPillarStrength(s) *= PsfToKPa;
    b.RemnantBarrierWidth(s) /= FtPerM;
    sh.ModelBarrierWidth(s) /= FtPerM;
  }
  b.FrontHalfBase /= FtPerM;
  // The system geometry is printed with metric labels, so it comes back too.
  b.SystemWidth /= FtPerM;
  b.ModelBreadth /= FtPerM;
  b.AMZArea = b.AMZArea / FtPerM / FtPerM;
  b.ActiveArea = b.ActiveArea / FtPerM / FtPerM;
  // The load grows by the force factor and again because a metre is longer than a foot: 1000 lb/ft
  // gives about 14.59 kN/m.
  for (int g = 2; g <= lastSideLoad; ++g)
    b.SideAbutmentLoad(g) *= KNPerLb * FtPerM;  // lb/ft to kN/m

  b.DevelopmentLoad *= KNPerLb;
  b.SystemCapacity *= KNPerLb;
  if (retreatLoads) {
    b.ActiveDevLoad *= KNPerLb;
    b.ActiveCapacity *= KNPerLb;
  }
  for (int st = 1; st <= 2; ++st) {
    for (int k = 1; k <= 4; ++k)
      for (StageCaseTable* t :
           {&b.BarrierTransfer, &b.RemnantTransferZone, &b.AbutmentLoad, &b.StageLoad})
        (*t)(st)(k) *= KNPerLb;
    for (int s = 1; s <= 2; ++s)
      for (StageSideTable* t :
           {&b.SlabCutLoad, &b.ArchShedLoad, &b.BarrierTribLoad, &b.RemnantToBarrier,
            &b.BarrierAbutLoad, &b.BarrierLoad, &b.ActiveSideShare, &b.RemnantLoad})
        (*t)(st)(s) *= KNPerLb;
  }
  for (int s = 1; s <= 2; ++s)
    for (IndexedArray<double, 1, 2>* t :
         {&b.BarrierCapacity, &b.LeftPillarCapacity, &b.LeftPillarTribLoad, &b.LeftPillarSpare,
          &b.RemnantCapacity})
      (*t)(s) *= KNPerLb;
  for (int i = 1; i <= b.ModelRows; ++i) sh.PillarCapacity(i) *= KNPerLb;
}

}  // namespace

void VORNA_ConvertInputToEnglish() {
  ProjectState& p = Project();
  ConvertRecords(p.VornaInput, p.YorbInput, Multiply);
}

void FENU_ConvertInputToEnglish() {
  ProjectState& p = Project();
  ConvertRecords(p.FenuInput, p.FenuYorbInput, Multiply);
}

// The number of entries has no unit, so this works both before and after the records are restored.
void VORNA_ConvertModelResultsToMetric() {
  PillarModels& m = Models();
  ConvertBlockResults(m.vorna, m.shared, Project().VornaInput.NumberEntries - 1, true, 4);
}

void FENU_ConvertModelResultsToMetric() {
  PillarModels& m = Models();
  // A multiple-seam run computes only the development stage; the panels' side abutment loads and
  // the other design-load slots keep the values (and units) of the last single-seam run.
  ConvertBlockResults(m.fenu, m.shared, Project().FenuInput.NumberEntries - 1, false, 2);
  m.fenu.FenuDesignLoad(1) *= KNPerLb * FtPerM;  // lb/ft to kN/m
}

void VORNA_ConvertResultsToMetric() {
  ProjectState& p = Project();
  ConvertRecords(p.VornaInput, p.YorbInput, Divide);
  VORNA_ConvertModelResultsToMetric();
}

// An English project returns at once with both flags false, which turns ConvertBack and the
// destructor into no-ops. For a metric one the copies must be taken before the conversion, which
// overwrites the records.
MetricRoundTrip::MetricRoundTrip(RoundTripAnalysis analysis) : analysis_(analysis) {
  if (Units().UnitSystem != 1) return;
  ProjectState& p = Project();
  const bool development = analysis_ == RoundTripAnalysis::Development;
  if (development) {
    vorna_ = p.VornaInput;
    yorb_ = p.YorbInput;
    VORNA_ConvertInputToEnglish();
  } else {
    fenu_ = p.FenuInput;
    yorb_ = p.FenuYorbInput;
    FENU_ConvertInputToEnglish();
  }
  Units().UnitSystem = 0;
  converted_ = pending_ = true;
}

// The main record goes back whole, which discards whatever the run changed in it. Of the
// multiple-seam record only the six lengths that ConvertRecords scales are put back, so other
// fields written during the run survive. A new length scaled there must be added here too.
void MetricRoundTrip::Restore() {
  ProjectState& p = Project();
  if (analysis_ == RoundTripAnalysis::Development) {
    p.VornaInput = vorna_;
    p.YorbInput.Interburden = yorb_.Interburden;
    p.YorbInput.SeamThickness = yorb_.SeamThickness;
    p.YorbInput.GobWidth = yorb_.GobWidth;
    p.YorbInput.RemnantWidth = yorb_.RemnantWidth;
    p.YorbInput.GobWidth1 = yorb_.GobWidth1;
    p.YorbInput.GobWidth2 = yorb_.GobWidth2;
  } else {
    p.FenuInput = fenu_;
    p.FenuYorbInput.Interburden = yorb_.Interburden;
    p.FenuYorbInput.SeamThickness = yorb_.SeamThickness;
    p.FenuYorbInput.GobWidth = yorb_.GobWidth;
    p.FenuYorbInput.RemnantWidth = yorb_.RemnantWidth;
    p.FenuYorbInput.GobWidth1 = yorb_.GobWidth1;
    p.FenuYorbInput.GobWidth2 = yorb_.GobWidth2;
  }
  Units().UnitSystem = 1;
  pending_ = false;
}

// Restore clears pending_, so a second call does nothing and the results cannot be scaled twice.
// If the conversion throws, pending_ is still set and the destructor restores the inputs.
void MetricRoundTrip::ConvertBack() {
  if (!pending_) return;
  Units().UnitSystem = 1;
  if (analysis_ == RoundTripAnalysis::Development)
    VORNA_ConvertModelResultsToMetric();
  else
    FENU_ConvertModelResultsToMetric();
  Restore();
}

// This path leaves the model results unconverted and puts back only the inputs and the unit
// setting.
MetricRoundTrip::~MetricRoundTrip() {
  if (pending_) Restore();
}

}  // namespace tesk
