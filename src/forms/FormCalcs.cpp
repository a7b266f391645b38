/*
 * Computes the suggested tailgate stability factor and the share of the panel area that is not
 * left as pillars. The ratio sums the entry centres first, then subtracts each row's coal, and its
 * text stays empty when no percentage could be formed.
 */
#include "forms/FormCalcs.h"

#include <cmath>

#include "analysis/CheckedMath.h"
#include "services/NumberText.h"

namespace tesk {

float SuggestedTailgateSF(double cmrr) { return static_cast<float>(2 - 0.016 * cmrr); }

std::string ExtRatioResult::text() const {
  return Percent ? Format(*Percent, "##0.0") : std::string();
}

ExtRatioResult Calc_Ext_Ratio(const ExtRatioInput& in) {
  using checked::ToSingle;
  ExtRatioResult out;
  const float breadth = ToSingle(in.Breadth, "breadth of the pillar system");
  const float entryWidth = ToSingle(in.EntryWidth, "entry width");
  for (double c : in.EntryCenters) out.TotalWidth = ToSingle(out.TotalWidth + c, "entry spacings");
  const float area = out.TotalWidth * breadth;
  const size_t rows = in.EntryCenters.size();
  float coal = 0;
  for (size_t i = 0; i < rows; ++i) {
    // With Advanced set, both advanced spans need at least as many elements as EntryCenters, since
    // the index is not checked.
    const double spacingValue = in.Advanced ? in.AdvXcutSpacing[i] : in.XcutSpacing;
    const double angleValue = in.Advanced ? in.AdvXcutAngles[i] : in.XcutAngle;
    const float spacing = ToSingle(spacingValue, "crosscut spacing");
    const float angle = ToSingle(angleValue * kDegreesToRadians, "crosscut angle");
    // Both are divisors below; TotalWidth is already complete here, so the caller still gets it.
    if (spacing == 0 || angle == 0) return out;
    const float s = std::sin(angle);
    const float length = (spacing - entryWidth / s) * s;
    const float width = (ToSingle(in.EntryCenters[i], "entry spacings") - entryWidth) * (1.0f / s);
    // One row with centres and spacing 100, entry width 20 and 90 degrees leaves 80 x 80 of coal
    // per 100 x 100, giving "36.0".
    coal += breadth * (width * length) / spacing;
  }
  if (area == 0) return out;
  const float ratio = (area - coal) / area;
  out.Percent = ToSingle(ratio * 100.0, "extraction ratio");
  return out;
}

}  // namespace tesk
