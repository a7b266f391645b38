#pragma once
// The graph table of the parametric graphs: one set for both analyses, filled by a graph request
// and read by the graph window when it draws. Plain values, no window.

#include <cstdint>
#include <vector>

namespace tesk {

// 32-bit values indexed (series, point). Series 0 holds the x value of each point, series 1..4
// the y values of curves 1..4; points are numbered from 1. Every index is checked (AppError 9).
class GraphTable {
 public:
  // A new table of zeros: series 0..lastSeries, points 1..points.
  void Create(int lastSeries, int points);
  float& operator()(int series, int point);
  float operator()(int series, int point) const;
  int LastSeries() const { return lastSeries_; }
  int Points() const { return points_; }
  bool operator==(const GraphTable&) const = default;

 private:
  std::size_t Slot(int series, int point) const;
  int lastSeries_ = -1;
  int points_ = 0;
  std::vector<float> values_;
};

// What the last graph request produced. The legends are Graphs().CurveName (services).
struct GraphResults {
  GraphTable GraphData;
  int32_t GraphNumPoints = 0;  // valid points, always the first ones of the table
  int16_t GraphKind = 0;       // kind 0..11 of the last request
  bool operator==(const GraphResults&) const = default;
  void reset() { *this = GraphResults{}; }
};

// The process-wide graph results.
GraphResults& Graph();

}  // namespace tesk
