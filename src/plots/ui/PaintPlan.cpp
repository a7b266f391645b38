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
  TextMeasure(const PlanView& view, double fontPointSize, const QRectF& target,
              const QPaintDevice* device)
      : font_(PlanFont(fontPointSize)),
        metrics_(font_, device),
        rotated_(RotatedFont(font_, "Arial"), device),
        unitX_(std::fabs(view.Width) / target.width()),
        unitY_(std::fabs(view.Height) / target.height()) {}
  const QFont& font() const { return font_; }
  double ascent() const { return metrics_.ascent(); }

  PlanBox place(const PlanPicture& picture, const PlanText& t) const {
    const QString text = QString::fromStdString(t.Text);
    PlanTextSize size{metrics_.horizontalAdvance(text) * unitX_, metrics_.height() * unitY_, 0, 0};
    if (t.Rotated) {
      // A rotated one runs up the device.
      size.DrawnLength = rotated_.horizontalAdvance(text) * unitY_;
      size.DrawnHeight = rotated_.height() * unitX_;
    } else {
      size.DrawnLength = size.Width;
      size.DrawnHeight = size.Height;
    }
    return PlaceText(picture, t, size);
  }

 private:
  QFont font_;
  QFontMetricsF metrics_, rotated_;
  double unitX_, unitY_;  // plan units a device pixel
};

bool Drawable(const PlanView& view, const QRectF& target) {
  return view.Width != 0 && view.Height != 0 && std::isfinite(view.Width) &&
         std::isfinite(view.Height) && target.width() > 0 && target.height() > 0;
}

}  // namespace

void PaintPlan(QPainter& painter, const PlanPicture& picture, const PlanView& view,
               double fontPointSize, const QRectF& target) {
  if (!Drawable(view, target)) return;
  const double sx = target.width() / view.Width;
  const double sy = target.height() / view.Height;  // negative: y grows upwards
  auto map = [&](double x, double y) {
    return QPointF(target.left() + (x - view.Left) * sx, target.top() + (y - view.Top) * sy);
  };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int dpi = painter.device() ? painter.device()->logicalDpiX() : 96;
  QPen pen(Qt::black);
  pen.setWidthF(std::max(1.0, dpi / 96.0));
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (const PlanLine& l : picture.Lines) painter.drawLine(map(l.X1, l.Y1), map(l.X2, l.Y2));

  const TextMeasure measure(view, fontPointSize, target, painter.device());
  painter.setFont(measure.font());
  for (const PlanText& t : picture.Texts) {
    const QString text = QString::fromStdString(t.Text);
    const PlanBox box = measure.place(picture, t);
    if (t.Rotated) {
      PrintRotated(painter, map(box.Left, box.Bottom), "Arial", text, 90.0f);
    } else {
      const QPointF at = map(box.Left, box.Top);
      painter.drawText(QPointF(at.x(), at.y() + measure.ascent()), text);
    }
  }
  painter.restore();
}

std::vector<PlanBox> PlacedTextBoxes(const PlanPicture& picture, const PlanView& view,
                                     double fontPointSize, const QRectF& target,
                                     const QPaintDevice* device) {
  std::vector<PlanBox> boxes;
  if (!Drawable(view, target)) return boxes;
  const TextMeasure measure(view, fontPointSize, target, device);
  for (const PlanText& t : picture.Texts) boxes.push_back(measure.place(picture, t));
  return boxes;
}

PlanView FittedWholePlanView(const PlanPicture& picture, double fontPointSize, const QRectF& target,
                             const QPaintDevice* device) {
  const PlanView whole = WholePlanView(picture.TotalWidth, picture.TotalHeight);
  if (!Drawable(whole, target)) return whole;
  const double cx = whole.Left + whole.Width / 2.0, cy = whole.Top + whole.Height / 2.0;
  auto scaled = [&](double k) {
    return PlanView{float(cx - k * whole.Width / 2), float(cy - k * whole.Height / 2),
                    float(k * whole.Width), float(k * whole.Height)};
  };
  // How far each text's edges stand out from the centre, in pixels, under the view widened k
  // times: four numbers a text (left, right, bottom, top, each counted outwards).
  auto edges = [&](double k) {
    const PlanView view = scaled(k);
    const double sx = target.width() / std::fabs(view.Width),
                 sy = target.height() / std::fabs(view.Height);
    std::vector<std::array<double, 4>> out;
    for (const PlanBox& b : PlacedTextBoxes(picture, view, fontPointSize, target, device))
      out.push_back(
          {(cx - b.Left) * sx, (b.Right - cx) * sx, (cy - b.Bottom) * sy, (b.Top - cy) * sy});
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
  if (target.width() <= 0 || target.height() <= 0) return {view.Left, view.Top};
  return {view.Left + (device.x() - target.left()) * view.Width / target.width(),
          view.Top + (device.y() - target.top()) * view.Height / target.height()};
}

}  // namespace tesk
