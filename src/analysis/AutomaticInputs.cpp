/*
 * Derives the breadth and the arch factor in place, each only where its flag in the record is set.
 * Both record types go through one template that differs in the row limit; it gathers the entry
 * spacings and hands them to the two formulas, which work in feet.
 */
#include "analysis/AutomaticInputs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/CheckedMath.h"
#include "services/NumberText.h"

namespace tesk {
namespace {

constexpr double kFeetPerMetre = 3.280839895013123;

template <class Record>
void derive(Record& r, int maxEntries, int unitSystem) {
  if (r.AutoArch != 0) {
    std::vector<double> centres;
    // The clamp keeps the row index inside the table for a bad count: 0 entries give no rows, and
    // 12 with a limit of 10 give 9.
    const int rows = std::clamp(r.NumberEntries - 1, 0, maxEntries - 1);
    for (int i = 1; i <= rows; ++i) centres.push_back(r.EntryCenters(i));
    r.ArchFactor = Calc_Arch(centres, r.DepthCover, unitSystem);
  }
  if (r.AutoAMZ != 0) r.BreadthAMZ = Calc_AMZ(r.DepthCover, unitSystem);
}

}  // namespace

std::int32_t Calc_AMZ(double depth, int unitSystem) {
  if (depth < 0) return 0;
  if (unitSystem != 1) return RoundToInt32(5.0 * std::sqrt(depth));
  const float depthFeet = checked::ToSingle(depth * kFeetPerMetre, "depth of cover");
  // A depth of 100 m is 328.08 ft, so 90.57 ft, which is 27.6 m and rounds to 28.
  return RoundToInt32(5.0 * std::sqrt(static_cast<double>(depthFeet)) / kFeetPerMetre);
}

float Calc_Arch(std::span<const double> entryCenters, double depth, int unitSystem) {
  float width = 0;
  for (double c : entryCenters)
    width = checked::ToSingle(static_cast<double>(width) + c, "entry spacings");
  float height = checked::ToSingle(depth, "depth of cover");
  if (width <= 0) return 1.0f;
  float limit = 80.0f;
  if (unitSystem == 1) {
    height = checked::ToSingle(height * kFeetPerMetre, "depth of cover");
    width = checked::ToSingle(width * kFeetPerMetre, "entry spacings");
    limit = static_cast<float>(262.4671916010498);
  }
  double factor = 0;
  // With H = 500 ft and W = 300 ft the factor is 1 - 0.28 ln(1.667) = 0.857, stored as 0.86.
  if (height > 25.0f) factor = 1.0 - 0.28 * std::log(static_cast<double>(height) / width);
  if (width > static_cast<float>(height - limit)) factor = 1.0;
  if (factor < 0.28) factor = 0.28;
  return static_cast<float>(RoundHalfEven(static_cast<float>(factor), 2));
}

void DeriveAutomaticInputs(VornaData& r, int unitSystem) {
  derive(r, kVornaMaxEntries, unitSystem);
}

void DeriveAutomaticInputs(FenuData& r, int unitSystem) { derive(r, kFenuMaxEntries, unitSystem); }

}  // namespace tesk
