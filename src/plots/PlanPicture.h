#pragma once
// A drawn plan as a display list in plan units (y grows upwards): black outline segments and
// texts. The painter turns it into pixels for a window, an image or a printer; the list itself
// knows nothing of devices or fonts.

#include <optional>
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
  // The legend line: a caption over the plan, in the window and not in the plan, so it stays
  // whole and in view whatever the view shows of the plan. Empty when the plan has none.
  std::string Caption;
  // The square extent the view of the whole plan shows: (0, 0) to (TotalWidth, TotalHeight).
  float TotalWidth = 0;
  float TotalHeight = 0;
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
// through or crowd (it is about as long as its line at this scale, or longer) moves out across
// the line, to its own side, past the ticks' ends, or, where another line runs there, on past an
// end of its line.
PlanBox PlaceText(const PlanPicture& picture, const PlanText& text, const PlanTextSize& size);

// Where each text of the picture stands (`sizes` a text), or nothing for a text left out: no text
// is drawn over another or so close that two numbers read as one. The pillar labels go first, in
// their order, each on up past a label before it that stands in its way; then the dimension
// numbers. A text that would still come too close to one placed before it is left out at this
// scale, and a closer view, with more room between the texts, shows it.
std::vector<std::optional<PlanBox>> PlaceTexts(const PlanPicture& picture,
                                               const std::vector<PlanTextSize>& sizes);

// The room a text keeps from another text and from its own dimension line's ticks.
double TextGap(const PlanTextSize& size);

}  // namespace tesk
