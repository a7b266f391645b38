#pragma once
#include <cstdint>

namespace tesk {

// Pillar-system data and pillar parameter pages of both analyses. They print the values of the
// last run as scaled by the stability-factor writer's unit step, so they run after it.
void VORNA_WritePillarSystemData(int16_t page);  // stores the extraction ratio in batch slot 15
void VORNA_WritePillarParameters(int16_t page);  // with retreat, the retreat capacity in slot 14
void FENU_WritePillarSystemData(int16_t page);
void FENU_WritePillarParameters(int16_t page);

}  // namespace tesk
