#pragma once
// The estimator's region charts, drawn from the roof-rating table: the region's coalfields, its
// dominant roof rocks with their CMRR as bars, and the note on checking the rock type and on the
// conservative rating to take without data.
#include <QString>

class QPainter;
class QSize;

namespace tesk {

// Coal region 0..5 as the estimator's options name it ("Northern Appalachia" ...); "" outside.
QString CMRRRegionName(int region);

inline constexpr int kCMRRChartWidth = 420;  // pixels
inline constexpr int kCMRRChartHeight = 360;

// Draws the chart of `region` over a white kCMRRChartWidth x kCMRRChartHeight area.
void PaintCMRRRegionChart(QPainter& painter, int region);

}  // namespace tesk
