// One whole call of the laminated development library (read the line, solve the development,
// retreat and slab-cut rows, write the result file) for ten entries between two side gobs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "solver/vorq/VorqCall.h"

namespace {

// Ten entries 80 ft apart, 20 ft wide; 1100 ft cover; two 400 ft side gobs behind 100 ft barriers
// with 10 ft slab cuts; a 600 ft active gob.
constexpr const char* kTenEntries =
    "0,0,6,1100,20,90,90,10,80,80,80,80,80,80,80,80,80,4,600,400,400,100,100,10,10, 0,0,0, 0,0,0, "
    "0,0,0, "
    "0,1,0,0,900,162,165.8,21,21,21,0,0,0,0,0,0,0,0\r\n";

// The same case with the first side gob 54,300 ft wide (a typing slip the form accepts).
constexpr const char* kWideSideGob =
    "0,0,6,1100,20,90,90,10,80,80,80,80,80,80,80,80,80,4,600,54300,400,100,100,10,10, 0,0,0, "
    "0,0,0, 0,0,0, "
    "0,1,0,0,900,162,165.8,21,21,21,0,0,0,0,0,0,0,0\r\n";

void LibraryCall(benchmark::State& state, const char* line) {
  std::string folder = (std::filesystem::temp_directory_path() / "tesk-vorq-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string input = folder + "/bench.VORQ";
  std::ofstream(input, std::ios::binary) << line;
  for (auto _ : state) {
    if (tesk::vorq::RunVorqFile(input.c_str()) != 1) {
      state.SkipWithError("the library refused the case");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
void BM_LaminatedLibraryCall(benchmark::State& state) { LibraryCall(state, kTenEntries); }
BENCHMARK(BM_LaminatedLibraryCall)->Unit(benchmark::kMillisecond);

void BM_LaminatedLibraryCallWideSideGob(benchmark::State& state) {
  LibraryCall(state, kWideSideGob);
}
BENCHMARK(BM_LaminatedLibraryCallWideSideGob)->Unit(benchmark::kMillisecond);

}  // namespace
