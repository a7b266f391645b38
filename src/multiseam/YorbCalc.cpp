/*
 * Feeds the multiple-seam model from the working records and delivers its results. Two builders
 * translate the development and longwall records into one input in feet, and a shared routine
 * computes the results, assesses them and writes the report page. Results stay in the process-wide
 * Yorb() state, where later readers find them. The stresses and stability factors must already be
 * in the models when a calculation starts.
 */
#include "multiseam/YorbCalc.h"

#include "project/BatchResults.h"
#include "analysis/MultiSeamUnits.h"
#include "analysis/ReportLines.h"
#include "analysis/ReportUnits.h"
#include "multiseam/YorbReport.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

// The records of one analysis in the model's terms; lengths in feet.
template <class Data>
void CommonInput(YorbModelInput& in, const Data& d, const YorbData& y, const PillarModels& m,
                 int16_t yorbMetric) {
  // Expects metric records whenever yorbMetric is 1: an interburden of 10 m enters as about 32.8
  // ft. Only lengths take the factor; the roof rating, arch factor and stresses are copied
  // unscaled.
  const double f = yorbMetric == 1 ? FtPerM : 1.0;
  in.Metric = yorbMetric == 1;
  in.Vertical = y.Vertical;
  in.PrevMining = y.PrevMining;
  in.InterburdenFt = static_cast<float>(y.Interburden * f);
  in.OtherThicknessFt = y.SeamThickness * f;
  in.RemnantWidthFt = y.RemnantWidth * f;
  in.CMRR = y.CMRR;
  in.DepthFt = d.DepthCover * f;
  in.EntryHeightFt = d.EntryHeight * f;
  in.ArchFactor = d.ArchFactor;
  const SFResultsRec& s = m.results.SFResults;
  in.SingleSeamDevStress = s.SingleSeamDevStress;
  in.DevAbutmentStress = s.DevAbutmentStress;
  in.TotalDevStress = s.TotalDevStress;
  in.RetreatAbutmentStress = s.RetreatAbutmentStress;
  in.TotalRetreatStress = s.TotalRetreatStress;
  // In a multiple-seam run this is the solver's average after division by OneMinusER, not the raw
  // file value.
  in.MultiSeamStress = m.results.AvgStresses(2);
}

// The batch slots of an English development page: the values as printed (stresses times Fpa).
void StoreBatchSlots(const YorbModelInput& in, const YorbResultsRec& r) {
  // With an arch factor of 0.9, a stress of 1000 is stored as 900.
  const auto adjusted = [&](float stress) {
    return static_cast<float>(double(in.ArchFactor) * stress);
  };
  // The retreat values have separate conditions. The second stability factor needs a gob extent, a
  // loading condition and pillar recovery, all nonzero; the retreat stresses need a condition from
  // 1 to 3 and recovery equal to 1; the retreat interburdens need only the condition. A slot whose
  // test fails is not written here.
  const bool twoRows =
      in.ActiveGobExtent != 0 && in.LoadingCondition != 0 && in.PillarRecovery != 0;
  const bool secondStage = in.LoadingCondition >= 1 && in.LoadingCondition <= 3;
  BatchResultsStore(BatchMultiSeamSFDev, RoundSF(in.SF[0], in.RoundMode));
  if (twoRows) BatchResultsStore(BatchMultiSeamSFRet, RoundSF(in.SF[1], in.RoundMode));
  BatchResultsStore(BatchSingleSeamDevStress, adjusted(in.SingleSeamDevStress));
  BatchResultsStore(BatchMultiSeamStress, adjusted(in.MultiSeamStress));
  BatchResultsStore(BatchDevAbutmentStress, adjusted(in.DevAbutmentStress));
  BatchResultsStore(BatchTotalStressDev, adjusted(in.TotalDevStress));
  if (secondStage && in.PillarRecovery == 1) {
    BatchResultsStore(BatchRetreatAbutmentStress, adjusted(in.RetreatAbutmentStress));
    BatchResultsStore(BatchTotalStressRet, adjusted(in.TotalRetreatStress));
  }
  BatchResultsStore(BatchCriticalIBDev, r.CritInterburdenDev[0]);
  BatchResultsStore(BatchCriticalIBDevSupport, r.CritInterburdenDev[1]);
  if (secondStage) {
    BatchResultsStore(BatchCriticalIBRet, r.CritInterburdenRet[0]);
    BatchResultsStore(BatchCriticalIBRetSupport, r.CritInterburdenRet[1]);
  }
}

