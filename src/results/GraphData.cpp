/*
 * Keeps the series one after another in a single flat vector and sends reads and writes through
 * the same index check, so a bad index throws instead of reaching a neighbouring series.
 */
#include "results/GraphData.h"

#include <string>

#include "services/AppError.h"

namespace tesk {

// A negative size gives an empty table, on which every access throws; assign also discards the old
// values.
void GraphTable::Create(int lastSeries, int points) {
  lastSeries_ = lastSeries < 0 ? -1 : lastSeries;
  points_ = points < 0 ? 0 : points;
  values_.assign(static_cast<std::size_t>(lastSeries_ + 1) * static_cast<std::size_t>(points_),
                 0.0f);
}

std::size_t GraphTable::Slot(int series, int point) const {
  if (series < 0 || series > lastSeries_ || point < 1 || point > points_) {
    constexpr int kSubscriptOutOfRange = 9;
    throw AppError(kSubscriptOutOfRange, StandardErrorText(kSubscriptOutOfRange) +
                                             ": graph point (" + std::to_string(series) + ", " +
                                             std::to_string(point) + ")");
  }
  // With 10 points a series, (2, 3) lands in slot 2 * 10 + 2 = 22.
  return static_cast<std::size_t>(series) * static_cast<std::size_t>(points_) +
         static_cast<std::size_t>(point - 1);
}

float& GraphTable::operator()(int series, int point) { return values_[Slot(series, point)]; }

float GraphTable::operator()(int series, int point) const { return values_[Slot(series, point)]; }

GraphResults& Graph() {
  static GraphResults results;
  return results;
}

}  // namespace tesk
