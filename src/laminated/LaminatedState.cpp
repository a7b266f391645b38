#include "laminated/LaminatedState.h"

#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "services/Settings.h"

namespace tesk {

LaminatedState& Laminated() {
  static LaminatedState state;
  return state;
}

bool CreateMultiSeamGrid(RowSpacingTable& modelRowSpacing) {
  const ProjectState& p = Project();
  const GridInput in = p.TeskInput.Method == 0
                           ? GridInputOf(p.VornaInput, p.YorbInput, Plan().VornaRowGeom)
                           : GridInputOf(p.FenuInput, p.FenuYorbInput, Plan().FenuRowGeom);
  LaminatedState& l = Laminated();
  return CreateMultiSeamGrid(in, settings().CellSizeEnglish, l.Grid, l.Codes, modelRowSpacing);
}

}  // namespace tesk
