#pragma once
// A drawn plan as a display list in plan units (y grows upwards): black outline segments and
// texts. The painter turns it into pixels for a window, an image or a printer; the list itself
// knows nothing of devices or fonts.

#include <string>
#include <vector>

namespace tesk {

struct PlanLine {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool operator==(const PlanLine&) const = default;
};

// A text whose top-left corner goes to (X, Y) moved by multiples of the text's own width and
// height, both measured as horizontal text in the surface's font and converted to plan units
// (WidthsX = -0.5 centres it on X). A rotated text runs upwards from that point (90 degrees
// counter-clockwise) in "Arial" at 1.5 times the surface's font size.
struct PlanText {
  std::string Text;
  float X = 0, Y = 0;
  float WidthsX = 0;
  float WidthsY = 0;
  float HeightsX = 0;
  bool Rotated = false;
  bool operator==(const PlanText&) const = default;
};

struct PlanPicture {
  std::vector<PlanLine> Lines;
  std::vector<PlanText> Texts;
  // The square extent the view of the whole plan shows: (0, 0) to (TotalWidth, TotalHeight).
  float TotalWidth = 0;
  float TotalHeight = 0;
  bool LegendDrawn = false;
};

}  // namespace tesk
