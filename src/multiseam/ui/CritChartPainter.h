#pragma once
// The critical-interburden chart's picture: a bar of green, yellow and red zones per stage with
// the two critical interburdens at the zone boundaries and a star at the case's interburden. One
// function draws it on the window, an image or a page, in pixels of the chart's surface.
#include <QString>

#include <array>

class QPainter;

namespace tesk {

struct CritChartData {
  std::array<float, 2> Develop{};  // critical interburden c0, c1 of the development stage, ft
  std::array<float, 2> Retreat{};  // and of the second stage, ft
  bool HasRetreat = false;
  bool Metric = false;    // boundary labels in metres with one decimal
  float Interburden = 0;  // the case's interburden, in the project's length unit
  QString LengthLabel = " (ft)";
};

// From the last multiple-seam run: the model's results and flags, the interburden of the record
// the analysis method selects, and the length label of the current unit system.
CritChartData CritChartFromRun();

// The labels at the zone boundaries of a stage: c0 and c1 in the project's length unit ("##0" and
// " (ft)" for an English project, metres with "##0.0" and " (m)" for a metric one).
std::array<QString, 2> CritBoundaryLabels(const CritChartData& data, bool retreat);
// The critical pair of a stage in the project's length unit.
std::array<float, 2> CritBoundaries(const CritChartData& data, bool retreat);

// Surface of the chart in pixels (9615 x 3975 twips).
inline constexpr int kCritSurfaceWidth = 641;
inline constexpr int kCritSurfaceHeight = 265;

// Clears the surface white and draws the development bar, and the retreat bar when the data has
// one.
void PaintCritChart(QPainter& painter, const CritChartData& data);
// The bar of one stage with its top at `top` (50 development, 180 retreat).
void PaintCritBar(QPainter& painter, const CritChartData& data, int top, bool retreat);
// The black four-pointed star framed in blue, centred at (x, y), reaching this far to each side.
inline constexpr int kStarHalfWidth = 10;
void DrawStar(QPainter& painter, float x, float y);

}  // namespace tesk
