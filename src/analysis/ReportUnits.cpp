#include "analysis/ReportUnits.h"

#include <cmath>

#include "analysis/CheckedMath.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

// Loads are divided by 2000, strengths multiplied by 1/144, exactly as written.
struct Rescale {
  double factor;
  bool divide;
  void operator()(double& v) const { v = divide ? v / factor : v * factor; }
};

template <typename Array>
void scale(Array& a, Rescale f) {
  for (auto& v : a) f(v);
}

template <typename Table>
void scaleTable(Table& t, Rescale f) {
  for (auto& row : t) scale(row, f);
}

void scaleRows(IndexedArray<double, 1, 9>& a, int rows, Rescale f) {
  for (int i = 1; i <= rows; ++i) f(a(i));
}

// The loads both models report (the development model adds ActiveCapacity, the longwall model
// its design loads).
void scaleLoads(PillarBlock& m, PillarShared& sh, Rescale factor) {
  for (double* v : {&m.DevelopmentLoad, &m.ActiveDevLoad, &m.SystemCapacity}) factor(*v);
  scale(m.SideAbutmentLoad, factor);
  for (auto* t : {&m.AbutmentLoad, &m.BarrierTransfer, &m.RemnantTransferZone, &m.StageLoad}) {
    scaleTable(*t, factor);
  }
  for (auto* t : {&m.SlabCutLoad, &m.ArchShedLoad, &m.BarrierTribLoad, &m.RemnantToBarrier,
                  &m.BarrierAbutLoad, &m.BarrierLoad, &m.ActiveSideShare, &m.RemnantLoad}) {
    scaleTable(*t, factor);
  }
  for (auto* a : {&m.BarrierCapacity, &m.LeftPillarCapacity, &m.LeftPillarTribLoad,
                  &m.LeftPillarSpare, &m.RemnantCapacity}) {
    scale(*a, factor);
  }
  scaleRows(sh.PillarCapacity, m.ModelRows, factor);
}

void scaleStresses(PillarBlock& m, PillarShared& sh) {
  const Rescale toPsi{kPsfToPsi, false};
  scaleRows(sh.PillarStrength, m.ModelRows, toPsi);
  scale(m.BarrierStrength, toPsi);
  scale(m.LeftPillarStrength, toPsi);
}

// Labels, and whether the English values are to be rescaled.
struct UnitChoice {
  bool tons = false;
  bool psi = false;
};

// Quantities of the unit-label table used here.
constexpr int kPsiLabel = 1, kPsfOrKPaLabel = 4, kLbsOrKNLabel = 5, kTonsLabel = 6;

UnitChoice chooseLabels(PillarBlock& m, int16_t unitSystem, int16_t outputStrUnits) {
  if (unitSystem != 0) {
    m.LoadUnitLabel = UnitLabels(MetricUnits, kLbsOrKNLabel);
    m.StressUnitLabel = UnitLabels(MetricUnits, kPsfOrKPaLabel);
    return {};
  }
  UnitChoice c;
  c.tons = m.LoadUnitsOption == 1;
  m.LoadUnitLabel = UnitLabels(EnglishUnits, c.tons ? kTonsLabel : kLbsOrKNLabel);
  c.psi = outputStrUnits == 0;
  m.StressUnitLabel = UnitLabels(EnglishUnits, c.psi ? kPsiLabel : kPsfOrKPaLabel);
  return c;
}

}  // namespace

void VORNA_SetLoadUnits(PillarModels& models, int16_t unitSystem, int16_t outputStrUnits) {
  PillarModelWork& m = models.vorna;
  const UnitChoice c = chooseLabels(m, unitSystem, outputStrUnits);
  if (m.LoadUnitsApplied) return;
  m.LoadUnitsApplied = true;
  if (c.tons) {
    const Rescale toTons{kLbPerShortTon, true};
    scaleLoads(m, models.shared, toTons);
    toTons(m.ActiveCapacity);
  }
  if (c.psi) scaleStresses(m, models.shared);
}

void FENU_SetLoadUnits(PillarModels& models, int16_t unitSystem, int16_t outputStrUnits) {
  FenuModelWork& m = models.fenu;
  const UnitChoice c = chooseLabels(m, unitSystem, outputStrUnits);
  if (m.LoadUnitsApplied) return;
  m.LoadUnitsApplied = true;
  if (c.tons) {
    const Rescale toTons{kLbPerShortTon, true};
    // A run that ended with the development stage (gob layout 1, the multiple-seam run) computed
    // neither the panels' side abutment loads nor the other stages' design loads: they are still
    // in tons from the last single-seam report and must not be divided again.
    const bool developmentOnly = m.GobLayout == 1;
    const double side3 = m.SideAbutmentLoad(3), side4 = m.SideAbutmentLoad(4);
    scaleLoads(m, models.shared, toTons);
    if (developmentOnly) {
      m.SideAbutmentLoad(3) = side3;
      m.SideAbutmentLoad(4) = side4;
      toTons(m.FenuDesignLoad(1));
    } else {
      scale(m.FenuDesignLoad, toTons);
    }
  }
  if (c.psi) scaleStresses(m, models.shared);
}

float RoundSF(double value) { return RoundSF(value, settings().RoundTESKSF); }

float RoundSF(double value, int16_t roundMode) {
  float x = checked::ToSingle(value, "stability factor");
  if (roundMode == 0) {
    x = static_cast<float>(RoundHalfEven(x, 2));
  } else if (roundMode == 1) {
    const float hundredfold = 100.0f * x;
    x = static_cast<float>(std::trunc(hundredfold) / 100);
  }
  return x;
}

}  // namespace tesk
