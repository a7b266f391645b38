#pragma once
// The plan preparation over the process-wide values: the working record of the analysis
// (VornaInput / FenuInput), its row geometry and the plan store Plan(), and the plan-drawing
// settings.

#include "plots/PlanDrawing.h"
#include "plots/PlanInput.h"

namespace tesk {

PlanOptions PlanOptionsFromSettings();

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
