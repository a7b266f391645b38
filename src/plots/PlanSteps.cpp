/*
 * Feeds the plan preparation and drawing from the process-wide project, settings, plot selection
 * and model results. Row geometry is kept per analysis, but both analyses write their coordinates
 * into the one Plan().Coords. A plan must therefore be prepared for the same analysis before it is
 * drawn, with no preparation of the other in between.
 */
#include "plots/PlanSteps.h"

#include "plots/PlanGeometry.h"
#include "analysis/PillarModelWork.h"
#include "plots/PlanRegions.h"
#include "plots/PlotSelection.h"
#include "project/ProjectState.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {

namespace {

PlanInput Vorna() { return PlanInputOf(Project().VornaInput, PlanOptionsFromSettings()); }
PlanInput Fenu() { return PlanInputOf(Project().FenuInput, PlanOptionsFromSettings()); }

PlanInput InputOf(PlanAnalysis a) { return a == PlanAnalysis::Fenu ? Fenu() : Vorna(); }
// Returns a reference so that what the preparation writes into the row geometry is still there
// when DrawPreparedPlan reads it.
RowGeomRec& GeomOf(PlanAnalysis a) {
  return a == PlanAnalysis::Fenu ? Plan().FenuRowGeom : Plan().VornaRowGeom;
}

}  // namespace

PlanOptions PlanOptionsFromSettings() {
  const Settings& s = settings();
  PlanOptions o;
  o.PlotGobExtLoose = s.PlotGobExtLoose;
  o.PlotXcutDims = s.PlotXcutDims;
  o.PlotSingleXcutDims = s.PlotSingleXcutDims;
  o.PlotGobDims = s.PlotGobDims;
  o.PlotGobLengthShort = s.PlotGobLengthShort;
  o.PlotBeltLWEntryOne = s.PlotBeltLWEntryOne;
  return o;
}

// Overwrites the coordinates of whichever plan was prepared before, even when it returns false.
bool PreparePlanOf(PlanAnalysis analysis, bool withDimensions) {
  return PreparePlan(InputOf(analysis), GeomOf(analysis), Plan().Coords, withDimensions);
}

PlanDrawValues PlanDrawValuesNow(PlanAnalysis analysis) {
  const Settings& s = settings();
  const int16_t units = Units().UnitSystem;
  PlanDrawValues v;
  v.Detail = PlotSelection().PlotFromInputForm != 0 || s.ViewChildWindow == 1;
  v.PlotType = PlotSelection().PlotType;
  v.PlotEntryDims = s.PlotEntryDims;
  v.ActiveGobExtent = analysis == PlanAnalysis::Fenu ? Project().FenuInput.ActiveGob.Extent
                                                     : Project().VornaInput.ActiveGob.Extent;
  v.LengthLabel = UnitLabels(units, 0);
  v.StressLabel = PlanStressLabel(units, s.OutputStrUnits);
  v.CapacityLabel = PlanCapacityLabel(units, s.OutputStrGradUnits);
  // Both models leave their row results in the shared block, already in report units.
  v.RowStrength = Models().shared.PillarStrength;
  v.RowCapacity = Models().shared.PillarCapacity;
  return v;
}

// Builds the input afresh from the record and settings but does not recompute coordinates, so a
// change to either since the preparation calls for preparing again.
PlanPicture DrawPreparedPlan(PlanAnalysis analysis, PlanWindowKind kind) {
  const PlanInput in = InputOf(analysis);
  const PlanDrawValues values = PlanDrawValuesNow(analysis);
  return DrawPlan(PlanDrawing{in, GeomOf(analysis), Plan().Coords, values}, kind);
}

}  // namespace tesk
