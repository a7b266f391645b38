// Project-file reader: a refused file leaves the open project as it was; an accepted one is
// written again as the program saves it, and that text reads back.
#include "Harness.h"
#include "OpenProject.h"
#include "project/ProjectFile.h"
#include "services/UnitLabels.h"

using namespace tesk;
using tesk::fuzz::OpenProject;
using tesk::fuzz::SameProject;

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
    fuzz::RequireSavedTextReadsBack(p, before);
  }
  folder.ExpectOnly({"input.TKR"});
  return 0;
}
