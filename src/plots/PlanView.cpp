/*
 * Computes plan views and window sizes from plain numbers. A view's height is negative because y
 * grows upwards, so adding it to Top moves down the plan. Both ways of zooming pass the same width
 * limits before a new view is accepted.
 */
#include "plots/PlanView.h"

#include <cmath>
#include <utility>

namespace tesk {

namespace {

// A whole width of 500 allows 0.5 to 500000. A NaN width fails either test, and without a positive
// whole width any finite width above 0 passes.
bool WithinLimits(float width, float totalWidth) {
  const float w = std::fabs(width);
  const float whole = std::fabs(totalWidth);
  if (!(whole > 0)) return std::isfinite(w) && w > 0;
  return w >= whole / kZoomLimit && w <= whole * kZoomLimit;
}

}  // namespace

PlanView WholePlanView(float totalWidth, float totalHeight) {
  return {0, totalHeight, totalWidth, -totalHeight};
}

std::optional<PlanView> ZoomedView(const PlanView& base, int steps, float totalWidth) {
  if (steps == 0) return base;
  const double k = std::pow(1.5, -steps);
  const double w = base.Width * k, h = base.Height * k;
  if (!WithinLimits(static_cast<float>(w), totalWidth)) return std::nullopt;
  // One step in on a 300 square view with its top at 300 keeps the centre at 150 and gives a size
  // of 200 and a top of 250.
  const double cx = base.Left + base.Width / 2.0, cy = base.Top + base.Height / 2.0;
  return PlanView{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2),
                  static_cast<float>(w), static_cast<float>(h)};
}

void ZoomDrag::press(float x, float y) {
  StartX = LastX = x;
  StartY = LastY = y;
  Dragging = true;
}

void ZoomDrag::move(float x, float y) {
  if (!Dragging || (x == LastX && y == LastY)) return;
  BoxShown = true;
  if (x > StartX) {
    BoxLeft = StartX;
    BoxWidth = x - StartX;
  } else if (x < StartX) {
    BoxLeft = x;
    BoxWidth = StartX - x;
  }
  if (y > StartY) {
    BoxTop = y;
    BoxHeight = y - StartY;
  } else if (y < StartY) {
    BoxTop = StartY;
    BoxHeight = StartY - y;
  }
  LastX = x;
  LastY = y;
}

// Needs a press before it for the start point. A drag from (100, 200) to (160, 180) gives left
// 100, top 200 and a box of 60 by 20, which is squared to 60.
PlanView ZoomDrag::release(float x, float y, const PlanView& view, float totalWidth) {
  Dragging = false;
  BoxShown = false;
  if (x == StartX && y == StartY) return view;
  float sx = StartX, sy = StartY;
  if (sx > x) std::swap(sx, x);
  if (sy < y) std::swap(sy, y);
  PlanView v = view;
  v.Top = sy;
  v.Left = sx;
  if (x != sx) v.Width = std::fabs(x - sx);
  if (y != sy) v.Height = -std::fabs(y - sy);
  const float m =
      std::fabs(v.Height) >= std::fabs(v.Width) ? std::fabs(v.Height) : std::fabs(v.Width);
  v.Height = -m;
  v.Width = m;
  if (!WithinLimits(m, totalWidth)) return view;
  return v;
}

FormSize MaximisedPlanSize(int screenHeight) {
  const int h = static_cast<int>(std::lround(0.9 * screenHeight));
  return {h, h - kPlanHeightOverWidth};
}

// Growth on either side counts as grown. Widening 5510 by 5000 (height by width) to a width of
// 6000 raises the height to 6510; narrowing 6510 by 6000 to a width of 5000 lowers it to 5510.
FormSize ZoomableResize(const FormSize& now, const FormSize& last) {
  FormSize s = now;
  const bool grown = last.Height < now.Height || last.Width < now.Width;
  if (grown) {
    if (now.Height > now.Width)
      s.Width = now.Height - kPlanHeightOverWidth;
    else
      s.Height = now.Width + kPlanHeightOverWidth;
  } else {
    if (now.Height < now.Width)
      s.Width = now.Height - kPlanHeightOverWidth;
    else
      s.Height = now.Width + kPlanHeightOverWidth;
  }
  return s;
}

FormSize FixedScaleResize(const FormSize& now) {
  FormSize s = now;
  if (now.Height > now.Width)
    s.Width = now.Height - kPlanHeightOverWidth;
  else
    s.Height = now.Width + kPlanHeightOverWidth;
  return s;
}

}  // namespace tesk