void MultiSeamCalc(int16_t page, const YorbModelInput& in) {
  ReportPage(page);  // an index outside 0..6 raises the subscript error before anything changes
  ProjectState& p = Project();
  YorbState& state = Yorb();
  // Writes straight into the shared state, so an exception part way leaves the pairs already
  // computed there, while the page is still untouched.
  ComputeYorbResults(in, state.YorbResults);
  // Callers that want only the numbers stop here, before the page, the retreat flag and the batch
  // slots.
  if (state.YorbReportSkip) return;
  const YorbAssessment a = AssessYorb(in, state.YorbResults);
  const int16_t units = Units().UnitSystem;
  YorbPage written =
      WriteYorbPage(in, state.YorbResults, a, UnitLabels(units, 0), UnitLabels(units, 1));
  p.OutBuf(page) = std::move(written.Text);
  state.YorbHasRetreat = written.HasRetreat;
  // Metric runs and longwall runs store no batch values.
  if (in.Analysis == YorbAnalysis::Development && !in.Metric)
    StoreBatchSlots(in, state.YorbResults);
}

}  // namespace

// One instance for the process, created with its defaults at the first call.
YorbState& Yorb() {
  static YorbState state;
  return state;
}

YorbModelInput VornaYorbModelInput(const ProjectState& p, const PillarModels& m, int16_t yorbMetric,
                                   int16_t roundMode) {
  const VornaData& v = p.VornaInput;
  YorbModelInput in;
  in.Analysis = YorbAnalysis::Development;
  CommonInput(in, v, p.YorbInput, m, yorbMetric);
  const double f = yorbMetric == 1 ? FtPerM : 1.0;
  // Sums the centre spacings between neighbouring entries: 4 entries at 60 ft give 3 x 60 = 180
  // ft. With one entry or none the loop does not run and the width is 0.
  double width = 0;
  for (int i = 1; i <= v.NumberEntries - 1; ++i) width += v.EntryCenters(i) * f;
  in.SystemWidthFt = width;
  in.LoadingCondition = v.LoadingCondition;
  in.PillarRecovery = v.PillarRecovery;
  in.ActiveGobExtent = v.ActiveGob.Extent;
  // The model records count from 1 and the input arrays from 0, so stage 2, side 1 goes to [1][0].
  for (int st = 1; st <= 2; ++st)
    for (int side = 1; side <= 2; ++side)
      in.BarrierSF[size_t(st - 1)][size_t(side - 1)] = m.shared.BarrierSF(st)(side);
  in.SF = {m.results.SingleSeamResults(1), m.results.SingleSeamResults(2)};
  in.RoundMode = roundMode;
  return in;
}

YorbModelInput FenuYorbModelInput(const ProjectState& p, const PillarModels& m,
                                  int16_t yorbMetric) {
  YorbModelInput in;
  in.Analysis = YorbAnalysis::Longwall;
  CommonInput(in, p.FenuInput, p.FenuYorbInput, m, yorbMetric);
  // The longwall run covers the development stage only, so the second factor is 0. System width,
  // loading condition and barrier factors keep the input's defaults.
  in.SF = {m.results.FenuSingleSeamResults(1), 0};
  return in;
}

// The page is handed on by value, so the caller's variable does not change.
void VORNA_MultiSeamCalc(int16_t& page) {
  MultiSeamCalc(
      page, VornaYorbModelInput(Project(), Models(), Yorb().YorbMetric, settings().RoundTESKSF));
}

void FENU_MultiSeamCalc(int16_t& page) {
  MultiSeamCalc(page, FenuYorbModelInput(Project(), Models(), Yorb().YorbMetric));
}

}  // namespace tesk
