// Critical-stress file (".yo1") reader.
#include "ResultReader.h"

// Hands the fuzzed bytes to the critical-stress reader, which gets the path but no profile.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tesk::fuzz::ReadResultFile(
      "run.yo1", data, size,
      [](const auto& path, tesk::StressProfile&) { (void)tesk::ReadCriticalStresses(path); });
}
