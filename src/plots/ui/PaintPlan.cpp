#include "plots/ui/PaintPlan.h"

#include "services/ui/QtPrinting.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <array>
#include <cmath>

namespace tesk {

QFont PlanFont(double pointSize) {
  // The face of the rotated texts too; fontconfig stands in a metric-compatible one for Arial.
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  return font;
}

namespace {

// Measures the picture's texts in plan units as PaintPlan draws them on `device` under `view`.
class TextMeasure {
 public:
  TextMeasure(const PlanMapping& map, double fontPointSize, const QPaintDevice* device)
      : font_(PlanFont(fontPointSize)),
        metrics_(font_, device),
        rotated_(RotatedFont(font_, "Arial"), device),
        unit_(1 / map.Scale) {}
  const QFont& font() const { return font_; }
  double ascent() const { return metrics_.ascent(); }

  PlanBox place(const PlanPicture& picture, const PlanText& t) const {
    const QString text = QString::fromStdString(t.Text);
    PlanTextSize size{metrics_.horizontalAdvance(text) * unit_, metrics_.height() * unit_, 0, 0};
    if (t.Rotated) {
      // A rotated one runs up the device.
      size.DrawnLength = rotated_.horizontalAdvance(text) * unit_;
      size.DrawnHeight = rotated_.height() * unit_;
    } else {
      size.DrawnLength = size.Width;
      size.DrawnHeight = size.Height;
    }
    return PlaceText(picture, t, size);
  }

 private:
  QFont font_;
  QFontMetricsF metrics_, rotated_;
  double unit_;  // plan units a device pixel
};

}  // namespace

PlanMapping MapView(const PlanView& view, const QRectF& target) {
  PlanMapping m;
  const double w = std::fabs(double(view.Width)), h = std::fabs(double(view.Height));
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || !(target.width() > 0) ||
      !(target.height() > 0))
    return m;
  m.Scale = std::min(target.width() / w, target.height() / h);
  if (!std::isfinite(m.Scale)) return PlanMapping{};
  m.PlanX = view.Left + view.Width / 2.0;
  m.PlanY = view.Top + view.Height / 2.0;
  m.DeviceX = target.center().x();
  m.DeviceY = target.center().y();
  m.SignX = view.Width < 0 ? -1 : 1;
  m.SignY = view.Height < 0 ? -1 : 1;
  return m;
}

void PaintPlan(QPainter& painter, const PlanPicture& picture, const PlanView& view,
               double fontPointSize, const QRectF& target) {
  const PlanMapping m = MapView(view, target);
  if (!(m.Scale > 0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int dpi = painter.device() ? painter.device()->logicalDpiX() : 96;
  QPen pen(Qt::black);
  pen.setWidthF(std::max(1.0, dpi / 96.0));
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (const PlanLine& l : picture.Lines)
    painter.drawLine(m.toDevice(l.X1, l.Y1), m.toDevice(l.X2, l.Y2));

  const TextMeasure measure(m, fontPointSize, painter.device());
  painter.setFont(measure.font());
  for (const PlanText& t : picture.Texts) {
    const QString text = QString::fromStdString(t.Text);
    const PlanBox box = measure.place(picture, t);
    if (t.Rotated) {
      PrintRotated(painter, m.toDevice(box.Left, box.Bottom), "Arial", text, 90.0f);
    } else {
      const QPointF at = m.toDevice(box.Left, box.Top);
      painter.drawText(QPointF(at.x(), at.y() + measure.ascent()), text);
    }
  }
  painter.restore();
}

std::vector<PlanBox> PlacedTextBoxes(const PlanPicture& picture, const PlanView& view,
                                     double fontPointSize, const QRectF& target,
                                     const QPaintDevice* device) {
  std::vector<PlanBox> boxes;
  const PlanMapping m = MapView(view, target);
  if (!(m.Scale > 0)) return boxes;
  const TextMeasure measure(m, fontPointSize, device);
  for (const PlanText& t : picture.Texts) boxes.push_back(measure.place(picture, t));
  return boxes;
}

PlanView FittedWholePlanView(const PlanPicture& picture, double fontPointSize, const QRectF& target,
                             const QPaintDevice* device) {
  const PlanView whole = WholePlanView(picture.TotalWidth, picture.TotalHeight);
  if (!(MapView(whole, target).Scale > 0)) return whole;
  const double cx = whole.Left + whole.Width / 2.0, cy = whole.Top + whole.Height / 2.0;
  auto scaled = [&](double k) {
    return PlanView{float(cx - k * whole.Width / 2), float(cy - k * whole.Height / 2),
                    float(k * whole.Width), float(k * whole.Height)};
  };
  // How far each text's edges stand out from the centre, in pixels, under the view widened k
  // times: four numbers a text (left, right, bottom, top, each counted outwards).
  auto edges = [&](double k) {
    const PlanView view = scaled(k);
    const double s = MapView(view, target).Scale;
    std::vector<std::array<double, 4>> out;
    for (const PlanBox& b : PlacedTextBoxes(picture, view, fontPointSize, target, device))
      out.push_back({(cx - b.Left) * s, (b.Right - cx) * s, (cy - b.Bottom) * s, (b.Top - cy) * s});
    return out;
  };
  constexpr double kMarginPixels = 2;
  const double room[4] = {target.width() / 2 - kMarginPixels, target.width() / 2 - kMarginPixels,
                          target.height() / 2 - kMarginPixels, target.height() / 2 - kMarginPixels};
  // An edge's distance is its anchor's, which shrinks as the view widens, plus the text's own
  // extent, which stays as many pixels: two views give both, and so the widening that brings the
  // edge in. A text standing out whatever the widening (a legend wider than the window) is left
  // to the window's width. A couple of passes, as a text may stand elsewhere at the new scale.
  double k = 1;
  for (int pass = 0; pass < 4; ++pass) {
    const auto near = edges(k), far = edges(2 * k);
    double needed = k;
    for (size_t i = 0; i < near.size() && i < far.size(); ++i)
      for (int side = 0; side < 4; ++side) {
        const double d1 = near[i][side], d2 = far[i][side];
        const double anchor = 2 * (d1 - d2);  // at scale k; halves at 2k
        const double extent = d1 - anchor;
        if (d1 <= room[side] || anchor <= 0 || extent >= room[side]) continue;
        needed = std::max(needed, k * anchor / (room[side] - extent));
      }
    if (!std::isfinite(needed) || needed <= k * (1 + 1e-6)) break;
    k = needed;
  }
  return scaled(k);
}

QPointF PlanPointAt(const QPointF& device, const PlanView& view, const QRectF& target) {
  const PlanMapping m = MapView(view, target);
  if (!(m.Scale > 0)) return {view.Left, view.Top};
  return m.toPlan(device);
}

}  // namespace tesk
