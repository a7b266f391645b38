/*
 * Passes the saved development, longwall and multiple-seam records of a project through one
 * converter object and commits the outcome in a single step. The visitor templates decide which
 * fields are converted and with which quantity, while the converter does the arithmetic and
 * remembers whether any value failed. All of this works on a copy of the project, and the copy
 * replaces the original after the failure flag has been read. A new record field that carries a
 * unit has to be added to a visitor, or it keeps its old number under the new unit system.
 */
#include "project/UnitConversion.h"

#include <cfloat>
#include <cmath>

#include "services/DataFolders.h"
#include "services/NumberText.h"

namespace tesk {

namespace {

enum class Quantity { Length, Stress, UnitWeight };

struct QuantityRule {
  double factor;  // English units per metric unit
  int decimalsToMetric;
  int decimalsToEnglish;
};

// Unit weight keeps three decimals towards metric so that typical values survive a round trip: 150
// pcf becomes 23.562 and returns as 150.00, whereas 23.56 would return as 149.99.
constexpr QuantityRule ruleOf(Quantity q) {
  switch (q) {
    case Quantity::Length:
      return {3.280839895013123, 2, 2};
    case Quantity::Stress:
      return {145.0377, 2, 2};
    case Quantity::UnitWeight:
      break;
  }
  return {6.3663022639200495, 3, 2};
}

// Every converted field of the saved set with its quantity.
template <typename Record, typename F>
void visitPillarRecord(Record& r, int maxEntries, F&& f) {
  f(Quantity::Length, r.EntryHeight);
  f(Quantity::Length, r.DepthCover);
  f(Quantity::Length, r.EntryWidth);
  f(Quantity::Length, r.XcutSpacing);
  // The limit keeps the index inside the record's arrays, which hold one row fewer than the
  // maximum entries. A development record with 12 entries is treated as 10 and visits rows 1 to 9;
  // with 0 or 1 entries the loop does not run.
  const int n = std::min<int>(r.NumberEntries, maxEntries);
  for (int i = 1; i <= n - 1; ++i) {
    f(Quantity::Length, r.EntryCenters(i));
    f(Quantity::Length, r.AdvXcutSpacing(i));
  }
  f(Quantity::Stress, r.CoalStrength);
  f(Quantity::UnitWeight, r.UnitWeight);
  f(Quantity::Length, r.BreadthAMZ);
  f(Quantity::Length, r.ActiveGob.Extent);
  for (SideGobRec* s : {&r.SideGob1, &r.SideGob2}) {
    f(Quantity::Length, s->Extent);
    f(Quantity::Length, s->BarrierWidth);
    f(Quantity::Length, s->SlabCut);
  }
  f(Quantity::Length, r.PillarsLeft.WidthA);
  f(Quantity::Length, r.PillarsLeft.WidthB);
}

template <typename F>
void visitYorbRecord(YorbData& y, F&& f) {
  for (float* v : {&y.Interburden, &y.SeamThickness, &y.GobWidth, &y.RemnantWidth, &y.GobWidth1,
                   &y.GobWidth2}) {
    f(Quantity::Length, *v);
  }
}

// One object must serve all the visits, because ok_ stays false after the first failure. The
// visitors take it by reference for that reason; a copy would lose the flag.
class Converter {
 public:
  explicit Converter(bool toMetric) : toMetric_(toMetric) {}

  void operator()(Quantity q, double& v) {
    const double r = convert(q, v);
    if (std::isfinite(r)) {
      v = r;
    } else {
      ok_ = false;
    }
  }
  void operator()(Quantity q, float& v) {
    const double r = convert(q, v);
    // The range is tested while the value is still a double, since narrowing a double beyond the
    // float range is undefined.
    if (std::isfinite(r) && std::fabs(r) <= FLT_MAX) {
      v = static_cast<float>(r);
    } else {
      ok_ = false;
    }
  }
  bool ok() const { return ok_; }

 private:
  double convert(Quantity q, double v) const {
    const QuantityRule rule = ruleOf(q);
    // A value that is not finite goes back unrounded, and the calling operator then marks the
    // conversion as failed.
    if (!std::isfinite(v)) return v;
    const double raw = toMetric_ ? v / rule.factor : v * rule.factor;
    if (!std::isfinite(raw)) return raw;
    // Rounding makes a round trip inexact: 10 ft is stored as 3.05 m, which converts back to 10.01
    // ft.
    return RoundHalfEven(raw, toMetric_ ? rule.decimalsToMetric : rule.decimalsToEnglish);
  }

  bool toMetric_;
  bool ok_ = true;
};

}  // namespace

// The current unitSystem is not compared with targetUnits, so the caller must ask for the other
// system; a repeated call would scale the values again.
bool ConvertProjectUnits(ProjectState& p, int16_t& unitSystem, int16_t targetUnits) {
  const bool toMetric = targetUnits == 1;
  Converter convert(toMetric);
  ProjectState converted = p;
  visitPillarRecord(converted.VornaFormData, kVornaMaxEntries, convert);
  visitPillarRecord(converted.FenuFormData, kFenuMaxEntries, convert);
  visitYorbRecord(converted.YorbFormData, convert);
  visitYorbRecord(converted.FenuYorbFormData, convert);
  if (!convert.ok()) return false;
  converted.CurrentFileName =
      std::string(toMetric ? "Metric_" : "English_") + GetFileName(p.CurrentFileName, false);
  converted.ProjectSaved = false;
  p = std::move(converted);
  unitSystem = targetUnits;
  return true;
}

}  // namespace tesk
