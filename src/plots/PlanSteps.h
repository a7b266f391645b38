#pragma once
// The plan preparation steps over the process-wide values: the working record of the analysis
// (VornaInput / FenuInput), its row geometry and the plan store Plan(), and the plan-drawing
// settings. Run in the order PreparePillarPlot, CalcGobAndBarrierCoords, CalcDimCoords (plan
// windows only), AdjustPlot; a caller treats a zero extent afterwards as invalid input.

#include "plots/PlanInput.h"

namespace tesk {

PlanOptions PlanOptionsFromSettings();

void VORNA_PreparePillarPlot();
void VORNA_CalcGobAndBarrierCoords();
void CalcDimCoords();
void VORNA_AdjustPlot();

void FENU_PreparePillarPlot();
void FENU_CalcGobAndBarrierCoords();
void FENU_CalcDimCoords();
void FENU_AdjustPlot();

}  // namespace tesk
