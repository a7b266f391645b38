#pragma once
// Derived values the parameter forms show beside the inputs: the automatic breadth of the pillar
// system, the automatic pressure-arch factor and the average extraction ratio. Plain C++ over the
// values read from the boxes (the caller reads each box by ParseLeadingNumber, an empty box is 0)
// and the unit system of the project, 0 English (ft) or 1 metric (m). The development and the
// longwall form share them; only the number of pillar rows differs (9 and 5 at most).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tesk {

inline constexpr double kFeetPerMetre = 3.280839895013123;
inline constexpr double kDegreesToRadians = 0.017453292519943278;

// Breadth of the pillar system from the depth of cover H (project units): 5 sqrt(H) in feet,
// expressed back in metres for a metric project (H converted to feet as a 32-bit float), rounded
// half to even. A negative depth gives 0. A depth whose breadth passes 32 bits raises AppError 6.
std::int32_t Calc_AMZ(double depth, int unitSystem);

// Automatic pressure-arch factor: W = sum of the entry centre distances (32-bit sum), H = depth
// (32-bit). 1 - 0.28 ln(H / W) when H > 25 ft, else 0; 1 when W > H - 80 (project unit: 80 ft or
// 80 m); at least 0.28; rounded to 2 decimals. W = 0 gives 1, and so does W < 0 (the logarithm is
// undefined there; validation refuses such spacings before any run). Values beyond the 32-bit
// range raise AppError 6, so no NaN ever reaches a box.
float Calc_Arch(std::span<const double> entryCenters, double depth, int unitSystem);

// Suggested tailgate stability factor of the longwall form for a roof rating (CMRR):
// 2 - 0.016 x CMRR in 64 bits, kept as a 32-bit value (45 gives 1.28, 100 gives 0.4, 0 gives 2).
float SuggestedTailgateSF(double cmrr);

// Inputs of the average extraction ratio; rows 1..n of the per-row spans are the pillar rows.
struct ExtRatioInput {
  double Breadth = 0;      // txtBreadthAMZ
  double EntryWidth = 0;   // txtEntryWidth
  double XcutSpacing = 0;  // txtXcutSpacing, used for every row without advanced geometry
  double XcutAngle = 0;    // txtXcutAngle, degrees
  bool Advanced = false;   // "Advanced geometry" checked: the per-row values below apply
  std::span<const double> EntryCenters;    // C(i), one per row
  std::span<const double> AdvXcutSpacing;  // S(i) when advanced
  std::span<const double> AdvXcutAngles;   // degrees, when advanced
};

struct ExtRatioResult {
  float TotalWidth = 0;          // sum of the entry centre distances (panel width, for the plan)
  std::optional<float> Percent;  // none when the panel area is 0 or a row's angle or spacing is 0
  // The text of `Text10`: the percentage formatted "##0.0", or "".
  std::string text() const;
};

// Average extraction ratio within the breadth (all intermediate values 32-bit): panel area
// A = TotalWidth x B less the coal area sum B x P(i) / S(i) of the parallelogram pillars
// P(i) = (C(i) - We) / s x (S(i) - We / s) x s, s = sin(angle), over A.
ExtRatioResult Calc_Ext_Ratio(const ExtRatioInput& in);

}  // namespace tesk
