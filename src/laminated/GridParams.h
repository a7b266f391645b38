#pragma once
// The two-seam element grid of the last multiple-seam run: its parameters and the one-character
// material code of every element of both seam rows. All lengths in feet (the runs switch a metric
// project to English units before the grid is built).

#include <cstdint>
#include <string>

#include "project/Records.h"

namespace tesk {

struct GridParams {
  float ElementWidth = 0;       // width of every element
  int16_t NumElements = 0;      // elements per row, n
  float OneMinusER = 0;         // 1 - extraction ratio of the active seam
  int16_t CriticalElement = 0;  // active-row element the row is laid out from (last of a pillar)
  int16_t CriticalSeam = 0;     // 1 the active seam is the upper seam, 2 the lower
  IndexedArray<float, 1, 2> SeamER;         // the active seam's ratio, 0 for the other
  IndexedArray<float, 1, 2> SeamDepth;      // depth of cover of each seam
  IndexedArray<float, 1, 2> SeamThickness;  // mining height of each seam
  bool operator==(const GridParams&) const = default;
};

// Material codes of the grid.
inline constexpr char kCodeActiveCoal = 'A';  // coal of the active seam
inline constexpr char kCodeOtherCoal = 'J';   // solid coal (and remnant pillars) of the other seam
inline constexpr char kCodeGob = 'S';
inline constexpr char kCodeOpening = '1';  // entry, crosscut, gob edge

// Seam 1 (upper) and seam 2 (lower) by element 1..n. Every access is bounds-checked.
class SeamCodeGrid {
 public:
  // Two rows of n blank codes.
  void resize(int n);
  int size() const { return static_cast<int>(rows_[0].size()); }
  char operator()(int seam, int element) const;
  void set(int seam, int element, char code);
  // The row as text, element 1 first.
  const std::string& row(int seam) const;
  bool operator==(const SeamCodeGrid&) const = default;

 private:
  std::string rows_[2];
};

}  // namespace tesk
