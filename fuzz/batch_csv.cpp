// The CSV batch reader through the whole batch road, with the project commands done in-process and
// no analysis: whatever the bytes, every case project lands as a ".tes" file inside the case
// folder, the results file is the only other file written, and the counts add up.
#include <string>

#include "Harness.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "tools/BatchCsv.h"

using namespace tesk;
namespace fs = std::filesystem;

namespace {

struct Host : BatchCsvHost {
  void FileNew() override { tesk::FileNew(Project(), NewProjectOptions{}, true, false); }
  bool FileMenuSave() override { return FileSave(Project()); }
  bool RunCase() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Folder folder;
  const fs::path input = folder.Write("cases.csv", data, size);
  const fs::path cases = folder.path() / "TESK";
  std::error_code ec;
  fs::remove_all(cases, ec);
  const auto entered = folder.Enter();

  Host host;
  const BatchCsvOutcome outcome = RunBatchCsv(input, folder.path(), host);
  FUZZ_REQUIRE(outcome.ran);
  FUZZ_REQUIRE(outcome.done == 0 && outcome.cases <= static_cast<int>(outcome.problems.size()));
  for (const fs::directory_entry& entry : fs::directory_iterator(cases)) {
    FUZZ_REQUIRE(entry.is_regular_file() && !entry.is_symlink());
    FUZZ_REQUIRE(entry.path().extension() == ".tes");
  }
  folder.ExpectOnly({"cases.csv", "Results-cases.csv", "TESK"});
  return 0;
}
