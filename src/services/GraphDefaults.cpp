#include "services/GraphDefaults.h"

#include "services/ProgramInfo.h"

namespace tesk {

GraphState& Graphs()
{
    static GraphState state;
    return state;
}

void InitGraphDefaults()
{
    GraphState& g = Graphs();
    // Blue, indian red, black, dark green, then two near-black values.
    g.CurveColor = {ColorRGB(0, 0, 255), ColorRGB(205, 92, 92), ColorRGB(0, 0, 0),
                    ColorRGB(0, 100, 0), ColorRGB(4, 0, 0), ColorRGB(5, 0, 0)};
    Settings& s = settings();
    s.GraphTitle.clear();
    s.XAxisTitle.fill(std::string());
    s.YAxisTitle.fill(std::string());
    g.GraphNumSeries = 0;
}

void SetGraphStartDefaults()
{
    GraphState& g = Graphs();
    g.DefaultXAxisTitle = {"Depth of Cover",        "Entry Height",           "Crosscut Spacing",
                           "Width of First Barrier", "Width of Second Barrier", "Depth of Cover",
                           "Pillar Location",        "Pillar Location",        "Pillar Location",
                           "Pillar Location",        "Interburden Thickness",  "Remnant Pillar Width"};
    g.DefaultYAxisTitle = {"Stability Factor",        "Stability Factor",        "Stability Factor",
                           "Barrier Stability Factor", "Barrier Stability Factor", "Critical Interburden",
                           "Average Vertical Stress", "Average Vertical Stress", "Vertical Stress",
                           "Vertical Stress",         "Multiple Seam Stress",    "Multiple Seam Stress"};
    g.GraphDefaults = GraphFormat{};
    g.GraphDefaults.GraphTitle = std::string(ProgramTitle);

    Settings& s = settings();
    s.GridStyle = g.GraphDefaults.GridStyle;
    s.GraphStyle = g.GraphDefaults.GraphStyle;
    s.CurveLegend = g.GraphDefaults.CurveLegend;
    s.SymbolSize = g.GraphDefaults.SymbolSize;
    s.GraphTitle = g.GraphDefaults.GraphTitle;
}

} // namespace tesk
