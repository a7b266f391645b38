#pragma once
// Derived values the parameter forms show beside the inputs: the automatic breadth of the pillar
// system and the automatic pressure-arch factor (analysis/AutomaticInputs.h, which sweeps use
// too), the suggested tailgate stability factor and the average extraction ratio. Plain C++ over
// the values read from the boxes (the caller reads each box by ParseLeadingNumber, an empty box is
// 0) and the unit system of the project, 0 English (ft) or 1 metric (m). The development and the
// longwall form share them; only the number of pillar rows differs (9 and 5 at most).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "analysis/AutomaticInputs.h"

namespace tesk {

inline constexpr double kDegreesToRadians = 0.017453292519943278;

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
