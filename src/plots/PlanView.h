#pragma once
// The view of a plan window and its arithmetic: the client area's mapping in plan units, the
// zoom commands, the zoom box drawn with the mouse, and the window-size rules that keep a plan
// window 510 twips taller than wide. Pure functions of their arguments.
#include <optional>

namespace tesk {

// Left and top are the plan coordinates of the client area's upper-left corner; Width spans it
// horizontally, Height vertically and is negative (y grows upwards).
struct PlanView {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const PlanView&) const = default;
};

// The whole plan: (0, TotalHeight) at the upper left, (TotalWidth, 0) at the lower right.
PlanView WholePlanView(float totalWidth, float totalHeight);

// Zooming goes no closer than a thousandth of the whole plan's width and no farther than a
// thousand times it; a step past either bound leaves the view as it was.
inline constexpr float kZoomLimit = 1000.0f;

// The view `steps` zoom steps in from `base` (out for steps < 0), about its centre: each step in
// shows two thirds of the region, each step out half as much again. Worked out from `base` each
// time, so steps that cancel give `base` back exactly; nothing past the zoom limits.
std::optional<PlanView> ZoomedView(const PlanView& base, int steps, float totalWidth);

// A zoom box drawn with the mouse, in plan units.
struct ZoomDrag {
  bool Dragging = false;
  float StartX = 0, StartY = 0;
  float LastX = 0, LastY = 0;
  // The green box: left and top (the box's greater y), width and height both >= 0.
  float BoxLeft = 0, BoxTop = 0, BoxWidth = 0, BoxHeight = 0;
  bool BoxShown = false;

  void press(float x, float y);
  // Fits the box to the pointer; nothing changes while the pointer stays where it was.
  void move(float x, float y);
  // Ends the drag and hides the box; returns the new view (square, the box's upper-left corner
  // at the upper left, its longer side across the window), or `view` unchanged for a release at
  // the press point or a box smaller than the zoom limit allows.
  PlanView release(float x, float y, const PlanView& view, float totalWidth);
};

// Outer window sizes in twips.
struct FormSize {
  int Height = 0, Width = 0;
  bool operator==(const FormSize&) const = default;
};

inline constexpr int kPlanHeightOverWidth = 510;

// Size of a plan window the user maximised: 0.9 screen heights tall, 510 twips narrower.
FormSize MaximisedPlanSize(int screenHeight);

// Zoomable window: the side that changed wins when the window grew (compared with `last`), the
// smaller side wins when it shrank.
FormSize ZoomableResize(const FormSize& now, const FormSize& last);

// Fixed-scale windows: the larger side wins.
FormSize FixedScaleResize(const FormSize& now);

}  // namespace tesk
