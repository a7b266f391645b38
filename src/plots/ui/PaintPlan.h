#pragma once
// Paints a plan's display list on any surface: a window's buffer, a QImage or a printer. The
// view maps plan units onto `target` (device pixels of the painter); texts take the size given
// in points, so a printed plan letters like the screen. Painting raises nothing.
#include "plots/PlanPicture.h"
#include "plots/PlanView.h"

#include <QPainter>
#include <QRectF>

class QPaintDevice;

namespace tesk {

// The face of the plan's horizontal texts and of the measurements that place every text.
QFont PlanFont(double pointSize);

// Where a view lands on a device rectangle: at one scale both ways, so a plan unit is as long
// across as up and a pillar keeps its shape whatever the rectangle's sides, the view's centre at
// the rectangle's centre; the whole view is shown, the rectangle's longer side a little more.
struct PlanMapping {
  double Scale = 0;  // device pixels a plan unit; 0 when the view or the rectangle is empty
  double PlanX = 0, PlanY = 0;      // the view's centre, plan units
  double DeviceX = 0, DeviceY = 0;  // where it lands
  double SignX = 1, SignY = -1;     // signs of the view's width and height (y grows upwards)

  QPointF toDevice(double x, double y) const {
    return {DeviceX + (x - PlanX) * Scale * SignX, DeviceY + (y - PlanY) * Scale * SignY};
  }
  QPointF toPlan(const QPointF& device) const {
    return {PlanX + (device.x() - DeviceX) / Scale * SignX,
            PlanY + (device.y() - DeviceY) / Scale * SignY};
  }
};
PlanMapping MapView(const PlanView& view, const QRectF& target);

// Where PaintPlan puts the caption and the plan in `target` on `device` (its fonts): the caption
// at the top, wrapped at its words to the target's width, the plan in the rest below it (all of
// `target` when the picture has no caption).
struct PlanLayout {
  QRectF Caption;  // the caption's lines as drawn; empty without a caption
  QRectF Plan;     // what the view maps onto
};
PlanLayout LayoutPlan(const PlanPicture& picture, double fontPointSize, const QRectF& target,
                      const QPaintDevice* device);

// Paints the caption and, under `view`, the plan's lines and the texts PlaceTexts keeps.
void PaintPlan(QPainter& painter, const PlanPicture& picture, const PlanView& view,
               double fontPointSize, const QRectF& target);

// The view of the whole plan, widened about its centre alike both ways until every text painted
// at that view lies inside the plan's part of `target`, a couple of pixels in from its edge.
PlanView FittedWholePlanView(const PlanPicture& picture, double fontPointSize, const QRectF& target,
                             const QPaintDevice* device);

// Plan coordinates of a device point in `planArea` (LayoutPlan's Plan) under `view`.
QPointF PlanPointAt(const QPointF& device, const PlanView& view, const QRectF& planArea);

}  // namespace tesk
