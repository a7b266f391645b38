#include "plots/ui/PaintPlan.h"

#include "services/ui/QtPrinting.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace tesk {

QFont PlanFont(double pointSize)
{
    // The face of the rotated texts too; fontconfig stands in a metric-compatible one for Arial.
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

void PaintPlan(QPainter& painter, const PlanPicture& picture, const PlanView& view, double fontPointSize,
               const QRectF& target)
{
    if (view.Width == 0 || view.Height == 0 || !std::isfinite(view.Width) || !std::isfinite(view.Height))
        return;
    const double sx = target.width() / view.Width;
    const double sy = target.height() / view.Height; // negative: y grows upwards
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
    for (const PlanLine& l : picture.Lines)
        painter.drawLine(map(l.X1, l.Y1), map(l.X2, l.Y2));

    const QFont font = PlanFont(fontPointSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const QFontMetricsF rotated(RotatedFont(font, "Arial"), painter.device());
    for (const PlanText& t : picture.Texts) {
        const QString text = QString::fromStdString(t.Text);
        // The text's sizes as plan units (positive both ways); a rotated one runs up the device.
        PlanTextSize size{metrics.horizontalAdvance(text) / std::fabs(sx), metrics.height() / std::fabs(sy), 0, 0};
        if (t.Rotated) {
            size.DrawnLength = rotated.horizontalAdvance(text) / std::fabs(sy);
            size.DrawnHeight = rotated.height() / std::fabs(sx);
        } else {
            size.DrawnLength = size.Width;
            size.DrawnHeight = size.Height;
        }
        const PlanBox box = PlaceText(picture, t, size);
        if (t.Rotated) {
            PrintRotated(painter, map(box.Left, box.Bottom), "Arial", text, 90.0f);
        } else {
            const QPointF at = map(box.Left, box.Top);
            painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
        }
    }
    painter.restore();
}

QPointF PlanPointAt(const QPointF& device, const PlanView& view, const QRectF& target)
{
    if (target.width() <= 0 || target.height() <= 0)
        return {view.Left, view.Top};
    return {view.Left + (device.x() - target.left()) * view.Width / target.width(),
            view.Top + (device.y() - target.top()) * view.Height / target.height()};
}

} // namespace tesk
