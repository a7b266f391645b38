#include "plots/ui/PaintPlan.h"

#include "services/ui/QtPrinting.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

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

  PlanTextSize size(const PlanText& t) const {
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
    return size;
  }
  std::vector<std::optional<PlanBox>> place(const PlanPicture& picture) const {
    std::vector<PlanTextSize> sizes;
    for (const PlanText& t : picture.Texts) sizes.push_back(size(t));
    return PlaceTexts(picture, sizes);
  }

 private:
  QFont font_;
  QFontMetricsF metrics_, rotated_;
  double unit_;  // plan units a device pixel
};

constexpr double kCaptionMargin = 2;  // pixels around the caption
constexpr int kCaptionFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;

}  // namespace

PlanLayout LayoutPlan(const PlanPicture& picture, double fontPointSize, const QRectF& target,
                      const QPaintDevice* device) {
  PlanLayout layout{QRectF(), target};
  if (picture.Caption.empty()) return layout;
  const QRectF room = target.adjusted(kCaptionMargin, kCaptionMargin, -kCaptionMargin, 0);
  if (!(room.width() > 0)) return layout;
  const QFontMetricsF metrics(PlanFont(fontPointSize), device);
  const QRectF lines = metrics.boundingRect(QRectF(room.topLeft(), QSizeF(room.width(), 1e6)),
                                            kCaptionFlags, QString::fromStdString(picture.Caption));
  layout.Caption = lines.intersected(room.adjusted(0, 0, 0, target.height()));
  layout.Plan = target.adjusted(0, layout.Caption.bottom() - target.top() + kCaptionMargin, 0, 0);
  if (!(layout.Plan.height() > 0))
    layout.Plan = QRectF(target.bottomLeft(), QSizeF(target.width(), 0));
  return layout;
}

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
  const PlanLayout layout = LayoutPlan(picture, fontPointSize, target, painter.device());
  painter.save();
  if (!layout.Caption.isEmpty()) {
    painter.setPen(Qt::black);
    painter.setFont(PlanFont(fontPointSize));
    painter.drawText(layout.Caption, kCaptionFlags, QString::fromStdString(picture.Caption));
  }
  const PlanMapping m = MapView(view, layout.Plan);
  if (!(m.Scale > 0)) {
    painter.restore();
    return;
  }
  // Nothing of the plan runs into the caption.
  painter.setClipRect(layout.Plan, Qt::IntersectClip);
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
  const std::vector<std::optional<PlanBox>> boxes = measure.place(picture);
  for (size_t i = 0; i < picture.Texts.size(); ++i) {
    if (!boxes[i]) continue;
    const PlanText& t = picture.Texts[i];
    const QString text = QString::fromStdString(t.Text);
    const PlanBox& box = *boxes[i];
    if (t.Rotated) {
      PrintRotated(painter, m.toDevice(box.Left, box.Bottom), "Arial", text, 90.0f);
    } else {
      const QPointF at = m.toDevice(box.Left, box.Top);
      painter.drawText(QPointF(at.x(), at.y() + measure.ascent()), text);
    }
  }
  painter.restore();
}

PlanView FittedWholePlanView(const PlanPicture& picture, double fontPointSize, const QRectF& canvas,
                             const QPaintDevice* device) {
  const PlanView whole = WholePlanView(picture.TotalWidth, picture.TotalHeight);
  const QRectF target = LayoutPlan(picture, fontPointSize, canvas, device).Plan;
  if (!(MapView(whole, target).Scale > 0)) return whole;
  const double cx = whole.Left + whole.Width / 2.0, cy = whole.Top + whole.Height / 2.0;
  auto scaled = [&](double k) {
    return PlanView{float(cx - k * whole.Width / 2), float(cy - k * whole.Height / 2),
                    float(k * whole.Width), float(k * whole.Height)};
  };
  // How far each text's edges stand out from the centre, in pixels, under the view widened k
  // times: four numbers a text (left, right, bottom, top, each counted outwards).
  auto edges = [&](double k) {
    // The caption is laid out once, above: each pass measures the texts in the plan's part only.
    const PlanMapping m = MapView(scaled(k), target);
    const double s = m.Scale;
    std::vector<std::array<double, 4>> out;
    for (const std::optional<PlanBox>& b : TextMeasure(m, fontPointSize, device).place(picture))
      out.push_back(b ? std::array{(cx - b->Left) * s, (b->Right - cx) * s, (cy - b->Bottom) * s,
                                   (b->Top - cy) * s}
                      : std::array{0.0, 0.0, 0.0, 0.0});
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

QPointF PlanPointAt(const QPointF& device, const PlanView& view, const QRectF& planArea) {
  const PlanMapping m = MapView(view, planArea);
  if (!(m.Scale > 0)) return {view.Left, view.Top};
  return m.toPlan(device);
}

}  // namespace tesk
