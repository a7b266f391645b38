#include "services/GraphDefaults.h"

#include <gtest/gtest.h>

namespace tesk {
namespace {

TEST(GraphDefaults, StartValues)
{
    ResetSettings();
    Graphs().reset();
    settings().XAxisTitle[11] = "old";
    settings().GraphTitle = "old";
    Graphs().GraphNumSeries = 3;
    InitGraphDefaults();
    const GraphState& g = Graphs();
    // Blue-green-red byte order: blue FF0000, indian red 5C5CCD, black, dark green 6400, then 4 and 5.
    EXPECT_EQ(g.CurveColor, (std::array<uint32_t, 6>{0xFF0000, 0x5C5CCD, 0, 0x6400, 4, 5}));
    EXPECT_EQ(settings().GraphTitle, "");
    EXPECT_EQ(settings().XAxisTitle[11], "");
    EXPECT_EQ(g.GraphNumSeries, 0);

    settings().GridStyle = 2;
    SetGraphStartDefaults();
    EXPECT_EQ(settings().GridStyle, 0);
    EXPECT_EQ(settings().GraphStyle, 3);
    EXPECT_EQ(settings().CurveLegend, 1);
    EXPECT_EQ(settings().SymbolSize, 5);
    EXPECT_EQ(settings().GraphTitle, "TESK - Laminated Overburden");
    EXPECT_EQ(g.DefaultXAxisTitle[0], "Depth of Cover");
    EXPECT_EQ(g.DefaultXAxisTitle[11], "Remnant Pillar Width");
    EXPECT_EQ(g.DefaultYAxisTitle[4], "Barrier Stability Factor");
    EXPECT_EQ(g.DefaultYAxisTitle[5], "Critical Interburden");
    EXPECT_EQ(g.DefaultYAxisTitle[9], "Vertical Stress");
    EXPECT_EQ(settings().XAxisTitle[0], "") << "the stored titles stay empty";
    ResetSettings();
}

} // namespace
} // namespace tesk
