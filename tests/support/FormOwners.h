#pragma once
// The process-wide owners a parameter form reads and writes, back to their start: where each form
// test's set-up begins. Header only: the user links forms_core and plots_core.
#include "forms/FormsState.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk::test {

inline void ResetFormOwners() {
  Project().reset();
  Units().reset();
  Plan().reset();
  Forms().reset();
  settings() = Settings{};
}

}  // namespace tesk::test
