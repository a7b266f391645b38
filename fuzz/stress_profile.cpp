// Stress-profile file (".yo2") reader.
#include "ResultReader.h"

// Reads the bytes as a 40-element stress profile over tables filled by a 3-element read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tesk::fuzz::ReadResultFile(
      "run.yo2", data, size, [](const auto& path, tesk::StressProfile& p) {
        tesk::ReadSolverStressProfile(path, tesk::fuzz::ResultGrid(), p);
      });
}
