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
    for (const PlanText& t : picture.Texts) {
        const QString text = QString::fromStdString(t.Text);
        // The text's size as plan units (positive both ways).
        const double tw = metrics.horizontalAdvance(text) / std::fabs(sx);
        const double th = metrics.height() / std::fabs(sy);
        const double x = t.X + t.WidthsX * tw + t.HeightsX * th;
        const double y = t.Y + t.WidthsY * tw;
        const QPointF at = map(x, y);
        if (t.Rotated)
            PrintRotated(painter, at, "Arial", text, 90.0f);
        else
            painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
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
