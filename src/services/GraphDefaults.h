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
constexpr uint32_t ColorRGB(uint8_t r, uint8_t g, uint8_t b)
{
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

    void reset() { *this = GraphState{}; }
};
GraphState& Graphs();

// Curve colours, empty graph and axis titles, no series.
void InitGraphDefaults();
// The start-up values that follow: the default axis titles by graph kind and
// the default format, copied into the current graph settings.
void SetGraphStartDefaults();

} // namespace tesk
