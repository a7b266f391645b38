/*
 * Turns a prepared plan into a display list of lines and texts in plan units. DrawPlan chooses the
 * sequence from the analysis, the window kind and the loading condition, and the drawing functions
 * append to one shared picture. Corners, regions and extents come from the plan coordinates, so a
 * preparation step must have filled them first. The text of a dimension stores the index of its
 * line, so inserting or removing earlier lines would tie the number to the wrong one.
 */
#include "plots/PlanDrawing.h"

#include <algorithm>
#include <cmath>

#include "plots/PlanGeometry.h"
#include "services/NumberText.h"
#include "services/UnitLabels.h"

namespace tesk {

namespace {

constexpr const char* kLegendTail = ".  Entries shown from left to right.";

bool IsFenu(const PlanDrawing& d) { return d.In.Analysis == PlanAnalysis::Fenu; }

std::string Whole(double value) { return Format(value, "#0"); }

void AddLine(PlanPicture& p, float x1, float y1, float x2, float y2) {
  p.Lines.push_back({x1, y1, x2, y2});
}

// A dimension line with its end ticks, TotalWidth / 75 to each side, across the line; returns
// the line's index, which its number keeps.
int AddDimension(PlanPicture& p, const PlanDrawing& d, float x1, float y1, float x2, float y2) {
  // Taken before the line is added, so it names the dimension line itself; the two ticks follow at
  // index + 1 and index + 2.
  const int index = static_cast<int>(p.Lines.size());
  AddLine(p, x1, y1, x2, y2);
  // With a TotalWidth of 300 a tick reaches 4 units to each side and is 8 long.
  const float tick = d.Coords.TotalWidth / 75.0f;
  const double len = std::hypot(double(x2) - x1, double(y2) - y1);
  // Unit normal of the line; a line of no length gets vertical ticks.
  const float nx = len > 0 ? static_cast<float>(-(double(y2) - y1) / len) : 0.0f;
  // A horizontal line from (0, 0) to (10, 0) gives the normal (0, 1), so its ticks stand vertical.
  const float ny = len > 0 ? static_cast<float>((double(x2) - x1) / len) : 1.0f;
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
    AddLine(p, x + nx * tick, y + ny * tick, x - nx * tick, y - ny * tick);
  return index;
}

void AddOutline(PlanPicture& p, float x1, float y1, float x2, float y2, float x3, float y3,
                float x4, float y4) {
  AddLine(p, x1, y1, x4, y4);
  AddLine(p, x4, y4, x3, y3);
  AddLine(p, x3, y3, x2, y2);
  AddLine(p, x2, y2, x1, y1);
}

// The number of a horizontal dimension, centred under its line.
void AddCentredText(PlanPicture& p, int dimension, std::string text, float xa, float xb, float y) {
  p.Texts.push_back({std::move(text), xa + (xb - xa) / 2, y, -0.5f, 0, 0, false, dimension});
}

// Rows below mid carry their label at the upper-left corner, the others at the upper-right
// corner, the label's right edge on the pillar's: each label stands above its own pillar, clear
// of the next row's. (A rotated text is 1.5 text heights wide, PlanPicture.h.)
int LabelMid(const PlanDrawing& d) {
  // With the belt-entry option every row counts as right half. Otherwise five entries give 5 / 2 +
  // 1 = 3: rows 1 and 2 are labelled at the left, rows 3 and 4 at the right. The split is the same
  // as that of MidRow in PlanGeometry.cpp, so for crosscut angles below 90 the label sits at the
  // higher of the two top corners.
  if (IsFenu(d) && d.In.Options.PlotBeltLWEntryOne == 1) return 1;
  return d.In.NumberEntries / 2 + 1;
}

void AddLabel(PlanPicture& p, const PlanDrawing& d, int row, std::string text, float x1, float y4,
              float x3, float y3) {
  if (row < LabelMid(d))
    p.Texts.push_back({std::move(text), x1, y4, 0, 0, 0, true});
  else
    p.Texts.push_back({std::move(text), x3, y3, 0, 0, -1.5f, true});
}

// A row is square when its crosscut angle (per row with advanced geometry) is exactly 90.
bool SquareRow(const PlanDrawing& d, int row) {
  const double angle = d.In.AdvancedGeometry != 0 ? d.In.AdvXcutAngles(row) : d.In.XcutAngle;
  return angle == 90;
}

std::string PillarDimensionsText(const PlanDrawing& d, int row) {
  const PlanCoords& c = d.Coords;
  // The row's labelled column: 6 when its pillars are left in the panel, otherwise 4. DrawPillar
  // makes the same choice, and the two must stay in step.
  const int col = d.In.PillarLeft(row) == 1 ? 6 : 4;
  double a = 0, b = 0;
  // A square pillar is measured from its drawn corners. Those of a skewed one do not give its
  // sides directly, so they come from CalcPillarDims.
  if (SquareRow(d, row)) {
    a = double(c.PillarX2(row, col)) - c.PillarX1(row, col);
    b = double(c.PillarY4(row, col)) - c.PillarY1(row, col);
  } else {
    float w = 0, l = 0;
    bool exchanged = false;
    CalcPillarDims(d.In, d.Geom, row, w, l, exchanged);
    // CalcPillarDims swaps the sides when needed so that the shorter counts as width. Swapping
    // back keeps the side along the crosscut first in the text, whichever is longer.
    a = exchanged ? l : w;
    b = exchanged ? w : l;
  }
  return Whole(a) + "x" + Whole(b);
}

void AddLegend(PlanPicture& p, const PlanDrawing& d) {
  // Called for each detailed pillar, but the first one that yields a legend fixes the caption.
  if (p.Caption.empty()) p.Caption = PlanLegend(d);
}

}  // namespace

std::string PlanStressLabel(int unitSystem, int outputStrUnits) {
  if (unitSystem == MetricUnits) return UnitLabels(MetricUnits, 4);
  if (outputStrUnits == 0) return UnitLabels(EnglishUnits, 1);
  if (outputStrUnits == 1) return UnitLabels(EnglishUnits, 4);
  return {};
}

std::string PlanCapacityLabel(int unitSystem, int outputStrGradUnits) {
  if (unitSystem == MetricUnits) return UnitLabels(MetricUnits, 5);
  if (outputStrGradUnits == 0) return UnitLabels(EnglishUnits, 5);
  if (outputStrGradUnits == 1) return UnitLabels(EnglishUnits, 6);
  return {};
}

std::string PlanLegend(const PlanDrawing& d) {
  const std::string prefix = IsFenu(d) ? "TESK (LW): " : "TESK: ";
  const PlanDrawValues& v = d.Values;
  switch (v.PlotType) {
    case 1: {
      // Drops the leading blank and bracket, because the legend text has already opened one: "
      // (ft)" becomes "ft)", giving "(width*length, ft)". The size check also keeps substr from
      // throwing on a shorter label.
      const std::string unit = v.LengthLabel.size() > 2 ? v.LengthLabel.substr(2) : std::string();
      return prefix + "Actual Pillar Dimensions (width*length, " + unit + kLegendTail;
    }
    case 2:
      return prefix + "Unit Pillar Strength" + v.StressLabel + kLegendTail;
    case 3:
      return prefix + "Pillar Load Bearing Capacity" + v.CapacityLabel + kLegendTail;
    default:
      return {};
  }
}

void DrawPillar(PlanPicture& p, const PlanDrawing& d, int i, int j) {
  const PlanCoords& c = d.Coords;
  const float x1 = c.PillarX1(i, j), y1 = c.PillarY1(i, j), x2 = c.PillarX2(i, j),
              y2 = c.PillarY2(i, j);
  const float x3 = c.PillarX3(i, j), y3 = c.PillarY3(i, j), x4 = c.PillarX4(i, j),
              y4 = c.PillarY4(i, j);
  AddOutline(p, x1, y1, x2, y2, x3, y3, x4, y4);
  // Without Detail a pillar is its outline alone, and the legend stays unset.
  if (!d.Values.Detail) return;
  const float ew = static_cast<float>(d.In.EntryWidth);
  const float spacing = d.Geom.RowXcutSpacing(i);
  if (d.Values.PlotEntryDims == 1 && j == 1) {
    const float xa = x1 - ew / 2, xb = x2 + ew / 2, yd = y1 - spacing / 2;
    AddCentredText(p, AddDimension(p, d, xa, yd, xb, yd), Whole(double(xb) - xa), xa, xb, yd);
  }
  if (d.In.Options.PlotXcutDims == 1 && c.XcutDimShown(i) == 1) {
    // Starts half an entry width below this pillar's lower left corner and covers one crosscut
    // spacing, so each drawn pillar of the row adds its own stretch of the dimension.
    const float x = c.XcutDimX(i), ya = y1 - ew / 2, yb = ya + spacing;
    const int dimension = AddDimension(p, d, x, ya, x, yb);
    // Left of its dimension line, so the text stays clear of the outlines right of it.
    p.Texts.push_back({Whole(double(yb) - ya), x, (ya + yb) / 2, 0, -0.5f, -1.6f, true, dimension});
  }
  const int labelled = d.In.PillarLeft(i) == 1 ? 6 : 4;
  // One pillar per row carries the label. A plot type outside 1 to 3 leaves the text empty, and no
  // label is added.
  if (j == labelled) {
    std::string text;
    switch (d.Values.PlotType) {
      case 1:
        text = PillarDimensionsText(d, i);
        break;
      case 2:
        text = Whole(d.Values.RowStrength(i));
        break;
      case 3:
        text = Whole(d.Values.RowCapacity(i));
        break;
      default:
        break;
    }
    if (!text.empty()) AddLabel(p, d, i, std::move(text), x1, y4, x3, y3);
  }
  AddLegend(p, d);
}

void DrawBarrierPillar(PlanPicture& p, const PlanDrawing& d, int r, int j) {
  const PlanCoords& c = d.Coords;
  const float x1 = c.BarrierPillarX1(r, j), y1 = c.BarrierPillarY1(r, j);
  const float x2 = c.BarrierPillarX2(r, j), y2 = c.BarrierPillarY2(r, j);
  const float x3 = c.BarrierPillarX3(r, j), y3 = c.BarrierPillarY3(r, j);
  const float x4 = c.BarrierPillarX4(r, j), y4 = c.BarrierPillarY4(r, j);
  AddOutline(p, x1, y1, x2, y2, x3, y3, x4, y4);
  const bool rowLeft = (r == 1 ? d.In.RowAFlag : d.In.RowBFlag) == 1;
  // The outline above does not depend on the flag; the dimension and the label below do.
  if (!rowLeft) return;
  if (d.Values.Detail && d.Values.PlotEntryDims == 1 && j == 1) {
    const float ew = static_cast<float>(d.In.EntryWidth);
    // A square row of the non-longwall analysis takes the project's one crosscut spacing; other
    // rows take the spacing from the row geometry.
    const float spacing = !IsFenu(d) && SquareRow(d, r) ? static_cast<float>(d.In.XcutSpacing)
                                                        : d.Geom.RowXcutSpacing(r);
    const float xa = x1 - ew / 2, xb = x2 + ew / 2, yd = y1 - spacing / 2;
    AddCentredText(p, AddDimension(p, d, xa, yd, xb, yd), Whole(double(xb) - xa), xa, xb, yd);
  }
  if (d.Values.PlotType == 1 && j == 6)
    AddLabel(p, d, r, Whole(double(x2) - x1) + "x" + Whole(double(y4) - y1), x1, y4, x3, y3);
}

// Works in two passes: outlines of the shown regions first, in every mode, then dimensions, which
// need both Detail and the gob dimension option.
void DrawGobRegions(PlanPicture& p, const PlanDrawing& d) {
  const PlanCoords& c = d.Coords;
  for (int k = 1; k <= 4; ++k) {
    if (c.RegionShown(k) != 1) continue;
    AddLine(p, c.RegionX1(k), c.RegionY1(k), c.RegionX6(k), c.RegionY6(k));
    AddLine(p, c.RegionX6(k), c.RegionY6(k), c.RegionX5(k), c.RegionY5(k));
    AddLine(p, c.RegionX5(k), c.RegionY5(k), c.RegionX4(k), c.RegionY4(k));
    AddLine(p, c.RegionX4(k), c.RegionY4(k), c.RegionX3(k), c.RegionY3(k));
    AddLine(p, c.RegionX3(k), c.RegionY3(k), c.RegionX2(k), c.RegionY2(k));
    AddLine(p, c.RegionX2(k), c.RegionY2(k), c.RegionX1(k), c.RegionY1(k));
  }
  if (!d.Values.Detail || d.In.Options.PlotGobDims != 1) return;
  const bool loose = d.In.Options.PlotGobExtLoose == 1;
  for (int k = 1; k <= 4; ++k) {
    if (c.RegionShown(k) != 1) continue;
    // Spans corners 1 and 2 of the region; the regions share one height, GobDimY(1), so their
    // dimensions line up.
    const float xa = c.RegionX1(k), xb = c.RegionX2(k), y = c.GobDimY(1);
    const int dimension = AddDimension(p, d, xa, y, xb, y);
    std::string text;
    // With the loose option the two outer side gobs print the extent that was entered instead of
    // the width that was drawn; the barriers between them still print the drawn width.
    if (loose && k == 1)
      text = DecimalPointText(d.In.SideGob1.Extent);
    else if (loose && k == 4)
      text = DecimalPointText(d.In.SideGob2.Extent);
    else
      text = Whole(double(xb) - xa);
    AddCentredText(p, dimension, std::move(text), xa, xb, y);
  }
  // Slab cuts: region 2 across its right notch, region 3 across its left one.
  struct Slab {
    int region;
    double cut;
    float xa, xb;
  };
  const Slab slabs[] = {{2, d.In.SideGob1.SlabCut, c.RegionX4(2), c.RegionX3(2)},
                        {3, d.In.SideGob2.SlabCut, c.RegionX6(3), c.RegionX5(3)}};
  for (const Slab& s : slabs) {
    if (c.RegionShown(s.region) != 1 || s.cut == 0) continue;
    const float y = c.GobDimY(s.region);
    const int dimension = AddDimension(p, d, s.xa, y, s.xb, y);
    const std::string text = DecimalPointText(c.SlabDimValue(s.region));
    // The test reads the printed text, not the stored value. When it is not positive the dimension
    // line stays but has no number.
    if (ParseLeadingNumber(text) > 0) AddCentredText(p, dimension, text, s.xa, s.xb, y);
  }
}

void DrawActiveGobDim(PlanPicture& p, const PlanDrawing& d) {
  // The negated comparison also returns when the extent is not a number.
  if (!d.Values.Detail || !(d.Values.ActiveGobExtent > 0)) return;
  const PlanCoords& c = d.Coords;
  const int n = d.In.NumberEntries;
  int m = n / 2;
  if (IsFenu(d)) {
    // The longwall row left of the middle entry may lie past the last pillar row of a
    // two-entry plan; the dimension then goes beside the last row.
    m = d.In.Options.PlotBeltLWEntryOne == 1 ? 1 : n / 2 + 1;
    // Two entries make one pillar row: 2 / 2 + 1 = 2 is cut back to 1.
    m = std::min(m, n - 1);
  }
  // A plan with a single entry has no pillar row to start from.
  if (m < 1) return;
  // The line starts at the upper right corner of the row's sixth pillar, which PreparePillarPlot
  // calculates even when that pillar is hidden.
  const float y0 = c.PillarY3(m, 6);
  bool anyRegion = false;
  float yEnd = 0;
  for (int k = 1; k <= 4; ++k) {
    if (c.RegionShown(k) != 1) continue;
    // Finds the highest upper left corner among the shown regions. The first one found sets the
    // value, so the starting 0 cannot win over negative coordinates.
    yEnd = anyRegion ? std::max(yEnd, c.RegionY6(k)) : c.RegionY6(k);
    anyRegion = true;
  }
  // With no region to reach up to, the line gets a nominal length of two crosscut spacings; its
  // number is the given extent, not that length.
  if (!anyRegion) yEnd = static_cast<float>(2 * d.In.XcutSpacing + y0);
  // Half an entry width right of the pillar, which is the middle of the entry beside it.
  const float x = static_cast<float>(c.PillarX3(m, 6) + d.In.EntryWidth / 2);
  const int dimension = AddDimension(p, d, x, y0, x, yEnd);
  // Right of the line with the gap the crosscut numbers keep on their side, ending below the top
  // tick by a fifth of its length (the rotated text runs 1.5 text widths).
  p.Texts.push_back({Whole(d.Values.ActiveGobExtent), x, yEnd, 0, -1.8f, 0.1f, true, dimension});
}

PlanPicture DrawPlan(const PlanDrawing& d, PlanWindowKind kind) {
  PlanPicture p;
  p.TotalWidth = d.Coords.TotalWidth;
  p.TotalHeight = d.Coords.TotalHeight;
  const int rows = d.In.NumberEntries - 1;
  // There is one pillar row fewer than there are entries, and the cap of 10 keeps the index inside
  // the PillarShown table.
  for (int i = 1; i <= std::min(rows, 10); ++i)
    for (int j = 1; j <= 10; ++j)
      if (d.Coords.PillarShown(i, j) == 1) DrawPillar(p, d, i, j);
  if (IsFenu(d)) {
    // The zoomable window draws the panel gobs of every longwall plan and nothing else.
    if (kind == PlanWindowKind::Zoomable) {
      DrawGobRegions(p, d);
      return p;
    }
    DrawActiveGobDim(p, d);
    if (d.In.LoadingCondition >= 2) DrawGobRegions(p, d);
    return p;
  }
  DrawActiveGobDim(p, d);
  // Below loading condition 2 there are neither barriers nor gobs to draw.
  if (d.In.LoadingCondition < 2) return p;
  const int columns = kind == PlanWindowKind::Preview ? 10 : 6;
  if (d.In.RowAFlag == 1)
    for (int j = 1; j <= columns; ++j) DrawBarrierPillar(p, d, 1, j);
  // Row A appears from loading condition 2 upward, row B only at exactly 3.
  if (d.In.LoadingCondition == 3 && d.In.RowBFlag == 1)
    for (int j = 1; j <= columns; ++j) DrawBarrierPillar(p, d, 2, j);
  DrawGobRegions(p, d);
  return p;
}

}  // namespace tesk
