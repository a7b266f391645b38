#include "services/UnitLabels.h"

#include <array>

namespace tesk {
namespace {

// Rows by quantity, columns English and metric. Quantity 7 is read by no
// report; it holds the feet/centimetre pair the tables were filled with.
const std::array<std::array<std::string, 2>, UnitQuantityCount> labels = {{
    {" (ft)", " (m)"},
    {" (psi)", " (MPa)"},
    {" (pcf)", " (kN/m3)"},
    {" (in)", " (cm)"},
    {" (psf)", " (kPa)"},
    {" (lbs)", " (kN)"},
    {" (tons)", " (tn)"},
    {" (ft)", " (cm)"},
    {" (ksi)", " (MPa)"},
    {" (tons)", " (MN)"},
    {" (tons/ft)", " (MN/m)"},
    {" (in)", " (mm)"},
    {" (tons)", " (kN)"},
    {" (tons/ft)", " (kN/m)"},
    {" (million psi)", " (GPa)"},
    {" (kips/ft)", " (kN/m)"},
    {" (kip-ft/ft^2)", " (kN-m/m^2)"},
    {" (ton-ft/ft^2)", " (kN-m/m^2)"},
}};

const std::array<std::string, 2> systemTexts = {"ft, in, lbs, psi, pcf", "m, cm, kN, MPa, kN/m3"};
const std::string none;

bool knownSystem(int system) { return system == EnglishUnits || system == MetricUnits; }

}  // namespace

UnitState& Units() {
  static UnitState state;
  return state;
}

const std::string& UnitLabels(int system, int quantity) {
  if (!knownSystem(system) || quantity < 0 || quantity >= UnitQuantityCount) return none;
  return labels[size_t(quantity)][size_t(system)];
}

const std::string& UnitSystemText(int system) {
  return knownSystem(system) ? systemTexts[size_t(system)] : none;
}

}  // namespace tesk
