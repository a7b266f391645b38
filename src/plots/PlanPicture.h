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
  // A dimension number: the index in Lines of its dimension line, whose two end ticks follow it
  // there. -1 for pillar labels and the legend.
  int DimensionLine = -1;
  bool operator==(const PlanText&) const = default;
};

struct PlanPicture {
  std::vector<PlanLine> Lines;
  std::vector<PlanText> Texts;
  // The square extent the view of the whole plan shows: (0, 0) to (TotalWidth, TotalHeight).
  float TotalWidth = 0;
  float TotalHeight = 0;
  bool LegendDrawn = false;
  bool operator==(const PlanPicture&) const = default;
};

// A text's box in plan units (Bottom < Top).
struct PlanBox {
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
};

// A text's size in plan units: Width and Height as horizontal text in the surface's font (what
// the offsets of PlanText count in), DrawnLength and DrawnHeight along and across its run as it
// is drawn (a rotated text is drawn in a larger face).
struct PlanTextSize {
  double Width = 0, Height = 0, DrawnLength = 0, DrawnHeight = 0;
};

// Where a text of the picture stands. A dimension number that its own line or ticks would run
// through (it is longer than its line at this scale) moves out across the line, to its own side,
// past the ticks' ends, or, where another line runs there, on past an end of its line.
PlanBox PlaceText(const PlanPicture& picture, const PlanText& text, const PlanTextSize& size);

}  // namespace tesk
