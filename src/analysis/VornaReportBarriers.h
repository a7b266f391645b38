#pragma once
#include <cstdint>

namespace tesk {

// Pages of a retreat run beside side gobs: the barrier pillars (width, strength, capacity and the
// loads per stage) and the remnant barriers with the pillars left in the side gobs.
void VORNA_WriteBarrierPillars(int16_t page);
void VORNA_WriteRemnantPillars(int16_t page);

}  // namespace tesk
