#pragma once
// A small graph for the graph-window tests, without a sweep behind it.
#include <algorithm>

#include "results/GraphData.h"
#include "services/GraphDefaults.h"

namespace tesk::test {

// Six points: x 100, 200 .. 600; curve c's y = c + point / 10; the kind's legends.
inline void FillGraph(int16_t kind, int analysis, int lastSeries = 6) {
  GraphResults& r = Graph();
  r.GraphData.Create(lastSeries, 7);
  r.GraphNumPoints = 6;
  r.GraphKind = kind;
  for (int j = 1; j <= 6; ++j) {
    r.GraphData(0, j) = float(100 * j);
    for (int c = 1; c <= std::min(4, lastSeries); ++c) r.GraphData(c, j) = float(c + j / 10.0);
  }
  SetCurveLegends(kind, analysis);
}

}  // namespace tesk::test
