// Report pages and project files format every number through the number-text module.
#include "services/NumberText.h"
#include "services/TextFormat.h"

#include <benchmark/benchmark.h>

using namespace tesk;

static void BM_DecimalPointText(benchmark::State& state) {
  double v = 6.2052831780978;
  // The value grows by 0.001 a pass, so the conversion meets new digits each time rather than one
  // repeated input.
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecimalPointText(v));
    v += 0.001;
  }
}
BENCHMARK(BM_DecimalPointText);

static void BM_FormatPattern(benchmark::State& state) {
  // The pattern keeps two decimals and the step is 0.01, so the formatted text moves on with the
  // passes.
  double v = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format(v, "##0.00"));
    v += 0.01;
  }
}
BENCHMARK(BM_FormatPattern);

static void BM_ParseLeadingNumber(benchmark::State& state) {
  // One text exercises a leading space, a fraction, a signed exponent and a trailing space.
  for (auto _ : state) benchmark::DoNotOptimize(ParseLeadingNumber(" 1234.5678E-2 "));
}
BENCHMARK(BM_ParseLeadingNumber);

static void BM_WrapText(benchmark::State& state) {
  const std::string paragraph =
      "The stability factor of the pillars under development loading is below the value suggested "
      "by the "
      "case histories for this depth of cover; consider wider pillars or a longer crosscut "
      "spacing.";
  // The paragraph has no line breaks of its own.
  for (auto _ : state) benchmark::DoNotOptimize(WrapText(paragraph, 70));
}
BENCHMARK(BM_WrapText);
