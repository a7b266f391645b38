#pragma once
// The plan preparation steps over the process-wide values: the working record of the analysis
// (VornaInput / FenuInput), its row geometry and the plan store Plan(), and the plan-drawing
// settings. Run in the order PreparePillarPlot, CalcGobAndBarrierCoords, CalcDimCoords (plan
// windows only), AdjustPlot; a caller treats a zero extent afterwards as invalid input.

#include "plots/PlanDrawing.h"
#include "plots/PlanInput.h"

namespace tesk {

PlanOptions PlanOptionsFromSettings();

void VORNA_PreparePillarPlot();
void VORNA_CalcGobAndBarrierCoords();
void CalcDimCoords();
void VORNA_AdjustPlot();

// The whole preparation of an analysis's plan from its working record into Plan(): the plan
// windows with dimension positions, the form previews without. false when an extent is 0 (the
// caller shows "Invalid Pillar Dimensions" and draws nothing). Arithmetic faults raise AppError.
bool PreparePlanOf(PlanAnalysis analysis, bool withDimensions);

// What the drawing reads of the settings, the plot selection, the unit system, the working
// record and the last run's row results.
PlanDrawValues PlanDrawValuesNow(PlanAnalysis analysis);

// The display list of the plan last prepared, for the window kind.
PlanPicture DrawPreparedPlan(PlanAnalysis analysis, PlanWindowKind kind);

}  // namespace tesk
