#pragma once
// Builds the two-row element grid of a multiple-seam run from the working inputs of the current
// analysis: the other seam's row holds the old workings (gob beside solid coal, or a remnant pillar
// between two gobs), the active seam's row its entries and pillars laid out from a critical element
// so that an entry sits over the gob edge (or the remnant's right edge).
//
// Every length is in feet. A geometry the grid cannot be built from is refused with a
// "Grid Generation Error: ..." message (through ShowMessage) and false; every write into a row is
// bounds-checked, the layout loops always end, and no division by zero is reached.

#include <cstdint>

#include "laminated/GridParams.h"
#include "plots/PlanCoords.h"
#include "project/Records.h"

namespace tesk {

// What the grid reads of the project, gathered so one builder serves both analyses.
struct GridInput {
  bool Development = true;  // project type 0; otherwise longwall (only the messages differ)
  // Multiple-seam record of the analysis.
  int16_t PrevMining = 0;  // 0 gob beside solid coal, otherwise remnant pillar between two gobs
  int16_t Vertical = 0;    // 0 the active seam lies above the old workings, otherwise below
  float Interburden = 0;
  float OtherThickness = 0;  // thickness of the previously mined seam
  float GobWidth = 0;
  float RemnantWidth = 0;
  float GobWidth1 = 0;
  float GobWidth2 = 0;
  // Analysis record.
  double EntryHeight = 0;
  double DepthCover = 0;
  double EntryWidth = 0;
  double XcutSpacing = 0;
  int16_t NumberEntries = 0;
  IndexedArray<double, 1, 9> EntryCenters;
  int16_t AdvancedGeometry = 0;
  IndexedArray<float, 1, 12> RowXcutSpacing;  // per-row spacings of the row-geometry record
};

GridInput GridInputOf(const VornaData& v, const YorbData& y, const RowGeomRec& rows);
GridInput GridInputOf(const FenuData& f, const YorbData& y, const RowGeomRec& rows);

// The per-row crosscut spacing table of the pillar models (rows 1 .. entries - 1 are written).
using RowSpacingTable = IndexedArray<double, 1, 10>;

// Fills `grid` and `codes` (and the per-row spacing table). `cellSizeEnglish` is the element-width
// setting in feet; a 0 there is replaced by 2 (the setting keeps the 2). On a refusal `grid` holds
// what was computed so far and `codes` the rows of the last build (or blank rows once resized).
bool CreateMultiSeamGrid(const GridInput& in, int16_t& cellSizeEnglish, GridParams& grid,
                         SeamCodeGrid& codes, RowSpacingTable& rowSpacing);

// Half-even nearest integer of the element counts; AppError 6 beyond the 16-bit range.
int16_t NearestCount(double x);

}  // namespace tesk
