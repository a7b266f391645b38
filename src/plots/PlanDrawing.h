#pragma once
// The four drawing operations of a prepared plan (one pillar, one pillar of a row left beside a
// barrier, the gob and barrier regions, the active-gob dimension), for both analyses, and the
// sequences of the plan windows. They append to a display list and read only what they are
// given, so they show no messages and raise nothing themselves.

#include <string>

#include "plots/PlanCoords.h"
#include "plots/PlanInput.h"
#include "plots/PlanPicture.h"

namespace tesk {

// What the drawing reads besides the plan geometry.
struct PlanDrawValues {
  // Dimension lines, pillar labels and the legend are drawn only with Detail set (a results
  // window opened the plan, or plans of the input forms go to the plan window).
  bool Detail = true;
  int16_t PlotType = 1;       // 1 dimensions, 2 unit strength, 3 capacity
  int16_t PlotEntryDims = 1;  // 1 entry-spacing dimensions
  double ActiveGobExtent = 0;
  // Unit labels of the legend (" (ft)", " (psi)", " (tons)", ...).
  std::string LengthLabel, StressLabel, CapacityLabel;
  // The last run's unit pillar strength and pillar capacity per row, in report units.
  IndexedArray<double, 1, 9> RowStrength;
  IndexedArray<double, 1, 9> RowCapacity;
};

struct PlanDrawing {
  const PlanInput& In;
  const RowGeomRec& Geom;
  const PlanCoords& Coords;
  const PlanDrawValues& Values;
};

// Which sequence of operations a window runs.
enum class PlanWindowKind {
  Zoomable,    // "View Plan" of the input forms
  FixedScale,  // "View Plots" of the results windows
  Preview,     // the input forms' own picture box
};

void DrawPillar(PlanPicture& picture, const PlanDrawing& d, int row, int column);
void DrawBarrierPillar(PlanPicture& picture, const PlanDrawing& d, int barrierRow, int column);
void DrawGobRegions(PlanPicture& picture, const PlanDrawing& d);
void DrawActiveGobDim(PlanPicture& picture, const PlanDrawing& d);

// The whole plan in the order the window kind draws it.
PlanPicture DrawPlan(const PlanDrawing& d, PlanWindowKind kind);

// The legend line of a plot type, "" for a type that has none.
std::string PlanLegend(const PlanDrawing& d);

// Legend unit labels: stress " (psi)"/" (psf)" by OutputStrUnits, capacity " (lbs)"/" (tons)"
// by OutputStrGradUnits in English projects, " (kPa)"/" (kN)" in metric ones; "" for other values.
std::string PlanStressLabel(int unitSystem, int outputStrUnits);
std::string PlanCapacityLabel(int unitSystem, int outputStrGradUnits);

}  // namespace tesk
