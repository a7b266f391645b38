/*
 * Lays gobs and barriers around finished pillar corners, makes room for dimension lines and
 * centres the result in a square. Each step reads and rewrites the same PlanCoords store, so the
 * order in PreparePlan matters. Regions 2 and 3 are the barriers left and right of the pillars, 1
 * and 4 the gobs beyond them. Left-hand parts are placed outwards first and the plan is then
 * shifted right to make room; right-hand parts are measured from the shifted pillars.
 */
#include "plots/PlanRegions.h"

#include "plots/PlanGeometry.h"
#include "plots/PlanMath.h"

namespace tesk {

using planmath::Divide;
using planmath::MaxSingle;
using planmath::ToSingle;

namespace {

// Sums in double and rounds once on storing; a result beyond the 32-bit range raises the overflow
// error.
void Add(float& v, double d) { v = ToSingle(v + d); }

template <typename Table>
void AddToColumns(Table& t, int rows, float d) {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= 6; ++c) Add(t(r, c), d);
  }
}

// Corners 1 to 4 run from bottom left through bottom right and top right to top left. Corners 5
// and 6 are left for CalcGobAndBarrierCoords to fill.
void SetRectangle(PlanCoords& p, int r, double x1, double x2, double top) {
  p.RegionX1(r) = p.RegionX4(r) = ToSingle(x1);
  p.RegionX2(r) = p.RegionX3(r) = ToSingle(x2);
  p.RegionY1(r) = p.RegionY2(r) = 0;
  p.RegionY3(r) = p.RegionY4(r) = ToSingle(top);
}

// Drawn extent of a side gob: twice the barrier with the loose-extent option, else its own.
double DrawnExtent(const PlanInput& in, const SideGobRec& gob) {
  // A barrier of width 0 would double to an empty gob, so the gob's own extent is used then.
  if (in.Options.PlotGobExtLoose == 1 && gob.BarrierWidth > 0) return 2 * gob.BarrierWidth;
  return gob.Extent;
}

bool FirstGobShown(const PlanInput& in) {
  if (in.Analysis == PlanAnalysis::Vorna)
    return in.LoadingCondition == 2 || in.LoadingCondition == 3;
  return in.LoadingCondition >= 2;
}

}  // namespace

// Moves hidden regions and the crosscut dimension positions too, so anything derived from x
// coordinates after a call must use the shifted values.
void ShiftPlotX(const PlanInput& in, PlanCoords& p, float d) {
  const int rows = in.NumberEntries - 1;
  for (auto* r : {&p.RegionX1, &p.RegionX2, &p.RegionX3, &p.RegionX4, &p.RegionX5, &p.RegionX6}) {
    for (int k = 1; k <= 4; ++k) Add((*r)(k), d);
  }
  for (auto* t : {&p.PillarX1, &p.PillarX2, &p.PillarX3, &p.PillarX4}) AddToColumns(*t, rows, d);
  for (int i = 1; i <= rows; ++i) Add(p.XcutDimX(i), d);
  for (auto* t : {&p.BarrierPillarX1, &p.BarrierPillarX2, &p.BarrierPillarX3, &p.BarrierPillarX4}) {
    AddToColumns(*t, 2, d);
  }
}

void ShiftPlotY(const PlanInput& in, PlanCoords& p, float d) {
  const int rows = in.NumberEntries - 1;
  for (auto* r : {&p.RegionY1, &p.RegionY2, &p.RegionY3, &p.RegionY4, &p.RegionY5, &p.RegionY6}) {
    for (int k = 1; k <= 4; ++k) Add((*r)(k), d);
  }
  for (auto* t : {&p.PillarY1, &p.PillarY2, &p.PillarY3, &p.PillarY4}) AddToColumns(*t, rows, d);
  for (auto* t : {&p.BarrierPillarY1, &p.BarrierPillarY2, &p.BarrierPillarY3, &p.BarrierPillarY4}) {
    AddToColumns(*t, 2, d);
  }
  for (int k = 1; k <= 3; ++k) Add(p.GobDimY(k), d);
}

