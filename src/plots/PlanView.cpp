#include "plots/PlanView.h"

#include <cmath>
#include <utility>

namespace tesk {

namespace {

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

PlanView ZoomIn(const PlanView& v, float totalWidth) {
  const float w1 = v.Width / 1.5f;
  if (!WithinLimits(w1, totalWidth)) return v;
  const float pan = (v.Width - w1) / 2;
  return {v.Left + pan, v.Top - pan, w1, v.Height / 1.5f};
}

PlanView ZoomOut(const PlanView& v, float totalWidth) {
  const float w1 = v.Width * 1.5f;
  const float h1 = v.Height * 1.5f;
  if (!WithinLimits(w1, totalWidth)) return v;
  return {v.Left - w1 / 6, v.Top - h1 / 6, w1, h1};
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
