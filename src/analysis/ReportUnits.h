#pragma once
// Report load units and stability-factor rounding. The models compute in lb and psf (English)
// or kN and kPa (metric); the reports print English loads in lbs or tons and English stresses
// in psi or psf, as the options say.

#include <cstdint>

#include "analysis/PillarModelWork.h"

namespace tesk {

inline constexpr double kPsfToPsi = 0.006944444444444444;  // 1 / 144
inline constexpr double kLbPerShortTon = 2000;

// Chooses LoadUnitLabel / StressUnitLabel and, in English projects, rescales the loads (tons
// when LoadUnitsOption is 1) and strengths (psi when outputStrUnits is 0) in place. The rescale
// happens at most once per model run: a second call before the next run only sets the labels.
void VORNA_SetLoadUnits(PillarModels& models, int16_t unitSystem, int16_t outputStrUnits);
void FENU_SetLoadUnits(PillarModels& models, int16_t unitSystem, int16_t outputStrUnits);

// A stability factor at the precision the reports print, by RoundTESKSF: 0 two decimals, half
// to even; 1 truncated towards zero after the 32-bit product with 100; anything else unchanged.
// The value is first stored as a 32-bit float (a value beyond that range raises AppError 6).
float RoundSF(double value, int16_t roundMode);
// With the RoundTESKSF setting.
float RoundSF(double value);

}  // namespace tesk
