// Speed of a whole default parametric sweep (6 points of depth of cover, the final solve and its
// report pages): the traditional analysis of each twin, and a development multiple-seam sweep
// (critical interburden) that calls the solver library of this build for every point.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../tests/analysis/ModelCases.h"
#include "../tests/multiseam/RunCases.h"
#include "forms/FenuRuns.h"
#include "forms/VornaRuns.h"
#include "laminated/LaminatedState.h"
#include "results/GraphCalc.h"
#include "results/GraphData.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace {

using namespace tesk;

class SweepHost : public GraphHost {
 public:
  explicit SweepHost(std::function<bool()> solve) : solve_(std::move(solve)) {}
  bool Solve() override { return solve_(); }

 private:
  std::function<bool()> solve_;
};

void Reset() {
  Project().reset();
  Plan().reset();
  Laminated().reset();
  Models() = PillarModels{};
  Units().reset();
  ResetSettings();
  Graph().reset();
}

// The forms' solves, as the results windows' graph requests call them.
bool Solve(bool development) { return development ? VORNA_Solve(nullptr, nullptr) : FENU_Solve(); }

void TraditionalSweep(benchmark::State& state) {
  const bool development = state.range(0) == 1;
  Reset();
  ProjectState& p = Project();
  if (development) {
    p.TeskFormData = {0, 1, 0, 0};
    p.VornaFormData = test::TwoSideGobCase();
  } else {
    p.TeskFormData = {1, 0, 0, 0};
    p.FenuFormData = test::LongwallCase();
  }
  test::LoadWorkingRecords(development);
  SweepHost host([development] { return Solve(development); });
  for (auto _ : state) {
    const bool drawn = development ? VORNA_GraphCalc(0, host) : FENU_GraphCalc(0, host);
    if (!drawn || Graph().GraphNumPoints != 6) state.SkipWithError("sweep failed");
  }
  state.SetLabel(development ? "development" : "longwall");
  Reset();
}
BENCHMARK(TraditionalSweep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void MultiSeamSweep(benchmark::State& state) {
  Reset();
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "tesk-bench-graphs";
  std::filesystem::create_directories(work);
  settings().iOptDir = 3;
  Folders().SharedTempPath = work.string() + "/";
  ProjectState& p = Project();
  p.CurrentFileName = (work / "devgraph.TKR").string();
  test::DevelopmentMultiSeam(p);
  test::LoadWorkingRecords(true);
  SweepHost host([] { return VORNA_Solve(nullptr, nullptr); });
  for (auto _ : state) {
    if (!VORNA_GraphCalc(5, host) || Graph().GraphNumPoints != 6)
      state.SkipWithError("sweep failed");
  }
  Reset();
  std::filesystem::remove_all(work);
}
BENCHMARK(MultiSeamSweep)->Unit(benchmark::kMillisecond);

}  // namespace
