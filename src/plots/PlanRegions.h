#pragma once
// Plan preparation, later steps: gob and barrier regions with their slab cuts, room and positions
// of the dimension lines, and the centring of the plan in its square drawing area. They run after
// PreparePillarPlot in the order CalcGobAndBarrierCoords, CalcDimCoords (plan windows only),
// AdjustPlot, each relying on what the earlier ones left in the store.

#include "plots/PlanCoords.h"
#include "plots/PlanInput.h"

namespace tesk {

// Add d to every x (or y) coordinate of the plan.
void ShiftPlotX(const PlanInput& in, PlanCoords& plan, float d);
void ShiftPlotY(const PlanInput& in, PlanCoords& plan, float d);

void CalcGobAndBarrierCoords(const PlanInput& in, const RowGeomRec& geom, PlanCoords& plan);
void CalcDimCoords(const PlanInput& in, const RowGeomRec& geom, PlanCoords& plan);
// Raises AppError when the extents are 0 (nothing to centre).
void AdjustPlot(const PlanInput& in, PlanCoords& plan);

// The whole preparation: the plan windows with dimension lines, the form previews without.
// false when an extent is 0 before the centring, which then does not run (the caller reports
// "Invalid Pillar Dimensions" and draws nothing). Arithmetic faults still raise AppError.
bool PreparePlan(const PlanInput& in, RowGeomRec& geom, PlanCoords& plan, bool withDimensions);

}  // namespace tesk
