#pragma once
// The scale of a graph's axis: the axis runs a little beyond the smallest and largest data values,
// so that the symbols at the ends are not cut by the plot's edge, and carries ticks at round
// values inside. Both axes of a graph use it.

namespace tesk {

struct GraphAxisScale {
  double Min = 0;  // axis ends, in the data's unit
  double Max = 1;
  double TickAnchor = 0;    // one tick value; the others follow every TickInterval
  double TickInterval = 1;  // 1, 2, 2.5 or 5 times a power of ten
  int TickDecimals = 0;     // decimals the tick values need (200, 2.5, 0.05)
};

// For data from lo to hi (lo < hi): the ends lie 4 % of the data's span outside it; the ticks
// divide the data into 3 to 6 round steps.
GraphAxisScale GraphAxisScaleFor(double lo, double hi);

}  // namespace tesk
