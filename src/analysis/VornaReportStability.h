#pragma once
#include <cstdint>

namespace tesk {

struct FenuData;

// Stability-factor page of a development / retreat run: stage SFs, barrier SFs, case-history
// warnings and database-default notes; stores batch slots 12 and 13, logs one history line and
// ends by choosing the report units (VORNA_SetLoadUnits). Must precede the other page writers.
void VORNA_WriteStabilityFactors(int16_t page);

// The longwall twin; also sets ReportGobLayout and ends with FENU_SetLoadUnits.
void FENU_WriteStabilityFactors(int16_t page);

// The last of the longwall stages (1 development, 2 headgate, 3 bleeder, 4 tailgate, 5 isolated)
// a report shows: development alone in a multiple-seam run (the only stage it computes), with no
// panel or a development-only loading; up to the bleeder with the first panel alone; all five
// with a second panel. Both the stability factors and the design loadings show these, so no page
// offers a load for a stage the layout does not have.
int FenuLastStageShown(const FenuData& fi);

}  // namespace tesk
