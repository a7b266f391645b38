// Import of the single-method files: the first byte picks the format, the rest is the file. A
// refused file leaves the open project as it was; an accepted one is saved as a project file and
// that text reads back with the same layout.
#include "Harness.h"
#include "OpenProject.h"
#include "project/Imports.h"
#include "services/UnitLabels.h"

using namespace tesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Folder folder;
  static const ProjectState before = fuzz::OpenProject();
  if (size == 0) return 0;
  const auto format = static_cast<ImportFormat>(data[0] % 3);
  const std::string name = std::string("input.") + ImportInfo(format).extension;
  const std::filesystem::path file = folder.Write(name, data + 1, size - 1);

  ProjectState p = before;
  Units().UnitSystem = 1;
  const auto entered = folder.Enter();
  if (!ImportProjectFile(p, format, file, NewProjectOptions{})) {
    FUZZ_REQUIRE(fuzz::SameProject(p, before));
    FUZZ_REQUIRE(Units().UnitSystem == 1);
  } else {
    FUZZ_REQUIRE(Units().UnitSystem == 0 || Units().UnitSystem == 1);
    fuzz::RequireSavedTextReadsBack(p, before);
  }
  folder.ExpectOnly({"input.VOR", "input.FEN", "input.YOR"});
  return 0;
}
