// Full view of a 30,000-element grid: the element-grid window opens on it (fill, colours, marker,
// labels) and paints what it shows. Target: under 0.2 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include <memory>

#include "laminated/GridColors.h"
#include "laminated/LaminatedState.h"
#include "laminated/ui/frmGrid.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_grid_view";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

void FillGrid(int n) {
  tesk::LaminatedState& lam = tesk::Laminated();
  lam.reset();
  lam.Grid.NumElements = static_cast<int16_t>(n);
  lam.Grid.CriticalElement = static_cast<int16_t>(n / 2);
  lam.Grid.CriticalSeam = 1;
  lam.Codes.resize(n);
  // Pillars of 40 elements between openings of 10; the other seam gob in its second half.
  for (int e = 1; e <= n; ++e) {
    lam.Codes.set(1, e, (e % 50) < 40 ? 'A' : '1');
    lam.Codes.set(2, e, e > n / 2 ? 'S' : 'J');
  }
}

void FullGridView(benchmark::State& state) {
  App();
  tesk::SetGridColorDefaults();
  FillGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    tesk::frmGrid window;
    window.show();
    const QImage picture = window.grab().toImage();
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(FullGridView)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
