#pragma once
#include <cstdint>

namespace tesk {

// Stability-factor page of a development / retreat run: stage SFs, barrier SFs, case-history
// warnings and database-default notes; stores batch slots 12 and 13, logs one history line and
// ends by choosing the report units (VORNA_SetLoadUnits). Must precede the other page writers.
void VORNA_WriteStabilityFactors(int16_t page);

// The longwall twin; also sets ReportGobLayout and ends with FENU_SetLoadUnits.
void FENU_WriteStabilityFactors(int16_t page);

}  // namespace tesk
