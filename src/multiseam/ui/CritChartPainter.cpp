/*
 * Draws the critical-interburden chart from a plain data record, so the painting functions never
 * read the project themselves. CritChartFromRun fills that record after a run, and PaintCritChart
 * clears the surface and calls PaintCritBar once for each stage to be shown. Critical values
 * arrive in feet but the case's interburden in the project's unit, so labels and marker both go
 * through CritBoundaries to share one unit.
 */
#include "multiseam/ui/CritChartPainter.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <cmath>

#include "multiseam/CritChart.h"
#include "multiseam/YorbCalc.h"
#include "project/ProjectState.h"
#include "services/NumberText.h"
#include "services/UnitLabels.h"

namespace tesk {

namespace {

constexpr double kFeetPerMetre = 3.280839895013123;

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

// 10-point lettering as the chart's surface shows it (96 pixels to the inch).
QFont Lettering() {
  // 10 points at 96 pixels to the inch are 13.3 pixels, set here as 13. A pixel size keeps the
  // lettering in step with the pixel layout.
  QFont f("Arial");
  f.setPixelSize(13);
  f.setBold(true);
  return f;
}

// Text with its upper-left corner at (x, y).
void TextAt(QPainter& p, int x, int y, const QString& text) {
  // The rectangle is just generous room for one line; only its upper-left corner places the text.
  p.drawText(QRect(x, y, 1000, 100), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// A zone filled and framed one pixel wide inside its edge, as a region frame does.
void Zone(QPainter& p, int x, int top, const QColor& fill) {
  const QRect r(x, top, kCritZoneWidth, kCritBarHeight);
  p.fillRect(r, fill);
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::NoBrush);
  // drawRect with a one-pixel pen reaches one pixel beyond the rectangle at the right and bottom,
  // so it is shrunk by one to stay inside the fill.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

CritChartData CritChartFromRun() {
  const YorbState& y = Yorb();
  const ProjectState& p = Project();
  CritChartData d;
  d.Develop = y.YorbResults.CritInterburdenDev;
  d.Retreat = y.YorbResults.CritInterburdenRet;
  d.HasRetreat = y.YorbHasRetreat;
  d.Metric = y.YorbMetric != 0;
  d.Interburden = p.TeskInput.Method == 0 ? p.YorbInput.Interburden : p.FenuYorbInput.Interburden;
  d.LengthLabel = QString::fromStdString(UnitLabels(Units().UnitSystem, 0));
  return d;
}

std::array<float, 2> CritBoundaries(const CritChartData& data, bool retreat) {
  const std::array<float, 2>& c = retreat ? data.Retreat : data.Develop;
  if (!data.Metric) return c;
  // Divides feet down to metres: 164.04 ft becomes 50.0 m.
  return {static_cast<float>(c[0] / kFeetPerMetre), static_cast<float>(c[1] / kFeetPerMetre)};
}

std::array<QString, 2> CritBoundaryLabels(const CritChartData& data, bool retreat) {
  const char* pattern = data.Metric ? "##0.0" : "##0";
  const std::array<float, 2> c = CritBoundaries(data, retreat);
  return {QString::fromStdString(Format(c[0], pattern)) + data.LengthLabel,
          QString::fromStdString(Format(c[1], pattern)) + data.LengthLabel};
}

void PaintCritChart(QPainter& painter, const CritChartData& data) {
  painter.fillRect(QRect(0, 0, kCritSurfaceWidth, kCritSurfaceHeight), Qt::white);
  PaintCritBar(painter, data, kCritDevelopTop, false);
  if (data.HasRetreat) PaintCritBar(painter, data, kCritRetreatTop, true);
}

void PaintCritBar(QPainter& painter, const CritChartData& data, int top, bool retreat) {
  constexpr int L = kCritBarLeft;
  constexpr int S = kCritZoneWidth;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);

  // The zones are equally wide whatever the critical values, so the bar is not to scale and
  // CritMarkerOffset has to map the interburden onto it.
  Zone(painter, L, top, Rgb(0, 255, 0));
  Zone(painter, L + S, top, Rgb(255, 255, 0));
  Zone(painter, L + 2 * S, top, Rgb(255, 0, 0));

  painter.setFont(Lettering());
  painter.setPen(Qt::black);
  TextAt(painter, L - 20, top - 25, "Critical Interburden");

  // Boundary lines from 10 pixels above the bar to 10 below it.
  painter.setPen(QPen(Rgb(0, 0, 255), 2, Qt::DashLine));
  for (int x : {L + S, L + 2 * S}) painter.drawLine(x, top - 10, x, top + kCritBarHeight + 10);

  const std::array<QString, 2> labels = CritBoundaryLabels(data, retreat);
  painter.setPen(Qt::black);
  TextAt(painter, L + S, top - 25, labels[0]);
  TextAt(painter, L + 2 * S, top - 25, labels[1]);

  const std::array<float, 2> c = CritBoundaries(data, retreat);
  // All three arguments are in the project's unit; passing the stored feet would misplace the star
  // on a metric chart.
  const float p = CritMarkerOffset(data.Interburden, c[0], c[1]);
  DrawStar(painter, static_cast<float>(L) + p, static_cast<float>(top + 25));

  // The stage's name right of the bar, clear of the star even when it sits at the bar's
  // right end.
  painter.setPen(Qt::black);
  TextAt(painter, L + 3 * S + kStarHalfWidth + 6, top + 20,
         retreat ? "- Retreat" : "- Development");
  painter.restore();
}

void DrawStar(QPainter& painter, float x, float y) {
  constexpr float r = kStarHalfWidth;
  // The tips lie on the diagonals at distance r along both axes and the notches on the axes at r /
  // 2. The points must stay in this order around the centre, or the outline crosses itself.
  const float offsets[8][2] = {{r, r},   {0, r / 2},  {-r, r}, {-r / 2, 0},
                               {-r, -r}, {0, -r / 2}, {r, -r}, {r / 2, 0}};
  QPolygon star;
  for (const auto& o : offsets)
    star << QPoint(static_cast<int>(std::nearbyint(x + o[0])),
                   static_cast<int>(std::nearbyint(y + o[1])));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0, 0, 255), 0));
  painter.setBrush(Qt::black);
  painter.drawPolygon(star, Qt::OddEvenFill);
  painter.restore();
}

}  // namespace tesk
