#pragma once
// The open project a user has when a reader runs, and the comparison that shows a refused file
// left it exactly as it was.
#include "project/FileNew.h"
#include "project/ProjectState.h"

namespace tesk::fuzz {

inline bool SameRecords(const ProjectState& a, const ProjectState& b) {
  return a.TeskFormData == b.TeskFormData && a.VornaFormData == b.VornaFormData &&
         a.FenuFormData == b.FenuFormData && a.YorbFormData == b.YorbFormData &&
         a.FenuYorbFormData == b.FenuYorbFormData && a.TeskInput == b.TeskInput &&
         a.VornaInput == b.VornaInput && a.FenuInput == b.FenuInput && a.YorbInput == b.YorbInput &&
         a.FenuYorbInput == b.FenuYorbInput;
}

inline bool SameProject(const ProjectState& a, const ProjectState& b) {
  return SameRecords(a, b) && a.CurrentFileName == b.CurrentFileName && a.ProjTitle == b.ProjTitle &&
         a.ProjDescription == b.ProjDescription && a.ProjectSaved == b.ProjectSaved &&
         a.ProjectEmpty == b.ProjectEmpty && a.UnitsLocked == b.UnitsLocked &&
         a.ProjFileFormat == b.ProjFileFormat && a.OutBuf == b.OutBuf;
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

}  // namespace tesk::fuzz