void CalcGobAndBarrierCoords(const PlanInput& in, const RowGeomRec& geom, PlanCoords& p) {
  const int n = in.NumberEntries;
  const double ew = in.EntryWidth;
  const bool longwall = in.Analysis == PlanAnalysis::Fenu;

  // Height of the regions; the longwall plan may stop them at its highest pillar.
  float top = 0;
  if (longwall && in.Options.PlotGobLengthShort != 0) {
    top = p.MaxPillarTop;
  } else {
    top = ToSingle(1.2 * p.TotalHeight);
  }
  p.TotalHeight = longwall ? ToSingle(1.2 * top) : top;

  for (int r = 1; r <= 4; ++r) p.RegionShown(r) = 0;

  if (FirstGobShown(in)) {
    const double b1 = in.SideGob1.BarrierWidth;
    const double left = p.PillarX1(1, 1);
    // With entries of 20, PillarX1(1, 1) at 20, a barrier of 50 and a drawn extent of 100, the
    // barrier first spans -50 to 0 and the gob -150 to -50. The shift of 150 then puts the gob at
    // 0 to 100.
    SetRectangle(p, 2, left - ew - b1, left - ew, top);
    const double e1 = DrawnExtent(in, in.SideGob1);
    // A row of pillars left beside the barrier pushes the gob one row (and two entries) out.
    const double rowA = in.RowAFlag != 0 ? ew + in.WidthA + ew : 0.0;
    const double gobRight = p.RegionX1(2) - rowA;
    SetRectangle(p, 1, gobRight - e1, gobRight, top);
    p.RegionShown(1) = p.RegionShown(2) = 1;
    ShiftPlotX(in, p, ToSingle(e1 + b1 + rowA));
    p.TotalWidth = ToSingle(p.TotalWidth + b1 + e1 + rowA);
    p.TotalHeight = top;
    EqualizeCoords(p.TotalWidth, p.TotalHeight);

    if (in.LoadingCondition == 3) {
      const double b2 = in.SideGob2.BarrierWidth;
      const double x1 = ew + p.PillarX2(n - 1, 1);
      SetRectangle(p, 3, x1, x1 + b2, top);
      const double e2 = DrawnExtent(in, in.SideGob2);
      const double rowB = in.RowBFlag != 0 ? ew + in.WidthB + ew : 0.0;
      const double gobLeft = p.RegionX2(3) + rowB;
      SetRectangle(p, 4, gobLeft, gobLeft + e2, top);
      p.RegionShown(3) = p.RegionShown(4) = 1;
      p.TotalWidth = ToSingle(p.TotalWidth + b2 + e2 + rowB);
      EqualizeCoords(p.TotalWidth, p.TotalHeight);
    }
  }

  // Without a slab cut, corners 5 and 6 coincide with corner 4 and the outline stays a rectangle.
  // This must precede the cuts, which move corner 4 and rely on the old upper left kept here.
  for (int r = 1; r <= 4; ++r) {
    p.RegionX5(r) = p.RegionX6(r) = p.RegionX4(r);
    p.RegionY5(r) = p.RegionY6(r) = p.RegionY4(r);
  }

  // Slab cuts: a notch in the barrier's side next to the section, starting at the upper edge of
  // the crosscut above pillar 4 of the neighbouring row.
  const double sc1 = in.SideGob1.SlabCut;
  if (sc1 > 0 && p.RegionShown(2) != 0) {
    // Dividing by the sine lengthens both steps for a slanted crosscut. At 30 degrees, an entry of
    // 20 starts the notch 40 above the pillar corner, and a cut of 10 rises 20 to its full depth.
    const double sa1 = SinOfAngle(geom.RowXcutAngle(1));
    p.RegionX4(2) = ToSingle(p.RegionX3(2) - sc1);
    p.RegionX5(2) = p.RegionX4(2);
    p.RegionY3(2) = ToSingle(p.PillarY4(1, 4) + Divide(ew, sa1, "crosscut angle"));
    p.RegionY4(2) = ToSingle(p.RegionY3(2) + Divide(sc1, sa1, "crosscut angle"));
  }
  const double sc2 = in.SideGob2.SlabCut;
  if (sc2 > 0 && p.RegionShown(3) != 0) {
    const double sa2 = SinOfAngle(geom.RowXcutAngle(n - 1));
    // Mirrored on the barrier's left edge: corner 6 starts the notch, 5 ends its slope and 4
    // carries the cut face to the top.
    p.RegionX5(3) = ToSingle(p.RegionX6(3) + sc2);
    p.RegionX4(3) = p.RegionX5(3);
    p.RegionY6(3) = ToSingle(p.PillarY3(n - 1, 4) + Divide(ew, sa2, "crosscut angle"));
    p.RegionY5(3) = ToSingle(p.RegionY6(3) + Divide(sc2, sa2, "crosscut angle"));
  }
}

