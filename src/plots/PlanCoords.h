#pragma once
// The store of the current pillar plan, shared by both analyses and overwritten by every plan
// preparation, and the per-row crosscut geometry the input forms fill. Plan coordinates are in the
// project's length unit as entered (ft or m); x grows with the entry number (entry 1 at the left),
// y along the entries. Before centring x = 0 is the left rib of entry 1.

#include <array>
#include <cstdint>

#include "project/Records.h"

namespace tesk {

// Two-index table with inclusive ranges; access outside them throws like IndexedArray.
template <typename T, int RLo, int RHi, int CLo, int CHi>
class IndexedTable {
 public:
  T& operator()(int r, int c) { return rows_(r)(c); }
  const T& operator()(int r, int c) const { return rows_(r)(c); }
  bool operator==(const IndexedTable&) const = default;

 private:
  IndexedArray<IndexedArray<T, CLo, CHi>, RLo, RHi> rows_;
};

using PillarTable = IndexedTable<float, 1, 10, 1, 10>;  // row 1..10 by column 1..10
using BarrierTable = IndexedTable<float, 1, 2, 1, 10>;  // barrier row 1 (A) / 2 (B) by column
using RegionArray = IndexedArray<float, 1, 4>;          // region 1..4

// Corner numbering of pillars: 1 lower left, 2 lower right, 3 upper right, 4 upper left.
// Regions: 1 first side gob, 2 first barrier, 3 second barrier, 4 second side gob; six corners
// drawn 1, 6, 5, 4, 3, 2, 1 (without a slab cut 5 and 6 coincide with 4).
struct PlanCoords {
  IndexedTable<int16_t, 1, 10, 1, 10> PillarShown;  // 1 drawn, 0 not
  PillarTable PillarX1, PillarX2, PillarX3, PillarX4;
  PillarTable PillarY1, PillarY2, PillarY3, PillarY4;
  BarrierTable BarrierPillarX1, BarrierPillarX2, BarrierPillarX3, BarrierPillarX4;
  BarrierTable BarrierPillarY1, BarrierPillarY2, BarrierPillarY3, BarrierPillarY4;

  IndexedArray<int16_t, 1, 4> RegionShown;
  RegionArray RegionX1, RegionX2, RegionX3, RegionX4, RegionX5, RegionX6;
  RegionArray RegionY1, RegionY2, RegionY3, RegionY4, RegionY5, RegionY6;

  IndexedArray<float, 1, 10> XcutDimX;        // x of the crosscut dimension line of row i
  IndexedArray<int16_t, 1, 10> XcutDimShown;  // 1 drawn
  IndexedArray<float, 1, 3> GobDimY;          // 1 all regions; 2, 3 slab cut of regions 2, 3
  IndexedArray<float, 1, 3> SlabDimValue;     // 2, 3: slab-cut depth written on the dimension

  // Square extent of the drawing in plan units once a preparation step has equalised them.
  float TotalWidth = 0;
  float TotalHeight = 0;
  // Longwall only: greatest pillar top y of the current plan.
  float MaxPillarTop = 0;

  bool operator==(const PlanCoords&) const = default;
};

// Per-row crosscut geometry: development rows 1..10, longwall rows 1..12.
struct RowGeomRec {
  IndexedArray<float, 1, 12> RowYOffset;      // y of crosscut 0's lower edge at the row's left rib
  IndexedArray<float, 1, 12> RowXcutSpacing;  // centre-to-centre along the entries
  IndexedArray<float, 1, 12> RowXcutAngle;    // degrees against the entries (90 = square)
  bool operator==(const RowGeomRec&) const = default;
};

// Metric multiple-seam runs work in feet: the crosscut spacings of rows 1..rows times
// 3.280839895013123 ft per m (the angles and offsets are left alone). The run drivers restore
// the record from their snapshot afterwards.
void RowSpacingsToFeet(RowGeomRec& geom, int rows);

// Process-wide owner of the plan store and the two row-geometry records.
struct PlanState {
  PlanCoords Coords;
  RowGeomRec VornaRowGeom;
  RowGeomRec FenuRowGeom;
  void reset() { *this = PlanState{}; }
};

PlanState& Plan();

}  // namespace tesk
