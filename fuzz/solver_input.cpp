// Solver input (".in2") through the library's entry, in-process: every input ends in one of the
// solver's codes, a success writes only finite numbers, and the call writes nothing but its own
// output files beside the input.
#include <fstream>
#include <iterator>

#include "Harness.h"
#include "solver/SolverEntry.h"
#include "solver/SolverErrorCode.h"

using namespace tesk::solver;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tesk::fuzz::Folder folder;
  const std::string path = folder.Write("model.in2", data, size).string();
  const auto entered = folder.Enter();
  const int code = CallYorbRuv(path.c_str());
  FUZZ_REQUIRE(code == kSolverOk || code == kSolverBadInput || code == kSolverSeam1Codes ||
               code == kSolverSeam2Codes || code == kSolverMaterialLaw ||
               code == kSolverNotConverged || code == kSolverSafetyFactorMaterial ||
               code == kSolverModulusMaterial);
  if (code == kSolverOk) {
    for (const char* name : {"model.dat", "model.yo1", "model.yo2"}) {
      std::ifstream in(folder.path() / name, std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      FUZZ_REQUIRE(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos);
    }
  }
  folder.ExpectOnly({"model.in2", "model.out", "model.err", "model.dat", "model.yo1", "model.yo2"});
  return 0;
}
