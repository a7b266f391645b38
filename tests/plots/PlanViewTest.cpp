// View arithmetic of the plan windows and their window-size rules.
#include <gtest/gtest.h>

#include <cmath>

#include "plots/PlanView.h"

namespace tesk {
namespace {

// Plan y grows upward, so Top is the larger y and Height is negative; Top + Height is the lower
// edge.
void ExpectView(const PlanView& v, float left, float top, float width, float height) {
  EXPECT_NEAR(v.Left, left, 1e-3);
  EXPECT_NEAR(v.Top, top, 1e-3);
  EXPECT_NEAR(v.Width, width, 1e-3);
  EXPECT_NEAR(v.Height, height, 1e-3);
}

// The upper-left corner is (0, height) and the lower-right (width, 0), whichever side is longer:
// a view that swapped or squared the sides would draw a wide or a tall plan distorted.
TEST(PlanView, WholePlanMapsTheExtentCornerToCorner) {
  const struct { float width, height; } extents[] = {{900, 900}, {1250, 480}, {320, 1010.5f}};
  for (const auto& e : extents) {
    SCOPED_TRACE(testing::Message() << e.width << " x " << e.height);
    const PlanView v = WholePlanView(e.width, e.height);
    ExpectView(v, 0, e.height, e.width, -e.height);
    EXPECT_FLOAT_EQ(v.Left + v.Width, e.width);
    EXPECT_FLOAT_EQ(v.Top + v.Height, 0);
  }
}

TEST(PlanView, ZoomStepsWorkAboutTheCentreAndCancelExactly) {
  const PlanView whole = WholePlanView(900, 900);
  // Each step is a factor of 1.5: 900 / 1.5 = 600, and half of that either side of 450 gives left
  // 150 and top 750.
  ExpectView(*ZoomedView(whole, 1, 900), 150, 750, 600, -600);       // two thirds about (450, 450)
  ExpectView(*ZoomedView(whole, -1, 900), -225, 1125, 1350, -1350);  // half as much again
  ExpectView(*ZoomedView(whole, 2, 900), 250, 650, 400, -400);
  const PlanView odd{13.7f, 911.3f, 877.1f, -877.1f};
  // Compared exactly with uneven values, so no steps must mean no rounding either.
  EXPECT_EQ(*ZoomedView(odd, 0, 900), odd);
}

TEST(PlanView, ZoomStopsAtAThousandthAndAThousandTimesTheWholePlan) {
  const PlanView whole = WholePlanView(900, 900);
  ASSERT_TRUE(ZoomedView(whole, 17, 900));  // 900 / 1.5^17 = 0.91
  // 900 / 1.5^18 = 0.61 is below a thousandth of 900, which is 0.9. The result is then empty, so
  // callers test it before using it.
  EXPECT_FALSE(ZoomedView(whole, 18, 900));
  ASSERT_TRUE(ZoomedView(whole, -17, 900));
  // Outward, 17 steps give about 887,000, under the limit of 900,000; 18 give about 1,330,000.
  EXPECT_FALSE(ZoomedView(whole, -18, 900));
  const PlanView far = *ZoomedView(whole, -17, 900);
  EXPECT_TRUE(std::isfinite(far.Left) && std::isfinite(far.Top));
}

struct DragCase {
  const char* name;
  float x0, y0, x1, y1;
  PlanView expected;
};

TEST(PlanView, ZoomBoxGivesASquareViewFromItsUpperLeftCorner) {
  const PlanView whole = WholePlanView(900, 900);
  // The longer side of the box sets the square: 300 x 200 and 50 x 300 both give 300. A click or a
  // tiny box returns the view passed in.
  const DragCase cases[] = {
      {"down right", 100, 800, 400, 600, {100, 800, 300, -300}},
      {"reverse", 400, 600, 100, 800, {100, 800, 300, -300}},
      {"tall box", 100, 800, 150, 500, {100, 800, 300, -300}},
      {"click", 100, 800, 100, 800, whole},
      {"too small", 100, 800, 100.5f, 799.8f, whole},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomDrag drag;
    drag.press(c.x0, c.y0);
    drag.move(c.x1, c.y1);
    const PlanView v = drag.release(c.x1, c.y1, whole, 900);
    ExpectView(v, c.expected.Left, c.expected.Top, c.expected.Width, c.expected.Height);
    EXPECT_FALSE(drag.Dragging);
    EXPECT_FALSE(drag.BoxShown);
  }
}

TEST(PlanView, ZoomBoxFollowsThePointerInEitherDirection) {
  ZoomDrag drag;
  drag.press(100, 500);
  drag.move(100, 500);
  EXPECT_FALSE(drag.BoxShown);  // no move yet
  drag.move(40, 700);
  EXPECT_TRUE(drag.BoxShown);
  EXPECT_EQ(drag.BoxLeft, 40);
  EXPECT_EQ(drag.BoxWidth, 60);
  EXPECT_EQ(drag.BoxTop, 700);
  EXPECT_EQ(drag.BoxHeight, 200);
  // The box is measured from the press point (100, 500), not from the last position, so crossing
  // it swaps the edges.
  drag.move(160, 450);
  EXPECT_EQ(drag.BoxLeft, 100);
  EXPECT_EQ(drag.BoxWidth, 60);
  EXPECT_EQ(drag.BoxTop, 500);
  EXPECT_EQ(drag.BoxHeight, 50);
}

TEST(PlanView, ResizeRulesKeepTheWindow510TwipsTallerThanWide) {
  struct Case {
    const char* name;
    // Sizes are height first, then width: 7230 - 6720 = 510.
    FormSize now, last;
    FormSize zoomable, fixed;
  };
  const Case cases[] = {
      {"grew taller", {8000, 6720}, {7230, 6720}, {8000, 7490}, {8000, 7490}},
      {"grew wider", {7230, 8000}, {7230, 6720}, {8510, 8000}, {8510, 8000}},
      {"shrank in height", {6000, 6720}, {7230, 6720}, {6000, 5490}, {7230, 6720}},
      {"shrank in width", {7230, 6000}, {7230, 6720}, {6510, 6000}, {7230, 6720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The side that changed since the last size leads: height 6000 gives width 5490.
    EXPECT_EQ(ZoomableResize(c.now, c.last), c.zoomable);
    // No last size is needed, as the larger side wins: height 6000 yields to 6720 + 510 = 7230.
    EXPECT_EQ(FixedScaleResize(c.now), c.fixed);
  }
  // Nine tenths of the given height: 0.9 x 11520 = 10368, and 510 less for the width.
  EXPECT_EQ(MaximisedPlanSize(11520), (FormSize{10368, 9858}));
}

}  // namespace
}  // namespace tesk
