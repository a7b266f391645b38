/*
 * Turns the inputs of a multiple-seam case into critical interburdens and allowable stresses, then
 * into the classes, suggested factor and warnings that the report prints. ComputeYorbResults must
 * run first, because AssessYorb reads the critical pairs it stored and does not recompute them.
 * Each regression result passes through the checked helpers before it is stored, so a bad input
 * stops the run instead of leaving NaN in the results. Nothing here keeps state between calls.
 */
#include "multiseam/YorbModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/CheckedMath.h"

namespace tesk {
namespace {

// Metric limits in feet, as 32-bit values: 450 m, 15 m and 10 m; 25 MPa as the model states it.
const float kMetricDepthLimitFt = static_cast<float>(450 / 0.3048);
// 15 m is about 49.2 ft and 10 m about 32.8 ft, so metric limits are near the English 50 and 30 ft
// but not equal to them.
const float kMetricOvermineLimitFt = static_cast<float>(15 / 0.3048);
const float kMetricTenMetresFt = static_cast<float>(10 / 0.3048);
constexpr float kMetricStressLimitPsi = 3625.95f;

// The regressions multiply the 16-bit inputs by whole numbers as 16-bit products.
double Product16(int factor, int16_t value) {
  // The product is formed in 32 bits so that the range test can see an overflow: 63 * 520 = 32760
  // passes, 63 * 521 = 32823 raises.
  const int32_t p = factor * static_cast<int32_t>(value);
  if (p < INT16_MIN || p > INT16_MAX)
    checked::RaiseOverflow("vertical relation or previous-mining layout");
  return p;
}

float StageKsi(float archFactor, float stress, const char* what) {
  return checked::ToSingle(static_cast<double>(archFactor) * stress / 1000, what);
}

bool InSecondStageCondition(int16_t loadingCondition) {
  return loadingCondition >= 1 && loadingCondition <= 3;
}

}  // namespace

CriticalPair ChooseCriticalPair(float ibLin, float ibExp, float allowLin, float allowExp) {
  // The allowable stress travels with the interburden of the same form, so the two are never
  // mixed. With 50 and 70 ft the exponential pair wins; with 80 and 90 ft the linear one stays,
  // since 80 is not below 60.
  if (ibLin < 60 && ibExp > ibLin) return {ibExp, allowExp, true};
  return {ibLin, allowLin, false};
}

// For S = 1.5, V = 1, L = 0, k = 1 and lnC = 3 the linear form gives 124.5 - 63 - 54 - 315 + 340 =
// 32.5 ft and the exponential about 42.6 ft, so the exponential pair is returned. Both forms are
// evaluated before the choice, so an overflow in the form that would lose still raises.
CriticalPair EvaluateCritical(float stageKsi, int16_t vertical, int16_t prevMining, int k,
                              float lnC, float lnIB, float interburdenFt) {
  const double S = stageKsi;
  const double V = vertical;
  const double L = prevMining;
  const char* what = "multiple-seam critical interburden";
  const float ibLin = checked::ToSingle(83 * S - Product16(63, vertical) - 54.0 * k +
                                            Product16(51, prevMining) - 105 * double(lnC) + 340,
                                        what);
  const float ibExp = checked::ToSingle(
      checked::Finite(
          std::exp(0.914 * S - 0.66 * V - 0.64 * k + 0.546 * L - 1.3 * double(lnC) + 7.58), what),
      what);
  const char* allowWhat = "multiple-seam allowable stress";
  // The regression yields ksi and the factor 1000 makes it psi, so support (k = 1) adds 2490 psi
  // here and 2830 psi in the exponential form. This form takes the interburden itself, the other
  // its logarithm.
  const float allowLin = checked::ToSingle((0.0288 * double(interburdenFt) + 2.21 * V + 2.49 * k -
                                            2.22 * L + 2.41 * double(lnC) - 10.39) *
                                               1000,
                                           allowWhat);
  const float allowExp = checked::ToSingle(
      (2.85 * double(lnIB) + 2.11 * V + 2.83 * k - 2.1 * L + 2.59 * double(lnC) - 20.58) * 1000,
      allowWhat);
  return ChooseCriticalPair(ibLin, ibExp, allowLin, allowExp);
}

YorbLogTerms YorbLogarithms(float cmrr, float interburdenFt) {
  YorbLogTerms t;
  // The roof rating is tested first, so when both inputs are out of range the error names the
  // rating. A rating of 45 gives ln 25, about 3.22.
  t.lnC = checked::ToSingle(
      checked::Log(double(cmrr) - 20, "CMRR - 20 (the roof rating must be greater than 20)"),
      "CMRR");
  t.lnIB = checked::ToSingle(
      checked::Log(interburdenFt, "interburden thickness (it must be greater than 0)"),
      "interburden");
  return t;
}

void ComputeYorbResults(const YorbModelInput& in, YorbResultsRec& results) {
  // The logarithms and both stage stresses are worked out before the first store, so a failure in
  // any of them leaves `results` as it was.
  const auto [lnC, lnIB] = YorbLogarithms(in.CMRR, in.InterburdenFt);
  const float devKsi = StageKsi(in.ArchFactor, in.TotalDevStress, "total development stress");
  const float secondKsi =
      StageKsi(in.ArchFactor, in.TotalRetreatStress, "total second-stage stress");
  for (int k = 0; k <= 1; ++k) {
    const CriticalPair p =
        EvaluateCritical(devKsi, in.Vertical, in.PrevMining, k, lnC, lnIB, in.InterburdenFt);
    results.CritInterburdenDev[k] = p.Interburden;
    results.AllowStressDev[k] = p.AllowStress;
  }
  for (int k = 0; k <= 1; ++k) {
    const CriticalPair p =
        EvaluateCritical(secondKsi, in.Vertical, in.PrevMining, k, lnC, lnIB, in.InterburdenFt);
    results.CritInterburdenRet[k] = p.Interburden;
    results.AllowStressRet[k] = p.AllowStress;
  }
}

// A value equal to a limit falls into the worse class: with limits 80 and 40 ft, 80 is yellow and
// 40 is red.
StageClasses ClassifyStage(float ib, const std::array<float, 2>& c) {
  StageClasses s;
  s.Green = ib > c[0];
  s.Yellow = c[1] < ib && ib <= c[0];
  s.Red = ib <= c[1];
  return s;
}

double SuggestedDevelopmentSF(double H, double W, double B) {
  double suggested = 1.5;
  if (H > 1000 && W < 425 && B > 2.0) suggested = 1.3;
  // Falls linearly from 1.5 at 650 ft to 1.3 at 1000 ft, where it meets the deeper case. At 825 ft
  // it gives 1.5 - 0.2 * 175 / 350 = 1.4.
  if (H > 650 && H <= 1000 && W < 425 && B > 2.0) suggested = 1.5 - 0.2 * (H - 650) / 350;
  return suggested;
}

YorbAssessment AssessYorb(const YorbModelInput& in, const YorbResultsRec& r) {
  YorbAssessment a;
  const bool development = in.Analysis == YorbAnalysis::Development;
  const float ib = in.InterburdenFt;
  a.Dev = ClassifyStage(ib, r.CritInterburdenDev);
  a.Second = ClassifyStage(ib, r.CritInterburdenRet);
  // The longwall page leaves out every tailgate class: its multiple-seam run computes no tailgate
  // stress, so a tailgate class would rest on nothing.
  a.SecondGreenShown = development && in.PillarRecovery == 1 && a.Second.Green;
  a.SecondYellowRedShown = development && InSecondStageCondition(in.LoadingCondition);

  if (development) {
    const int lc = in.LoadingCondition;
    // Under other loading conditions no barrier is read and the minimum stays at 10000, which
    // passes the B > 2.0 tests. Condition 3 adds the second side and a nonzero gob extent adds the
    // retreat stage, so up to four factors compete.
    if (lc == 2 || lc == 3) {
      const int stages = in.ActiveGobExtent != 0 ? 2 : 1;
      const int sides = lc == 3 ? 2 : 1;
      for (int st = 0; st < stages; ++st)
        for (int side = 0; side < sides; ++side)
          a.MinBarrierSF = std::min(a.MinBarrierSF, in.BarrierSF[st][side]);
    }
    a.SuggestedSF = SuggestedDevelopmentSF(in.DepthFt, in.SystemWidthFt, a.MinBarrierSF);
    // Both comparisons are strict, so a factor equal to the suggested value sets neither flag.
    a.DevExceeds = in.SF[0] > a.SuggestedSF;
    a.DevLessThan = in.SF[0] < a.SuggestedSF;
    if (InSecondStageCondition(in.LoadingCondition)) {
      a.RetExceeds = in.SF[1] > a.SuggestedSF;
      a.RetLessThan = in.SF[1] < a.SuggestedSF;
    }
    a.Inadequate = a.DevLessThan || a.RetLessThan;
    a.NarrowAlternative = InSecondStageCondition(in.LoadingCondition) && a.Inadequate &&
                          in.SF[1] > 1.3 && in.SF[1] < 1.5 && a.MinBarrierSF > 2.0 &&
                          in.SystemWidthFt <= 425;
  }

  const bool m = in.Metric;
  const double H = in.DepthFt;
  // The && keeps the square root from being taken for a gob-solid boundary, so a negative depth
  // raises here only for a remnant pillar. At 900 ft the limit is 5 * 30 = 150 ft.
  const bool remnant =
      in.PrevMining == 1 &&
      in.RemnantWidthFt > 5 * checked::Sqrt(H, "depth of cover (it must not be negative)");
  const double secondStress = double(in.ArchFactor) * in.TotalRetreatStress;
  // With overmining the active seam lies above, so the lower seam is the previously mined one;
  // otherwise it is the active seam.
  const double lowerSeam = in.Vertical == 0 ? in.OtherThicknessFt : in.EntryHeightFt;
  // The indices are the message numbers WriteWarnings looks up, and index 0 stays unused. Up to 12
  // they come in English and metric pairs, of which at most one can be set.
  bool* w = a.Warning.data();
  w[1] = !m && remnant;
  w[2] = m && remnant;
  w[3] = !m && H > 1500;
  w[4] = m && H > kMetricDepthLimitFt;
  w[5] = !m && secondStress > 3500;
  w[6] = m && secondStress > kMetricStressLimitPsi;
  w[7] = !m && in.Vertical == 0 && ib < 50;
  w[8] = m && in.Vertical == 0 && ib < kMetricOvermineLimitFt;
  w[9] = !m && in.Vertical == 1 && ib < 30;
  w[10] = m && in.Vertical == 1 && ib < kMetricTenMetresFt;
  // Applies to either seam relation, so undermining at 25 ft sets both 9 and 11.
  w[11] = !m && ib < 30;
  w[12] = m && ib < kMetricTenMetresFt;
  w[13] = ib < 10 * lowerSeam;
  w[14] = in.CMRR < 40;
  w[15] = in.CMRR > 75;
  w[16] = development;
  return a;
}

}  // namespace tesk
