#pragma once
// The open project a user has when a reader runs, the comparison that shows a refused file left
// it exactly as it was, and the read-back of an accepted one.
#include "Harness.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/StartupDefaults.h"
#include "services/UnitLabels.h"

namespace tesk::fuzz {

inline bool SameRecords(const ProjectState& a, const ProjectState& b) {
  return a.TeskFormData == b.TeskFormData && a.VornaFormData == b.VornaFormData &&
         a.FenuFormData == b.FenuFormData && a.YorbFormData == b.YorbFormData &&
         a.FenuYorbFormData == b.FenuYorbFormData && a.TeskInput == b.TeskInput &&
         a.VornaInput == b.VornaInput && a.FenuInput == b.FenuInput && a.YorbInput == b.YorbInput &&
         a.FenuYorbInput == b.FenuYorbInput;
}

inline bool SameProject(const ProjectState& a, const ProjectState& b) {
  return SameRecords(a, b) && a.CurrentFileName == b.CurrentFileName &&
         a.ProjTitle == b.ProjTitle && a.ProjDescription == b.ProjDescription &&
         a.ProjectSaved == b.ProjectSaved && a.ProjectEmpty == b.ProjectEmpty &&
         a.UnitsLocked == b.UnitsLocked && a.ProjFileFormat == b.ProjFileFormat &&
         a.OutBuf == b.OutBuf;
}

// A metric project with unsaved edits.
inline ProjectState OpenProject() {
  ProjectState p;
  NewProjectOptions metric;
  metric.DefaultUnits = 1;
  FileNew(p, metric, false, true);
  p.CurrentFileName = "before.TKR";
  p.ProjTitle = "Before";
  p.VornaFormData.EntryWidth = 5.5;
  p.ProjectSaved = false;
  p.ProjectEmpty = false;
  return p;
}

// An accepted file `p`, saved as the program saves it, reads back over the project that was open
// (`before`) in the units it was read in and with the same layout.
inline void RequireSavedTextReadsBack(const ProjectState& p, const ProjectState& before) {
  ProjectState again = before;
  int16_t units = 0;
  ResetProject(again, units, NewProjectOptions{}, false, true);
  ReadProjectText(ProjectFileText(p, Units().UnitSystem, RecordSet::Saved, kProjectFileTag,
                                  RewrapDescription(p.ProjDescription)),
                  again, units);
  FUZZ_REQUIRE(units == Units().UnitSystem);
  FUZZ_REQUIRE(again.VornaFormData.NumberEntries == p.VornaFormData.NumberEntries);
  FUZZ_REQUIRE(again.FenuFormData.NumberEntries == p.FenuFormData.NumberEntries);
}

}  // namespace tesk::fuzz
