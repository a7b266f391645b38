/*
 * Holds the default titles and format of the graphs and copies them into the settings.
 * SetGraphStartDefaults has to run before the functions that reset titles or format, because they
 * read what it stores in the shared GraphState. An axis title is a default text plus a unit label,
 * so EnsureAxisTitles rebuilds the titles when the unit system has changed since they were last
 * set.
 */
#include "services/GraphDefaults.h"

#include "services/ProgramInfo.h"
#include "services/UnitLabels.h"

namespace tesk {

GraphState& Graphs() {
  static GraphState state;
  return state;
}

void InitGraphDefaults() {
  GraphState& g = Graphs();
  // Blue, indian red, black, dark green, then two near-black values.
  g.CurveColor = {ColorRGB(0, 0, 255), ColorRGB(205, 92, 92), ColorRGB(0, 0, 0),
                  ColorRGB(0, 100, 0), ColorRGB(4, 0, 0),     ColorRGB(5, 0, 0)};
  // With every x title empty, the next EnsureAxisTitles call for a valid kind takes the full
  // reset.
  Settings& s = settings();
  s.GraphTitle.clear();
  s.XAxisTitle.fill(std::string());
  s.YAxisTitle.fill(std::string());
  g.GraphNumSeries = 0;
}

// The axis titles are stored without units and do not reach the settings here; SetKindAxisTitles
// adds the label later, once the unit system is known.
void SetGraphStartDefaults() {
  GraphState& g = Graphs();
  g.DefaultXAxisTitle = {"Depth of Cover",          "Entry Height",
                         "Crosscut Spacing",        "Width of First Barrier",
                         "Width of Second Barrier", "Depth of Cover",
                         "Pillar Location",         "Pillar Location",
                         "Pillar Location",         "Pillar Location",
                         "Interburden Thickness",   "Remnant Pillar Width"};
  g.DefaultYAxisTitle = {
      "Stability Factor",         "Stability Factor",         "Stability Factor",
      "Barrier Stability Factor", "Barrier Stability Factor", "Critical Interburden",
      "Average Vertical Stress",  "Average Vertical Stress",  "Vertical Stress",
      "Vertical Stress",          "Multiple Seam Stress",     "Multiple Seam Stress"};
  g.GraphDefaults = GraphFormat{};
  g.GraphDefaults.GraphTitle = std::string(ProgramTitle);

  Settings& s = settings();
  s.GridStyle = g.GraphDefaults.GridStyle;
  s.GraphStyle = g.GraphDefaults.GraphStyle;
  s.CurveLegend = g.GraphDefaults.CurveLegend;
  s.SymbolSize = g.GraphDefaults.SymbolSize;
  s.GraphTitle = g.GraphDefaults.GraphTitle;
}

namespace {

constexpr int kLengthLabel = 0;
constexpr int kStressLabel = 1;

// The unit quantity a y-axis title carries: none for stability factors, length for the critical
// interburden, stress for the rest.
int YAxisQuantity(int kind) {
  // -1 means no label at all; the caller has already ruled out negative kinds.
  if (kind <= 4) return -1;
  return kind == 5 ? kLengthLabel : kStressLabel;
}

}  // namespace

void SetKindAxisTitles(int kind) {
  if (kind < 0 || kind >= AxisTitleCount) return;
  const GraphState& g = Graphs();
  const int units = Units().UnitSystem;
  Settings& s = settings();
  // The x title takes a length label for every kind. Kind 3, for example, gets a length on "Width
  // of First Barrier" and nothing on its y title, while kind 6 gets a length on x and a stress on
  // y.
  s.XAxisTitle[kind] = g.DefaultXAxisTitle[kind] + UnitLabels(units, kLengthLabel);
  const int q = YAxisQuantity(kind);
  s.YAxisTitle[kind] = g.DefaultYAxisTitle[kind] + (q < 0 ? std::string() : UnitLabels(units, q));
}

// GridStyle and GraphUnits stay as they are, so after a unit change EnsureAxisTitles still sees a
// difference and does the full reset.
void ResetGraphFormat() {
  for (int k = 0; k < AxisTitleCount; ++k) SetKindAxisTitles(k);
  const GraphFormat& d = Graphs().GraphDefaults;
  Settings& s = settings();
  s.GraphTitle = d.GraphTitle;
  s.GraphStyle = d.GraphStyle;
  s.CurveLegend = d.CurveLegend;
  s.SymbolSize = d.SymbolSize;
}

void SetGraphDefaults() {
  ResetGraphFormat();
  settings().GridStyle = Graphs().GraphDefaults.GridStyle;
  // Recording the unit system keeps the next EnsureAxisTitles call from resetting everything
  // again.
  settings().GraphUnits = Units().UnitSystem;
}

void EnsureAxisTitles(int kind) {
  if (kind < 0 || kind >= AxisTitleCount) return;
  const Settings& s = settings();
  // A unit change replaces the titles of all kinds and the format, including any the user had
  // edited.
  if (s.GraphUnits != Units().UnitSystem) {
    SetGraphDefaults();
  } else if (s.XAxisTitle[kind].empty()) {
    // An empty x title beside filled ones means only this kind lacks titles, so the others are
    // kept; when all are empty, nothing has been set yet and the format is reset too.
    bool othersSet = false;
    for (int k = 0; k < AxisTitleCount; ++k)
      othersSet = othersSet || (k != kind && !s.XAxisTitle[k].empty());
    if (othersSet) {
      SetKindAxisTitles(kind);
    } else {
      SetGraphDefaults();
    }
  }
}

// Only the names the kind uses are written and the rest keep their earlier text: kind 10 changes
// n[0] alone, and kind 5 sets all four only when analysis is 1.
void SetCurveLegends(int kind, int analysis) {
  if (analysis != 0 && analysis != 1) return;
  std::array<std::string, 4>& n = Graphs().CurveName;
  const bool development = analysis == 1;
  if (kind >= 0 && kind <= 4) {
    n[0] = "Development";
    n[1] = development ? "Retreat" : "Longwall Retreat";
  } else if (kind == 5) {
    n[0] = "Development";
    n[1] = "Development with Extra Support";
    if (development) {
      n[2] = "Retreat";
      n[3] = "Retreat with Extra Support";
    }
  } else if (kind >= 6 && kind <= 9) {
    n[0] = "Vertical Stress";
    n[1] = "Single Seam Stress";
  } else if (kind == 10 || kind == 11) {
    n[0] = "Multiple Seam Stress";
  }
}

}  // namespace tesk
