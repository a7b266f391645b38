/*
 * Turns run flags and window sizes into plain values that the results window then applies to its
 * widgets, so nothing here touches a window or keeps state between calls.
 */
#include "results/ResultsLayout.h"

namespace tesk {

std::vector<GraphListEntry> GraphListEntries(const GraphListFlags& f) {
  struct Row {
    int kind;
    const char* text;
    bool offered;
  };
  const bool ms = f.MultipleSeam == 1;
  // Row order is list order, and the kind travels with each entry because skipped rows shift
  // positions: a development run with AdvancedGeometry 1, LoadingCondition 3 and no multiple seam
  // offers kinds 0, 1, 3, 4, so the third entry is kind 3.
  const Row rows[] = {
      {0, "Stability Factor vs Depth of Cover", true},
      {1, "Stability Factor vs Entry Height", true},
      {2, "Stability Factor vs Crosscut Spacing", f.AdvancedGeometry == 0},
      {3, "Stability Factor vs First Barrier Width",
       f.Development && (f.LoadingCondition == 2 || f.LoadingCondition == 3)},
      {4, "Stability Factor vs Second Barrier Width", f.Development && f.LoadingCondition == 3},
      {5, "Critical Interburden vs Depth of Cover", ms},
      {6, "Average Vertical Stress vs Pillar Location", ms},
      {7, "Average Vertical Stress vs Pillar Location - Detail", ms},
      {8, "Vertical Stress vs Pillar Location", ms},
      {9, "Vertical Stress vs Pillar Location - Detail", ms},
      {10, "Multiple Seam Stress vs Interburden Thickness", ms},
      {11, "Multiple Seam Stress vs Remnant Pillar Width", ms && f.PrevMining == 1},
  };
  std::vector<GraphListEntry> out;
  for (const Row& r : rows)
    if (r.offered) out.push_back({r.kind, r.text});
  return out;
}

GraphListPlace GraphListPlaceFor(int entries) {
  // Three entries give height 2 * 195 + 255 = 645 and top 5355.
  const int height = (entries - 1) * 195 + 255;
  return {6000 - height, height};
}

ChartPlacement PlaceCriticalChart(int screenHeight, int resultsLeft, int resultsHeight,
                                  int chartHeight) {
  ChartPlacement p;
  p.ChartLeft = resultsLeft;
  // For a screen of 12000, results of 6555 and a chart of 4000, a = 1445 / 2 = 722 and the chart's
  // top is 7277. A pair that just fills the screen gives 0 and leaves both tops unset.
  const int a = (screenHeight - (resultsHeight + chartHeight)) / 2;
  if (a > 0) {
    p.ResultsTop = a;
    p.ChartTop = a + resultsHeight;
  }
  return p;
}

}  // namespace tesk
