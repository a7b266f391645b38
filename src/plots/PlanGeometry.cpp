/*
 * Calculates where the pillars of a plan lie from the entry centres, the entry width and the
 * crosscut spacings and angles. PreparePillarPlot drives the work: it checks the entry count, sets
 * the row offsets, clears the flags and extents, then places six pillars per row. The offsets have
 * to come first, because CalcPillarCorners adds them to each pillar's height. Results go into the
 * caller's geometry and plan records, calculated in double and stored as float.
 */
#include "plots/PlanGeometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "plots/PlanMath.h"

namespace tesk {

using planmath::Divide;
using planmath::ToSingle;

namespace {

int MaxEntries(const PlanInput& in) {
  return in.Analysis == PlanAnalysis::Vorna ? kVornaMaxEntries : kFenuMaxEntries;
}

bool BeltEntryOne(const PlanInput& in) {
  return in.Analysis == PlanAnalysis::Fenu && in.Options.PlotBeltLWEntryOne == 1;
}

// First row of the right half of the chevron; every row with the longwall belt-entry pattern.
int MidRow(const PlanInput& in) { return BeltEntryOne(in) ? 1 : in.NumberEntries / 2 + 1; }

bool IsSquareRow(const PlanInput& in, int row) {
  const double angle = in.AdvancedGeometry != 0 ? in.AdvXcutAngles(row) : in.XcutAngle;
  return angle == 90.0;
}

// Sum of the centre distances 1..k: the left rib of entry k + 1 measured from that of entry 1.
double CentresUpTo(const PlanInput& in, int k) {
  double s = 0;
  for (int i = 1; i <= k; ++i) s += in.EntryCenters(i);
  return s;
}

// PreparePillarPlot calls this before it changes anything, so a rejected plan leaves both records
// untouched.
void CheckEntries(const PlanInput& in) {
  if (in.NumberEntries > MaxEntries(in)) {
    throw std::out_of_range("Subscript out of range: " + std::to_string(in.NumberEntries) +
                            " entries");
  }
}

void SetRowOffsets(const PlanInput& in, RowGeomRec& geom) {
  const int n = in.NumberEntries;
  const double ew = in.EntryWidth;
  for (int k = 1; k <= n; ++k) geom.RowYOffset(k) = ToSingle(2 * ew);
  // Height a crosscut gains over a horizontal run: at 60 degrees a run of 80 gives 80 * 0.577 =
  // 46.2. A right angle returns exactly 0, so square rows keep the common offset of two entry
  // widths.
  auto shifted = [&](int from, double run) {
    const float angle = geom.RowXcutAngle(from);
    if (angle == 90.0f) return 0.0;
    return planmath::CotDegrees(angle, kPlanDegToRad) * run;
  };
  if (BeltEntryOne(in)) {
    // All crosscuts slope the same way.
    for (int l = 1; l <= n - 1; ++l) {
      geom.RowYOffset(l + 1) = ToSingle(geom.RowYOffset(l) + shifted(l, in.EntryCenters(l)));
    }
    return;
  }
  // Chevron: the right half rises to the right and runs straight on across the entries, the left
  // half falls to the right and crosses each of its entries level.
  const int mid = n / 2 + 1;
  // Must run before the left half: row mid builds on row mid - 1 while that still holds the
  // starting offset, which the next loop replaces.
  for (int l = mid; l <= n - 1; ++l) {
    geom.RowYOffset(l) = ToSingle(geom.RowYOffset(l - 1) + shifted(l - 1, in.EntryCenters(l - 1)));
  }
  // Goes from the middle outward, each row building on its right neighbour. The run leaves out the
  // entry width, because the crosscut is level there.
  for (int l = mid - 1; l >= 1; --l) {
    geom.RowYOffset(l) = ToSingle(geom.RowYOffset(l + 1) + shifted(l, in.EntryCenters(l) - ew));
  }
}

}  // namespace

// An angle of 0 gives 1, the sine of a right angle, so the divisions by this result do not meet a
// zero.
float SinOfAngle(float angle) {
  if (angle == 0) return 1.0f;
  return static_cast<float>(std::sin(angle * kPlanDegToRad));
}

// Raises the smaller value to the larger: 300 and 450 both become 450.
void EqualizeCoords(float& a, float& b) {
  if (!(a > b)) {
    a = b;
  } else {
    b = a;
  }
}

void CalcPillarDims(const PlanInput& in, const RowGeomRec& geom, int row, float& width,
                    float& length, bool& exchanged) {
  const double ew = in.EntryWidth;
  const double c = in.EntryCenters(row);
  const double s = geom.RowXcutSpacing(row);
  const double sa = SinOfAngle(geom.RowXcutAngle(row));
  width = ToSingle(c - ew);
  length = ToSingle(s - Divide(ew, sa, "crosscut angle"));
  exchanged = false;
  // Example: centres 100, entry 20, spacing 90, angle 60. The first sizes are 80 and 90 - 23.1 =
  // 66.9, so they are exchanged: the width becomes 0.866 * 90 - 20 = 57.9, square to the
  // crosscuts, and the length 80 / 0.866 = 92.4, along them.
  if (width > length) {
    exchanged = true;
    width = ToSingle(sa * s - ew);
    length = ToSingle((c - ew) * Divide(1.0, sa, "crosscut angle"));
  }
}

void CalcPillarCorners(const PlanInput& in, const RowGeomRec& geom, PlanCoords& plan, int row,
                       int column) {
  const int n = in.NumberEntries;
  const int i = row;
  const int j = column;
  const double ew = in.EntryWidth;
  const double S = CentresUpTo(in, n - 1);
  // Also the right side of pillar row i, since x = 0 is the left rib of entry 1.
  const double Si = CentresUpTo(in, i);
  const float a = geom.RowXcutAngle(i);
  const bool square = IsSquareRow(in, i);
  const double sa = SinOfAngle(a);

  // Top of the pillar and the last crosscut pitch.
  double y0 = 0;
  double t = 0;
  if (square) {
    const double s = in.AdvancedGeometry != 0 ? geom.RowXcutSpacing(i) : in.XcutSpacing;
    for (int k = 1; k <= j; ++k) y0 += s;
    t = s;
  } else {
    for (int k = 1; k <= j; ++k) {
      float w = 0;
      float l = 0;
      bool exchanged = false;
      CalcPillarDims(in, geom, i, w, l, exchanged);
      const double acrossEntry = Divide(ew, sa, "crosscut angle");
      // Both cases lead back to the row's crosscut spacing: in the exchanged example above, 57.9 /
      // 0.866 + 23.1 = 90.
      t = exchanged ? Divide(w, sa, "crosscut angle") + acrossEntry : acrossEntry + l;
      y0 += t;
    }
  }
  y0 += geom.RowYOffset(i);
  // Builds up over the calls for one plan; PreparePillarPlot sets it back to 0 at the start.
  if (in.Analysis == PlanAnalysis::Fenu && plan.MaxPillarTop < y0) plan.MaxPillarTop = ToSingle(y0);

  // Pillars of the rows left beside the barriers: always rectangles. Row B (right of the section)
  // takes the crosscut positions of the first row, row A (left) those of the last.
  const double barrierBottom = y0 - t + ew;
  auto setBarrierPillar = [&](int b, double x1, double x2) {
    plan.BarrierPillarX1(b, j) = plan.BarrierPillarX4(b, j) = ToSingle(x1);
    plan.BarrierPillarX2(b, j) = plan.BarrierPillarX3(b, j) = ToSingle(x2);
    plan.BarrierPillarY1(b, j) = plan.BarrierPillarY2(b, j) = ToSingle(barrierBottom);
    plan.BarrierPillarY3(b, j) = plan.BarrierPillarY4(b, j) = ToSingle(y0);
  };
  if (i == 1 && in.RowBFlag == 1) {
    // From the right rib of the last entry: the barrier, one more entry, then the pillar.
    const double x1 = S + ew + in.SideGob2.BarrierWidth + ew;
    setBarrierPillar(2, x1, x1 + in.WidthB);
  }
  if (i == n - 1 && in.RowAFlag == 1) {
    // Mirrors row B to the left of x = 0: a barrier of 50, an entry of 20 and a WidthA of 60 put
    // the pillar between -130 and -70.
    const double x2 = -in.SideGob1.BarrierWidth - ew;
    setBarrierPillar(1, x2 - in.WidthA, x2);
  }

  plan.PillarX1(i, j) = plan.PillarX4(i, j) = ToSingle(Si - in.EntryCenters(i) + ew);
  plan.PillarX2(i, j) = plan.PillarX3(i, j) = ToSingle(Si);
  if (square) {
    // With spacing 90, entry 20 and offset 40 the first pillar runs from 130 - 90 + 20 = 60 up to
    // 130, a height of 70.
    plan.PillarY1(i, j) = plan.PillarY2(i, j) = ToSingle(y0 - t + ew);
    plan.PillarY3(i, j) = plan.PillarY4(i, j) = ToSingle(y0);
    return;
  }
  // A skewed crosscut takes up more than the entry width when measured along the entry: 20 / sin
  // 60 = 23.1.
  plan.PillarY1(i, j) = ToSingle(y0 - t + Divide(ew, sa, "crosscut angle"));
  plan.PillarY4(i, j) = ToSingle(y0);
  // Drawn level, because the tilt below would be 90 degrees, where the tangent has no finite
  // value.
  if (a == 0) {
    plan.PillarY2(i, j) = plan.PillarY1(i, j);
    plan.PillarY3(i, j) = plan.PillarY4(i, j);
    return;
  }
  // For 60 degrees the right half gets 30 and rises to the right; the left half gets 150, whose
  // tangent is negative, and falls by the same amount.
  const double tilt = i >= MidRow(in) ? (90.0 - a) : (a + 90.0);
  const double d = (in.EntryCenters(i) - ew) * std::tan(tilt * kPlanDegToRad);
  plan.PillarY2(i, j) = ToSingle(plan.PillarY1(i, j) + d);
  plan.PillarY3(i, j) = ToSingle(plan.PillarY4(i, j) + d);
}

void PreparePillarPlot(const PlanInput& in, RowGeomRec& geom, PlanCoords& plan) {
  CheckEntries(in);
  const int n = in.NumberEntries;
  SetRowOffsets(in, geom);

  const int clearRows = in.Analysis == PlanAnalysis::Vorna ? 10 : 6;
  for (int r = 1; r <= clearRows; ++r) {
    for (int c = 1; c <= 10; ++c) plan.PillarShown(r, c) = 0;
  }
  plan.TotalWidth = 0;
  plan.TotalHeight = 0;
  if (in.Analysis == PlanAnalysis::Fenu) plan.MaxPillarTop = 0;

  for (int i = 1; i <= n - 1; ++i) {
    for (int j = 1; j <= 6; ++j) {
      if (j <= 4) {
        plan.PillarShown(i, j) = 1;
      } else if (in.LoadingCondition >= 1) {
        // Pillars left in the active panel.
        plan.PillarShown(i, j) = in.PillarLeft(i) == 1 ? 1 : 0;
      }
      // Runs for hidden pillars too, because the extents below and the active-gob dimension read
      // column 6 whether or not it is drawn.
      CalcPillarCorners(in, geom, plan, i, j);
    }
    plan.TotalHeight = std::max(plan.TotalHeight, plan.PillarY3(i, 6));
    plan.TotalWidth = std::max(plan.TotalWidth, plan.PillarX3(i, 6));
  }
  // Makes the drawing extent square, with the larger of width and height on both sides.
  EqualizeCoords(plan.TotalWidth, plan.TotalHeight);
}

}  // namespace tesk
