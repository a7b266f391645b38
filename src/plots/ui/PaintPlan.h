#pragma once
// Paints a plan's display list on any surface: a window's buffer, a QImage or a printer. The
// view maps plan units onto `target` (device pixels of the painter); texts take the size given
// in points, so a printed plan letters like the screen. Painting raises nothing.
#include "plots/PlanPicture.h"
#include "plots/PlanView.h"

#include <QPainter>
#include <QRectF>

namespace tesk {

// The face of the plan's horizontal texts and of the measurements that place every text.
QFont PlanFont(double pointSize);

void PaintPlan(QPainter& painter, const PlanPicture& picture, const PlanView& view, double fontPointSize,
               const QRectF& target);

// Plan coordinates of a device point in `target` under `view`.
QPointF PlanPointAt(const QPointF& device, const PlanView& view, const QRectF& target);

} // namespace tesk
