#pragma once
// The unit calculator's tables: five quantities, each with its units, and for every pair of units
// the conversion as a fixed sequence of operations (so each figure is the same to the last bit
// whichever machine computes it).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tesk {

struct UnitRow {
  const char* caption;  // the option button's caption
  const char* result;   // the result box's name
};
struct UnitTab {
  const char* caption;  // tab caption
  const char* frame;    // frame caption
  const char* input;    // input box's name
  const char* options;  // option array's name
  std::vector<UnitRow> units;
};
inline constexpr int kUnitTabs = 5;
// Length, Load, Load Grad, Stress, Stress Grad, in tab order.
const std::array<UnitTab, kUnitTabs>& UnitTabs();

// Conversion constants.
namespace unitconst {
inline constexpr double b = 0.004448220489393218;  // kN per lbsF
inline constexpr double c = 8.896440978786435;     // kN per short ton-force
inline constexpr double d = 4.448220489393218;     // kN per kip
inline constexpr double e = 0.08333333333333333;   // feet per inch
inline constexpr double g = 0.014593899243416069;  // kN/m per lbsF/ft
inline constexpr double p = 6894.757293;           // Pa per psi
inline constexpr double q = 0.006944444444444444;  // psi per psf
inline constexpr double r = 271447.137519685;      // Pa/m per psi/in
}  // namespace unitconst

// x given in unit `from` of tab `tab`, in every unit of that tab (row order). May be infinite.
std::vector<double> ConvertUnits(int tab, int from, double x);
// The result boxes' texts for the input box's text: the typed number converted, each in the
// general number form; a blank text converts 0, a text that is not wholly a number
// (ParseTypedNumber) gives empty boxes; "Overflow" for a reading or result beyond double.
std::vector<std::string> ConvertUnitTexts(int tab, int from, std::string_view input);

}  // namespace tesk
