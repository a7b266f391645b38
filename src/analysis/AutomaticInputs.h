#pragma once
// The values a parameter form derives itself while its "Set automatically" boxes are ticked: the
// breadth of the pillar system from the depth of cover, and the pressure-arch factor from the
// depth and the entry spacings. The forms show them, opening a project derives them, and a depth
// sweep derives them again at every depth, so that each point is the run the project gives with
// that depth entered. Unit system 0 English (ft), 1 metric (m).
#include <cstdint>
#include <span>

#include "project/Records.h"

namespace tesk {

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

// The record's breadth (when AutoAMZ is set) and arch factor (when AutoArch is set) from its depth
// and the entry spacings of its rows 1 .. NumberEntries - 1, as its form shows them; nothing else
// changes.
void DeriveAutomaticInputs(VornaData& r, int unitSystem);
void DeriveAutomaticInputs(FenuData& r, int unitSystem);

}  // namespace tesk
