// Results file (".dat") reader.
#include "ResultReader.h"

// Runs the seam-results reader for the 40-element grid on a profile that already holds values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tesk::fuzz::ReadResultFile(
      "run.dat", data, size, [](const auto& path, tesk::StressProfile& p) {
        tesk::ReadSolverSeamResults(path, tesk::fuzz::ResultGrid(), p);
      });
}
