// Whole solver calls (read input, solve both seams with interaction, write all five files) on
// grids laid out as the program lays them out: a gob beside solid coal under or over a seam
// of pillars and entries.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "solver/SolverCases.h"
#include "solver/SolverEntry.h"

namespace {

tesk::test::GobBesideSolidCase CaseOfSize(int elements) {
  tesk::test::GobBesideSolidCase c;
  switch (elements) {
    case 300:  // 600 ft grid of 2 ft elements: 200 ft sides, 200 ft gob
      c.sideElements = 100;
      c.gobElements = 100;
      break;
    case 1000:  // 1996 ft grid of 2 ft elements: interburden 100 ft, 1196 ft gob
      c.interburden = 100;
      c.sideElements = 200;
      c.gobElements = 598;
      break;
    default:  // 3000 ft grid of 1 ft elements: interburden 500 ft, 1000 ft gob
      c.elementWidth = 1;
      c.interburden = 500;
      c.sideElements = 1000;
      c.gobElements = 1000;
      c.entryElements = 20;
      c.pillarElements = 60;
      break;
  }
  return c;
}

void BM_SolverCall(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  std::string dir = (std::filesystem::temp_directory_path() / "tesk-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string input = dir + "/case.in2";
  const tesk::SolverInputFile file = CaseOfSize(elements).Build();
  if (!file.Write(input)) {
    state.SkipWithError("input not written");
    return;
  }
  for (auto _ : state) {
    const int code = tesk::solver::CallYorbRuv(input.c_str());
    if (code != 0) {
      state.SkipWithError("solver failed");
      break;
    }
  }
  state.counters["elements"] = file.elementCount;
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_SolverCall)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
