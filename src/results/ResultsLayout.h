#pragma once
// The parts of a results window that are plain arithmetic over the run's flags: which graphs the
// list offers and where the list sits, and where the critical-interburden chart goes beside the
// window. Positions are twips.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesk {

// What the graph list reads of the working records.
struct GraphListFlags {
  bool Development = true;       // the development window (barrier-width graphs possible)
  int16_t AdvancedGeometry = 0;  // per-row spacings: no crosscut-spacing sweep
  int16_t MultipleSeam = 0;
  int16_t LoadingCondition = 0;  // development analysis type 0..3
  int16_t PrevMining = 0;        // 1 remnant pillar
};

struct GraphListEntry {
  int Kind = 0;  // graph kind 0..11, the entry's item data
  std::string Text;
  bool operator==(const GraphListEntry&) const = default;
};

// The offered graphs in kind order.
std::vector<GraphListEntry> GraphListEntries(const GraphListFlags& flags);

// The list keeps its lower edge at 6000 twips: height (n - 1) x 195 + 255, top 6000 - height.
struct GraphListPlace {
  int Top = 0, Height = 0;
  bool operator==(const GraphListPlace&) const = default;
};
GraphListPlace GraphListPlaceFor(int entries);

// View Critical Interburden: with a = (screen height - (results height + chart height)) / 2 > 0
// the results window moves to top a and the chart just below it; otherwise both tops stay. The
// chart's left is always the results window's left.
struct ChartPlacement {
  std::optional<int> ResultsTop;
  std::optional<int> ChartTop;
  int ChartLeft = 0;
  bool operator==(const ChartPlacement&) const = default;
};
ChartPlacement PlaceCriticalChart(int screenHeight, int resultsLeft, int resultsHeight,
                                  int chartHeight);

}  // namespace tesk
