#pragma once
// Paints a plan's display list on any surface: a window's buffer, a QImage or a printer. The
// view maps plan units onto `target` (device pixels of the painter); texts take the size given
// in points, so a printed plan letters like the screen. Painting raises nothing.
#include "plots/PlanPicture.h"
#include "plots/PlanView.h"

#include <QPainter>
#include <QRectF>

#include <vector>

class QPaintDevice;

namespace tesk {

// The face of the plan's horizontal texts and of the measurements that place every text.
QFont PlanFont(double pointSize);

void PaintPlan(QPainter& painter, const PlanPicture& picture, const PlanView& view,
               double fontPointSize, const QRectF& target);

// Every text's box in plan units where PaintPlan puts it on `device` (its fonts) under `view`.
std::vector<PlanBox> PlacedTextBoxes(const PlanPicture& picture, const PlanView& view,
                                     double fontPointSize, const QRectF& target,
                                     const QPaintDevice* device);

// The view of the whole plan, widened about its centre alike both ways (the plan keeps its shape)
// until every text painted at that view lies inside `target`, a couple of pixels in from its edge.
PlanView FittedWholePlanView(const PlanPicture& picture, double fontPointSize, const QRectF& target,
                             const QPaintDevice* device);

// Plan coordinates of a device point in `target` under `view`.
QPointF PlanPointAt(const QPointF& device, const PlanView& view, const QRectF& target);

}  // namespace tesk
