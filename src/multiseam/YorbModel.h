#pragma once
// The empirical multiple-seam model: from the stress of each stage, the roof rating, the
// interburden and the seams' relation it gives the critical interburden below which a major
// interaction is likely (without and with supplemental roof support) and the allowable total
// vertical stress that goes with it, classes the stages GREEN / YELLOW / RED, derives the suggested
// development stability factor and decides the warnings.
//
// Everything here is in English units (ft, psi; ksi inside the regressions). The gathering
// functions of YorbCalc.h convert a metric project's lengths before the model sees them.
// Arithmetic that would give NaN or infinity (the logarithm of a roof rating of 20 or less or of
// an interburden of 0 or less, an overflow) raises AppError 5 / 6 with a description naming the
// input, and nothing non-finite is ever stored.

#include <array>
#include <cstdint>

namespace tesk {

// The model's result, always in English units. Element 0 without, element 1 with a pattern of
// supplemental roof support.
struct YorbResultsRec {
  std::array<float, 2> CritInterburdenDev{};  // development stage, ft
  std::array<float, 2> CritInterburdenRet{};  // second stage (retreat / tailgate), ft
  std::array<float, 2> AllowStressDev{};      // development stage, psi
  std::array<float, 2> AllowStressRet{};      // second stage, psi
  bool operator==(const YorbResultsRec&) const = default;
};

enum class YorbAnalysis { Development, Longwall };

// What the model reads, gathered from the working records and the pillar model's results.
struct YorbModelInput {
  YorbAnalysis Analysis = YorbAnalysis::Development;
  bool Metric = false;          // YorbMetric: thresholds, texts and formats of a metric project
  int16_t Vertical = 0;         // V: 0 overmining (active seam over the old one), 1 undermining
  int16_t PrevMining = 0;       // L: 0 gob-solid, 1 remnant pillar
  float InterburdenFt = 0;      // IB
  double OtherThicknessFt = 0;  // thickness of the previously mined seam
  double RemnantWidthFt = 0;
  float CMRR = 0;            // roof rating of the multiple-seam record
  double DepthFt = 0;        // H
  double EntryHeightFt = 0;  // mining height of the active seam
  float ArchFactor = 0;      // Fpa of the analysis' working record
  // Development analysis only.
  double SystemWidthFt = 0;      // W: sum of the n - 1 entry centre distances
  int16_t LoadingCondition = 0;  // 0 development load .. 3 two side gobs
  int16_t PillarRecovery = 0;    // retreat flag
  double ActiveGobExtent = 0;
  std::array<std::array<double, 2>, 2> BarrierSF{};  // [stage 0 dev, 1 retreat][side 0, 1]
  // Stresses of the multiple-seam pass, psi (SFResults; AvgStresses' second value).
  float SingleSeamDevStress = 0;
  float DevAbutmentStress = 0;
  float TotalDevStress = 0;
  float RetreatAbutmentStress = 0;
  float TotalRetreatStress = 0;
  float MultiSeamStress = 0;
  // Stability factors of the multiple-seam pass: [0] development, [1] retreat (development only).
  std::array<double, 2> SF{};
  int16_t RoundMode = 0;  // RoundTESKSF for the printed development factors
};

// One critical interburden with its allowable stress, from the linear or the exponential form.
struct CriticalPair {
  float Interburden = 0;  // ft
  float AllowStress = 0;  // psi
  bool Exponential = false;
};

// The exponential pair when IBlin < 60 and IBexp > IBlin, otherwise (ties too) the linear pair.
CriticalPair ChooseCriticalPair(float ibLin, float ibExp, float allowLin, float allowExp);

// The four regressions of one stage and support case: S in ksi, k 0 or 1.
CriticalPair EvaluateCritical(float stageKsi, int16_t vertical, int16_t prevMining, int k,
                              float lnC, float lnIB, float interburdenFt);

// ln(CMRR - 20) and ln(IB) as the regressions use them; a roof rating of 20 or less or an
// interburden of 0 or less raises AppError 5 naming the input. The runs check this before the
// grid so a run that cannot end in a report does not call the solver.
struct YorbLogTerms {
  float lnC = 0;
  float lnIB = 0;
};
YorbLogTerms YorbLogarithms(float cmrr, float interburdenFt);

// Fills `results` in the order development k = 0, k = 1, second stage k = 0, k = 1, storing each
// pair at once, so a failure part-way leaves the pairs stored before it.
void ComputeYorbResults(const YorbModelInput& in, YorbResultsRec& results);

// Classes of one stage, each tested on its own (GREEN IB > c0, YELLOW c1 < IB <= c0, RED IB <= c1).
struct StageClasses {
  bool Green = false;
  bool Yellow = false;
  bool Red = false;
};
StageClasses ClassifyStage(float interburdenFt, const std::array<float, 2>& critical);

inline constexpr int kYorbWarnings = 16;

// What the report says, decided from the input and the stored results.
struct YorbAssessment {
  StageClasses Dev;
  StageClasses Second;                // raw classes of the second stage
  bool SecondGreenShown = false;      // retreat GREEN: development with the retreat flag 1
  bool SecondYellowRedShown = false;  // retreat YELLOW / RED: development, loading condition 1..3
  // Development analysis only.
  double MinBarrierSF = 10000;  // B
  double SuggestedSF = 1.5;
  bool DevExceeds = false, DevLessThan = false;
  bool RetExceeds = false, RetLessThan = false;
  bool Inadequate = false;  // pillar-size advice
  bool NarrowAlternative = false;
  std::array<bool, kYorbWarnings + 1> Warning{};  // 1..16
};

YorbAssessment AssessYorb(const YorbModelInput& in, const YorbResultsRec& results);

// Suggested development stability factor for depth H, system width W and barrier minimum B (ft).
double SuggestedDevelopmentSF(double depthFt, double systemWidthFt, double minBarrierSF);

}  // namespace tesk