void CalcDimCoords(const PlanInput& in, const RowGeomRec& geom, PlanCoords& p) {
  const int n = in.NumberEntries;
  const double ew = in.EntryWidth;
  double m = 0;  // room for the crosscut dimension columns
  for (int i = 1; i <= n - 1; ++i) {
    p.XcutDimShown(i) = 0;
    if (in.Options.PlotXcutDims != 1) continue;
    const double left = p.RegionShown(1) != 0 ? p.RegionX1(1) : p.PillarX1(1, 1);
    // Setting 0 gives each row its own column, 1 a single column for row 1. With four entries of
    // 20 and the left edge at 0, the columns stand at -60, -40 and -20 and m becomes 60.
    if (in.Options.PlotSingleXcutDims == 0) {
      m += ew;
      p.XcutDimX(i) = ToSingle(left - (n - i) * ew);
      p.XcutDimShown(i) = 1;
    } else if (in.Options.PlotSingleXcutDims == 1 && i == 1) {
      m += ew;
      p.XcutDimX(1) = ToSingle(left - ew);
      p.XcutDimShown(1) = 1;
    }
  }
  if (in.Options.PlotGobDims == 1) {
    p.GobDimY(1) = ToSingle(geom.RowXcutSpacing(1) / 2.0);
    if (in.SideGob1.SlabCut > 0 && p.RegionShown(2) != 0) {
      p.GobDimY(2) = ToSingle(p.RegionY5(2) + ew);
      p.SlabDimValue(2) = ToSingle(in.SideGob1.SlabCut);
    }
    if (in.SideGob2.SlabCut > 0 && p.RegionShown(3) != 0) {
      p.GobDimY(3) = ToSingle(p.RegionY3(3) + ew);
      p.SlabDimValue(3) = ToSingle(in.SideGob2.SlabCut);
    }
  }
  // The same room on both sides; only the shift of the coordinates is a 32-bit value.
  p.TotalWidth = ToSingle(p.TotalWidth + m + 2 * ew);
  // Brings the dimension columns, placed left of the drawing, back inside, so they must be set
  // before it.
  ShiftPlotX(in, p, ToSingle(m + 2 * ew));
  p.TotalWidth = ToSingle(p.TotalWidth + m + 2 * ew);
  EqualizeCoords(p.TotalWidth, p.TotalHeight);
}

void AdjustPlot(const PlanInput& in, PlanCoords& p) {
  const int n = in.NumberEntries;
  int shown = 0;
  for (int r = 1; r <= 4; ++r) shown += p.RegionShown(r) != 0 ? 1 : 0;

  // Taken before the shift, which moves the plan by half the free width: with a width of 200 and
  // this edge at 160, by 20, and the width becomes 220.
  const float right = p.RegionShown(3) != 0 ? p.RegionX2(4) : p.PillarX2(n - 1, 1);
  if (shown == 0) p.TotalHeight = ToSingle(p.TotalHeight * 1.2);
  const double w = p.TotalWidth;
  // Only the coordinates take the shift as a 32-bit value; the width adds it unrounded.
  const double dx = Divide(w - right, w, "plan width") / 2 * w;
  ShiftPlotX(in, p, ToSingle(dx));
  p.TotalWidth = ToSingle(w + dx);
  EqualizeCoords(p.TotalWidth, p.TotalHeight);

  // The top is judged by column 6 of the two edge rows and by the gobs, whose upper corners no
  // slab cut moves.
  float top = MaxSingle(p.PillarY3(1, 6), p.PillarY3(n - 1, 6));
  if (shown > 0) {
    const bool first = p.RegionShown(1) != 0;
    const bool second = p.RegionShown(3) != 0;
    float g = 0;
    if (first && !second) g = p.RegionY6(1);
    if (second && !first) g = p.RegionY3(4);
    if (first && second) g = MaxSingle(p.RegionY6(1), p.RegionY3(4));
    top = MaxSingle(top, g);
  }
  const double h = p.TotalHeight;
  ShiftPlotY(in, p, ToSingle(Divide(h - top, h, "plan height") / 2 * h));
}

bool PreparePlan(const PlanInput& in, RowGeomRec& geom, PlanCoords& plan, bool withDimensions) {
  PreparePillarPlot(in, geom, plan);
  CalcGobAndBarrierCoords(in, geom, plan);
  if (withDimensions) CalcDimCoords(in, geom, plan);
  // AdjustPlot divides by both extents, so an empty plan leaves here with its coordinates
  // uncentred.
  if (plan.TotalWidth == 0 || plan.TotalHeight == 0) return false;
  AdjustPlot(in, plan);
  return true;
}

}  // namespace tesk
