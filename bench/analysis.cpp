// Speed of one whole traditional analysis: development with retreat (two side gobs, barriers,
// remnants, rows left) and a five-stage longwall analysis, from the working records.

#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/analysis/ModelCases.h"
#include "analysis/TraditionalAnalysis.h"

namespace {

void DevelopmentRetreatAnalysis(benchmark::State& state) {
  auto models = std::make_unique<tesk::PillarModels>();
  const tesk::VornaData input = tesk::test::TwoSideGobCase();
  for (auto _ : state) {
    const tesk::AnalysisRun run = tesk::RunVornaAnalysis(*models, input, tesk::test::EnglishTons(),
                                                         tesk::SeamPass::SingleSeam, nullptr);
    if (!run.ok()) state.SkipWithError("analysis failed");
    benchmark::DoNotOptimize(models->results.StageSF(2));
  }
}
BENCHMARK(DevelopmentRetreatAnalysis);

void LongwallAnalysis(benchmark::State& state) {
  auto models = std::make_unique<tesk::PillarModels>();
  const tesk::FenuData input = tesk::test::LongwallCase();
  for (auto _ : state) {
    const tesk::AnalysisRun run = tesk::RunFenuAnalysis(*models, input, tesk::test::EnglishTons(),
                                                        tesk::SeamPass::SingleSeam, nullptr);
    if (!run.ok()) state.SkipWithError("analysis failed");
    benchmark::DoNotOptimize(models->results.FenuStageSF(4));
  }
}
BENCHMARK(LongwallAnalysis);

}  // namespace
