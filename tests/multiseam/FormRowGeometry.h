#pragma once
// The per-row crosscut spacings and angles a parameter form copies for a run: each row's advanced
// values when the advanced geometry is on, else the common spacing and angle.

#include "plots/PlanCoords.h"
#include "project/ProjectState.h"

namespace tesk::test {

inline void FillRowGeometryFromInputs(const ProjectState& p, bool development) {
  const auto fillRows = [](RowGeomRec& g, const auto& r) {
    for (int i = 1; i <= r.NumberEntries - 1; ++i) {
      g.RowXcutSpacing(i) = static_cast<float>(r.AdvancedGeometry != 0 ? r.AdvXcutSpacing(i) : r.XcutSpacing);
      g.RowXcutAngle(i) = static_cast<float>(r.AdvancedGeometry != 0 ? r.AdvXcutAngles(i) : r.XcutAngle);
    }
  };
  if (development)
    fillRows(Plan().VornaRowGeom, p.VornaInput);
  else
    fillRows(Plan().FenuRowGeom, p.FenuInput);
}

}  // namespace tesk::test
