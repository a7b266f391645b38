// The laminated library's input line through its whole call, in-process: every input ends in
// success with a result file and no log, or in failure with a one-line log, and nothing else is
// written beside the input.
#include <fstream>
#include <string>

#include "Harness.h"
#include "solver/vorq/VorqCall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tesk::fuzz::Folder folder;
  const std::string path = folder.Write("model.VORQ", data, size).string();
  const auto entered = folder.Enter();
  std::filesystem::remove("model_VORQ.CSV");
  const int code = tesk::vorq::RunVorqFile(path.c_str());
  FUZZ_REQUIRE(code == 0 || code == 1);
  FUZZ_REQUIRE(std::filesystem::exists("model_VORQ.CSV") == (code == 1));
  FUZZ_REQUIRE(std::filesystem::exists("model_VORQ.log") == (code == 0));
  if (code == 0) {
    std::ifstream log("model_VORQ.log", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    FUZZ_REQUIRE(!text.empty() && text.find('\n') == text.size() - 1);
  }
  folder.ExpectOnly({"model.VORQ", "model_VORQ.CSV", "model_VORQ.log"});
  return 0;
}
