#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "services/Settings.h"

// Start values of the x-y graph windows. The current graph settings
// (GridStyle, GraphStyle, CurveLegend, SymbolSize, GraphTitle, XAxisTitle,
// YAxisTitle) are [Graph] settings; this holds what the graph windows keep
// beside them.
namespace tesk {

// Colour values in blue-green-red byte order (red in the low byte).
constexpr uint32_t ColorRGB(uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// The format that "Set default format parameters" returns to.
struct GraphFormat {
  int16_t GridStyle = 0;
  int16_t GraphStyle = 3;
  int16_t CurveLegend = 1;
  int16_t SymbolSize = 5;
  std::string GraphTitle = "TESK - Laminated Overburden";
};

struct GraphState {
  std::array<uint32_t, 6> CurveColor{};
  int16_t TitleCountX = AxisTitleCount;
  int16_t TitleCountY = AxisTitleCount;
  // Default axis titles by graph kind 0..11.
  std::array<std::string, AxisTitleCount> DefaultXAxisTitle{};
  std::array<std::string, AxisTitleCount> DefaultYAxisTitle{};
  GraphFormat GraphDefaults;
  int16_t GraphNumSeries = 0;
  int16_t CurGraph = 0;  // the kind the graph window was last set up for
  // Legend texts of curves 1..4 of the last graph request.
  std::array<std::string, 4> CurveName{};

  void reset() { *this = GraphState{}; }
};
GraphState& Graphs();

// Curve colours, empty graph and axis titles, no series.
void InitGraphDefaults();
// The start-up values that follow: the default axis titles by graph kind and
// the default format, copied into the current graph settings.
void SetGraphStartDefaults();

// Format and every axis title back to their defaults, the titles with the unit labels of the
// current unit system, which GraphUnits then records.
void SetGraphDefaults();
// What "Set default format parameters" resets: the header, every axis title (in the current
// units), graph style, legend switch and symbol size. Grid style and GraphUnits keep their values.
void ResetGraphFormat();
// Only the axis titles of `kind` (0..11) from the defaults in the current units; nothing else.
void SetKindAxisTitles(int kind);
// Before a graph of `kind` is set up. Titles built for other units: SetGraphDefaults. The kind's
// x-axis title empty while other kinds have theirs (the settings file keeps no titles of kinds
// 10 and 11): just that kind's titles, so its first graph never wipes the saved format. No
// title at all: SetGraphDefaults.
void EnsureAxisTitles(int kind);

// CurveName by graph kind (0..11) and analysis (1 development and retreat, 0 longwall); texts
// not named keep their earlier values, any other analysis changes nothing.
void SetCurveLegends(int kind, int analysis);

}  // namespace tesk
