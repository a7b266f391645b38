/*
 * Converts one value into all the units of its tab, using tables of small functions indexed by the
 * selected unit and the result unit. ConvertUnitTexts parses the typed text, passes the number to
 * ConvertUnits and formats each result; ConvertUnits picks the table row through Row. The order of
 * the units in UnitTabs is also the row and column order of the tables, so a unit added or moved
 * in one place has to be added or moved in the other.
 */
#include "tools/UnitConversions.h"

#include "services/AppError.h"
#include "services/NumberText.h"

#include <cmath>

namespace tesk {
namespace {

using namespace unitconst;
using Op = double (*)(double);

// One row per selected unit, one operation per result unit, each written in the order of its
// operations, left to right.
const Op kLength[4][4] = {
    {[](double x) { return x; }, [](double x) { return x / 12; }, [](double x) { return x * 2.54; },
     [](double x) { return x * 2.54 / 100; }},
    {[](double x) { return x * 12; }, [](double x) { return x; },
     [](double x) { return x * 12 * 2.54; }, [](double x) { return x * 12 * 2.54 / 100; }},
    {[](double x) { return x / 2.54; }, [](double x) { return x / 2.54 / 12; },
     [](double x) { return x; }, [](double x) { return x / 100; }},
    {[](double x) { return x * 100 / 2.54; }, [](double x) { return x * 100 / 2.54 / 12; },
     [](double x) { return x * 100; }, [](double x) { return x; }},
};
// Kilonewtons reach short tons by one division by c, while meganewtons get there through b and
// 2000, so b and c have to stay in agreement. The steps are not to be shortened even where factors
// cancel, as in the last row: each operation rounds, and another order can change the last digits.
// Example: 6 kips to short tons is 6 / 2000 * 1000 = 3.
const Op kLoad[5][5] = {
    {[](double x) { return x; }, [](double x) { return x / 2000; }, [](double x) { return x * b; },
     [](double x) { return x * b / 1000; }, [](double x) { return x / 1000; }},
    {[](double x) { return x * 2000; }, [](double x) { return x; },
     [](double x) { return x * 2000 * b; }, [](double x) { return x * 2000 * b / 1000; },
     [](double x) { return x * 2000 / 1000; }},
    {[](double x) { return x / b; }, [](double x) { return x / c; }, [](double x) { return x; },
     [](double x) { return x / 1000; }, [](double x) { return x / d; }},
    {[](double x) { return x * 1000 / b; }, [](double x) { return x * 1000 / b / 2000; },
     [](double x) { return x * 1000; }, [](double x) { return x; },
     [](double x) { return x * 1000 / d; }},
    {[](double x) { return x * 1000; }, [](double x) { return x / 2000 * 1000; },
     [](double x) { return x * b * 1000; }, [](double x) { return x * b / 1000 * 1000; },
     [](double x) { return x; }},
};
// Both gradient tables use e to go between per inch and per foot, so a change to it affects this
// table and kStressGrad together.
const Op kLoadGrad[4][4] = {
    {[](double x) { return x; }, [](double x) { return x / e; }, [](double x) { return x / e * g; },
     [](double x) { return x / e * g / 1000; }},
    {[](double x) { return x * e; }, [](double x) { return x; }, [](double x) { return x * g; },
     [](double x) { return x * g / 1000; }},
    {[](double x) { return x / g * e; }, [](double x) { return x / g; }, [](double x) { return x; },
     [](double x) { return x / 1000; }},
    {[](double x) { return x * 1000 / g * e; }, [](double x) { return x * 1000 / g; },
     [](double x) { return x * 1000; }, [](double x) { return x; }},
};
// The diagonal returns x untouched, so the selected unit shows the entered value without rounding.
// Example: 2 ksi gives 2 * 1000 = 2000 psi, and 3 MPa gives 3000000 Pa.
const Op kStress[5][5] = {
    {[](double x) { return x; }, [](double x) { return x / 1000; }, [](double x) { return x / q; },
     [](double x) { return x * p; }, [](double x) { return x * p / 1000000; }},
    {[](double x) { return x * 1000; }, [](double x) { return x; },
     [](double x) { return x / q * 1000; }, [](double x) { return x * p * 1000; },
     [](double x) { return x * p / 1000000 * 1000; }},
    {[](double x) { return x * q; }, [](double x) { return x * q / 1000; },
     [](double x) { return x; }, [](double x) { return x * q * p; },
     [](double x) { return x * q * p / 1000000; }},
    {[](double x) { return x / p; }, [](double x) { return x / p / 1000; },
     [](double x) { return x / p / q; }, [](double x) { return x; },
     [](double x) { return x / 1000000; }},
    {[](double x) { return x * 1000000 / p; }, [](double x) { return x * 1000000 / p / 1000; },
     [](double x) { return x * 1000000 / p / q; }, [](double x) { return x * 1000000; },
     [](double x) { return x; }},
};
const Op kStressGrad[4][4] = {
    {[](double x) { return x; }, [](double x) { return x / e; }, [](double x) { return x * r; },
     [](double x) { return x * r / 1000000; }},
    {[](double x) { return x * e; }, [](double x) { return x; }, [](double x) { return x * e * r; },
     [](double x) { return x * e * r / 1000000; }},
    {[](double x) { return x / r; }, [](double x) { return x / r / e; }, [](double x) { return x; },
     [](double x) { return x / 1000000; }},
    {[](double x) { return x * 1000000 / r; }, [](double x) { return x * 1000000 / r / e; },
     [](double x) { return x * 1000000; }, [](double x) { return x; }},
};

// The tables differ in width, and the returned pointer no longer carries the row's length, so the
// caller has to take the number of columns from UnitTabs. The default case serves the last tab;
// ConvertUnits has already looked the tab up with at(), which throws for a number outside the
// array.
const Op* Row(int tab, int from) {
  switch (tab) {
    case 0:
      return kLength[from];
    case 1:
      return kLoad[from];
    case 2:
      return kLoadGrad[from];
    case 3:
      return kStress[from];
    default:
      return kStressGrad[from];
  }
}

}  // namespace

// Built on the first call and shared afterwards. The number of units in a tab sets how many table
// columns are read, so it must not exceed the width of that tab's table: 4, 5, 4, 5 and 4.
const std::array<UnitTab, kUnitTabs>& UnitTabs() {
  static const std::array<UnitTab, kUnitTabs> tabs = {{
      {"Length",
       "Length units",
       "txtLength",
       "Option2",
       {{"in", "Text7"}, {"ft", "Text8"}, {"cm", "Text9"}, {"m", "Text10"}}},
      {"Load",
       "Load units",
       "txtLoad",
       "Option5",
       {{"lbsF", "Text21"},
        {"tonsF (short)", "Text22"},
        {"kN", "Text23"},
        {"MN", "Text24"},
        {"kips", "Text25"}}},
      {"Load Grad",
       "Load gradient units",
       "txtLoadGrad",
       "Option4",
       {{"lbsF/in", "Text17"}, {"lbsF/ft", "Text18"}, {"kN/m", "Text19"}, {"MN/m", "Text20"}}},
      {"Stress",
       "Pressure/stress units",
       "txtStress",
       "Option1",
       {{"psi", "Text2"}, {"ksi", "Text3"}, {"psf", "Text4"}, {"Pa", "Text5"}, {"MPa", "Text6"}}},
      {"Stress Grad",
       "Pressure/stress gradient units",
       "txtStressGrad",
       "Option3",
       {{"psi/in", "Text12"}, {"psi/ft", "Text13"}, {"Pa/m", "Text14"}, {"MPa/m", "Text15"}}},
  }};
  return tabs;
}

// Results come in the unit order of the tab, the selected unit included: 3 ft on the length tab
// gives 36, 3, 91.44 and 0.9144.
std::vector<double> ConvertUnits(int tab, int from, double x) {
  const int n = int(UnitTabs().at(size_t(tab)).units.size());
  // A selection outside the tab's units falls back to the first one, so 4 on the length tab
  // converts as inches.
  const Op* row = Row(tab, from < 0 || from >= n ? 0 : from);
  std::vector<double> values;
  for (int to = 0; to < n; ++to) values.push_back(row[to](x));
  return values;
}

std::vector<std::string> ConvertUnitTexts(int tab, int from, std::string_view input) {
  // Taken before the try block because each way out returns exactly n texts, one for each result
  // box.
  const size_t n = UnitTabs().at(size_t(tab)).units.size();
  double x = 0;
  try {
    // A typed value is converted only when it is wholly a number: "1,5" is no 1.
    const bool blank = input.find_first_not_of(" \t\r\n") == std::string_view::npos;
    // A blank input counts as 0 and is converted like any other number, while a text that is not a
    // number leaves the result boxes empty.
    const std::optional<double> typed =
        blank ? std::optional<double>(0.0) : ParseTypedNumber(input);
    if (!typed) return std::vector<std::string>(n, "");
    x = *typed;
  } catch (const AppError&) {
    // Here the typed number itself could not be taken, so no result can be given and each box
    // reads the same.
    return std::vector<std::string>(n, "Overflow");
  }
  std::vector<std::string> texts;
  // A number that was read properly can still grow too large in a single conversion. With 1e308
  // ft, the feet result stays finite while the inches, 12 times as large, become infinite and read
  // "Overflow".
  for (double value : ConvertUnits(tab, from, x))
    texts.push_back(std::isfinite(value) ? DecimalPointText(value) : "Overflow");
  return texts;
}

}  // namespace tesk
