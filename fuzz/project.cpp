// Project-file reader: a refused file leaves the open project as it was; an accepted one is
// written again as the program saves it, and that text reads back.
#include "Harness.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "services/StartupDefaults.h"
#include "services/UnitLabels.h"

using namespace tesk;

namespace {

bool SameRecords(const ProjectState& a, const ProjectState& b) {
  return a.TeskFormData == b.TeskFormData && a.VornaFormData == b.VornaFormData &&
         a.FenuFormData == b.FenuFormData && a.YorbFormData == b.YorbFormData &&
         a.FenuYorbFormData == b.FenuYorbFormData && a.TeskInput == b.TeskInput &&
         a.VornaInput == b.VornaInput && a.FenuInput == b.FenuInput && a.YorbInput == b.YorbInput &&
         a.FenuYorbInput == b.FenuYorbInput;
}

bool SameProject(const ProjectState& a, const ProjectState& b) {
  return SameRecords(a, b) && a.CurrentFileName == b.CurrentFileName && a.ProjTitle == b.ProjTitle &&
         a.ProjDescription == b.ProjDescription && a.ProjectSaved == b.ProjectSaved &&
         a.ProjectEmpty == b.ProjectEmpty && a.UnitsLocked == b.UnitsLocked &&
         a.ProjFileFormat == b.ProjFileFormat && a.OutBuf == b.OutBuf;
}

// The project a user has open, with unsaved edits, when the file is opened.
ProjectState OpenProject() {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Folder folder;
  static const ProjectState before = OpenProject();
  const std::filesystem::path file = folder.Write("input.TKR", data, size);

  ProjectState p = before;
  Units().UnitSystem = 1;
  const auto entered = folder.Enter();
  if (!FileOpen(p, file, NewProjectOptions{})) {
    FUZZ_REQUIRE(SameProject(p, before));
    FUZZ_REQUIRE(Units().UnitSystem == 1);
  } else {
    ProjectState again = before;
    int16_t units = 0;
    ResetProject(again, units, NewProjectOptions{}, false, true);
    const std::string description = RewrapDescription(p.ProjDescription);
    ReadProjectText(ProjectFileText(p, Units().UnitSystem, RecordSet::Saved, kProjectFileTag, description),
                    again, units);
    FUZZ_REQUIRE(units == Units().UnitSystem);
    FUZZ_REQUIRE(again.VornaFormData.NumberEntries == p.VornaFormData.NumberEntries);
    FUZZ_REQUIRE(again.FenuFormData.NumberEntries == p.FenuFormData.NumberEntries);
  }
  folder.ExpectOnly({"input.TKR"});
  return 0;
}
