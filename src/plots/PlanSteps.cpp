#include "plots/PlanSteps.h"

#include "plots/PlanGeometry.h"
#include "plots/PlanRegions.h"
#include "project/ProjectState.h"
#include "services/Settings.h"

namespace tesk {

namespace {

PlanInput Vorna() { return PlanInputOf(Project().VornaInput, PlanOptionsFromSettings()); }
PlanInput Fenu() { return PlanInputOf(Project().FenuInput, PlanOptionsFromSettings()); }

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

void VORNA_PreparePillarPlot() { PreparePillarPlot(Vorna(), Plan().VornaRowGeom, Plan().Coords); }
void VORNA_CalcGobAndBarrierCoords() {
  CalcGobAndBarrierCoords(Vorna(), Plan().VornaRowGeom, Plan().Coords);
}
void CalcDimCoords() { CalcDimCoords(Vorna(), Plan().VornaRowGeom, Plan().Coords); }
void VORNA_AdjustPlot() { AdjustPlot(Vorna(), Plan().Coords); }

void FENU_PreparePillarPlot() { PreparePillarPlot(Fenu(), Plan().FenuRowGeom, Plan().Coords); }
void FENU_CalcGobAndBarrierCoords() {
  CalcGobAndBarrierCoords(Fenu(), Plan().FenuRowGeom, Plan().Coords);
}
void FENU_CalcDimCoords() { CalcDimCoords(Fenu(), Plan().FenuRowGeom, Plan().Coords); }
void FENU_AdjustPlot() { AdjustPlot(Fenu(), Plan().Coords); }

}  // namespace tesk
