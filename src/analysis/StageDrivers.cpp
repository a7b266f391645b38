/*
 * Takes the pillar models through their loading stages in a fixed order. A run clears the stage
 * tables once, sets the pass flag and the arch factor, then sets the inputs of each stage in the
 * shared models just before calling the calculation. Multiple-seam runs go through the stages
 * twice, first with an arch factor of 1 and then with the real one. Entry centres and cover depth
 * must be prepared beforehand, since the automatic arch factor is derived from them.
 */
#include "analysis/StageDrivers.h"

#include "analysis/CheckedMath.h"
#include "analysis/PillarLoadModel.h"
#include "services/NumberText.h"

namespace tesk {
namespace {

template <typename Table>
void zero(Table& t) {
  for (auto& row : t) row.fill(0.0);
}

// An entered factor is returned as it is, without limits or rounding. The automatic one falls with
// depth over width: h = 500 and w = 300 give 1 - 0.28 ln(1.667) = 0.857, rounded to 0.86.
float archFactor(int16_t autoArch, float entered, int entries,
                 const IndexedArray<double, 1, 9>& centres, double coverDepth) {
  if (autoArch == 0) return entered;
  float w = 0;
  for (int i = 1; i <= entries - 1; ++i) w = static_cast<float>(w + centres(i));
  // A single entry has no rows to sum, so w stays 0; returning here avoids the division h / w.
  if (w == 0) return 1.0f;
  const char* what = "pressure-arch factor (depth of cover / width of the pillar system)";
  float f = 0;
  const double h = coverDepth;
  if (h > 25) f = checked::ToSingle(1 - 0.28 * checked::Log(h / w, what), what);
  // With h = 500, a width of 450 gives 1 instead of 0.97. This also caps widths above h, where the
  // formula exceeds 1, and settles depths of 25 or less, where f is still 0.
  if (w > static_cast<float>(h - 80)) f = 1.0f;
  // The floor applies once h / w passes about 13.1.
  if (f < 0.28f) f = 0.28f;
  return static_cast<float>(RoundHalfEven(f, 2));
}

// The block keeps its values between calls, so both branches set the gob extent and slab cuts: in
// a multiple-seam run the second development stage follows a retreat stage and must not inherit
// its extents.
void vornaStage(PillarModels& models, const VornaData& vi, int16_t stage, int16_t unitSystem,
                ProgressSink* progress) {
  PillarModelWork& m = models.vorna;
  models.AnalysisStage = stage;
  if (stage == 1) {
    m.GobExtent(2) = 0;
    m.ModelSlabCut(3) = 0;
    m.ModelSlabCut(4) = 0;
  } else {
    m.GobExtent(2) = vi.ActiveGob.Extent;
    m.ModelSlabCut(3) = vi.SideGob1.SlabCut;
    m.ModelSlabCut(4) = vi.SideGob2.SlabCut;
  }
  VORNA_Calc(models, vi, unitSystem, progress);
}

void vornaStages(PillarModels& models, const VornaData& vi, int16_t unitSystem,
                 ProgressSink* progress) {
  vornaStage(models, vi, 1, unitSystem, progress);
  vornaStage(models, vi, 2, unitSystem, progress);
}

// AnalysisStage stays 1 for all longwall stages; LoadingStage tells them apart.
void fenuStage(PillarModels& models, const FenuData& fi, const FenuStageSetting& stage,
               int16_t unitSystem, ProgressSink* progress) {
  FenuModelWork& m = models.fenu;
  models.AnalysisStage = 1;
  models.LoadingStage = stage.LoadingStage;
  models.SideLoadFraction = stage.SideLoadFraction;
  // The layout of the last stage run stays behind, and FENU_SetLoadUnits reads it to decide which
  // loads to rescale.
  m.GobLayout = stage.GobLayout;
  m.GobExtent(2) = 0;
  m.ModelSlabCut(3) = 0;
  m.ModelSlabCut(4) = 0;
  FENU_Calc(models, fi, unitSystem, progress);
}

// Development and headgate, then (unless `stopAfterHeadgate`) bleeder, isolated and tailgate.
void fenuStages(PillarModels& models, const FenuData& fi, int16_t unitSystem,
                ProgressSink* progress, bool stopAfterHeadgate) {
  fenuStage(models, fi, kFenuStages[0], unitSystem, progress);
  fenuStage(models, fi, kFenuStages[1], unitSystem, progress);
  if (stopAfterHeadgate) return;
  fenuStage(models, fi, kFenuStages[2], unitSystem, nullptr);
  fenuStage(models, fi, kFenuStages[3], unitSystem, progress);
  fenuStage(models, fi, kFenuStages[4], unitSystem, progress);
}

}  // namespace

// Called once per run, not per stage, so the first stage's entries are still there during the
// later ones. BarrierSF is shared, so clearing for one model also wipes the other's factors.
// Members not listed here, such as FenuDesignLoad, keep the values of the previous run.
void ClearStageTables(PillarBlock& m, PillarShared& sh) {
  for (auto* t : {&m.BarrierTribLoad, &m.RemnantToBarrier, &m.BarrierAbutLoad, &m.ActiveSideShare,
                  &m.ArchShedLoad, &m.SlabCutLoad, &m.RemnantLoad, &m.BarrierLoad, &sh.BarrierSF}) {
    zero(*t);
  }
  for (auto* t : {&m.AbutmentLoad, &m.BarrierTransfer, &m.RemnantTransferZone, &m.StageLoad})
    zero(*t);
  m.RemnantBarrierWidth.fill(0.0);
  m.RemnantStrength.fill(0.0);
  m.RemnantSF.fill(0.0);
  // Fresh values: the report rescale may run once for them.
  m.LoadUnitsApplied = false;
}

// CoverDepth is shared with the longwall model, so it must hold this model's depth when the factor
// is computed.
float VORNA_CalcArchFactor(const PillarModels& models, const VornaData& vi) {
  return archFactor(vi.AutoArch, vi.ArchFactor, models.vorna.ModelEntries,
                    models.vorna.RowEntryCenters, models.shared.CoverDepth);
}

float FENU_CalcArchFactor(const PillarModels& models, const FenuData& fi) {
  return archFactor(fi.AutoArch, fi.ArchFactor, models.fenu.ModelEntries,
                    models.fenu.RowEntryCenters, models.shared.CoverDepth);
}

void VORNA_RunSingleSeam(PillarModels& models, const VornaData& vi, int16_t unitSystem,
                         ProgressSink* progress) {
  ClearStageTables(models.vorna, models.shared);
  models.vorna.VornaArchPassFlag = 0;
  models.vorna.ModelArchFactor = VORNA_CalcArchFactor(models, vi);
  vornaStages(models, vi, unitSystem, progress);
}

void VORNA_RunMultiSeam(PillarModels& models, const VornaData& vi, int16_t unitSystem,
                        ProgressSink* progress) {
  ClearStageTables(models.vorna, models.shared);
  // Reset before the first pass only, so the second pass still finds the stresses recorded by the
  // first.
  models.results.SFResults.reset();
  models.vorna.VornaArchPassFlag = -1;
  models.vorna.ModelArchFactor = 1.0f;
  vornaStages(models, vi, unitSystem, progress);
  models.vorna.VornaArchPassFlag = 0;
  models.vorna.ModelArchFactor = VORNA_CalcArchFactor(models, vi);
  vornaStages(models, vi, unitSystem, progress);
}

void FENU_RunSingleSeam(PillarModels& models, const FenuData& fi, int16_t unitSystem,
                        ProgressSink* progress) {
  ClearStageTables(models.fenu, models.shared);
  models.fenu.ArchPassFlag = 0;
  models.fenu.ModelArchFactor = FENU_CalcArchFactor(models, fi);
  // A project marked as multiple-seam stops after the headgate stage here.
  fenuStages(models, fi, unitSystem, progress, fi.MultipleSeam != 0);
}

void FENU_RunMultiSeam(PillarModels& models, const FenuData& fi, int16_t unitSystem,
                       ProgressSink* progress) {
  ClearStageTables(models.fenu, models.shared);
  models.results.SFResults.reset();
  // Both passes must run the same stages: development alone for a multiple-seam project, otherwise
  // all five.
  const bool devOnly = fi.MultipleSeam != 0;
  models.fenu.ArchPassFlag = -1;
  models.fenu.ModelArchFactor = 1.0f;
  if (devOnly) {
    fenuStage(models, fi, kFenuStages[0], unitSystem, progress);
  } else {
    fenuStages(models, fi, unitSystem, progress, false);
  }
  models.fenu.ArchPassFlag = 0;
  models.fenu.ModelArchFactor = FENU_CalcArchFactor(models, fi);
  if (devOnly) {
    fenuStage(models, fi, kFenuStages[0], unitSystem, progress);
  } else {
    fenuStages(models, fi, unitSystem, progress, false);
  }
}

}  // namespace tesk
