#pragma once
// Resetting the open project to a new, empty project with the defaults of its
// unit system.

#include <cstdint>

#include "project/ProjectState.h"

namespace tesk {

// The settings a new project takes its values from.
struct NewProjectOptions {
  int16_t DefaultUnits = 0;      // unit system of a new project: 0 English, 1 metric
  int16_t ProjectMining = 0;     // project type: 0 development, 1 longwall
  int16_t ProjectPillarRec = 0;  // retreat mining flag
  int16_t ProjectMultiSeam = 0;  // multiple-seam flag
  int16_t OverburdenModel = 0;   // development loading model
  int16_t DefaultCMRR = 35;      // multiple-seam roof rating
  int16_t DefaultCMRRRegion = 0;
  int16_t DefaultCMRROption = 0;
};

// The options from the process-wide settings.
NewProjectOptions NewProjectOptionsFromSettings();

inline constexpr const char* kFileNewHistory =
    "File initialized. Use Edit-Project Parameters to enter data";

// Strength and unit-weight defaults of a new project in `unitSystem` (metric values
// are the English ones converted, not rounded).
double DefaultCoalStrength(int16_t unitSystem);
double DefaultUnitWeight(int16_t unitSystem);

// Resets the saved set, the state flags, the title, the description and report pages
// 1..6; with `resetUnits` `unitSystem` becomes DefaultUnits, with `resetName` the
// file name becomes "Untitled". Strength and unit weight take the defaults of
// `unitSystem` as it is after that. The working set, report page 0, SetAsDefault, both
// RunStatus fields and the longwall CMRR and SuggestedTailgateSF keep their values.
// Logs nothing.
void ResetProject(ProjectState& p, int16_t& unitSystem, const NewProjectOptions& options,
                  bool resetName, bool resetUnits);

// ResetProject of the process-wide Units().UnitSystem, then the history
// line "File initialized. Use Edit-Project Parameters to enter data". The main window updates its
// Input menu (SetEditOptions) itself.
void FileNew(ProjectState& p, const NewProjectOptions& options, bool resetName, bool resetUnits);

}  // namespace tesk
