#pragma once
// Plan preparation, first step: per-row crosscut offsets, the pillar flag grid and the corners of
// every pillar (columns 1 to 6) and of the pillar rows left beside the barriers. One implementation
// for both analyses; PlanInput::Analysis selects the longwall differences.
//
// Arithmetic faults (a zero sine, a value beyond the 32-bit range) raise AppError 11 or 6, never
// a NaN or infinite coordinate. A row index outside the arrays raises std::out_of_range.

#include "plots/PlanCoords.h"
#include "plots/PlanInput.h"

namespace tesk {

// Degrees to radians as the plans use it (pi / 180 with pi = 3.14159265358979).
inline constexpr double kPlanDegToRad = 0.017453292519943278;

// 1 for an angle of 0, else sin(angle) as a 32-bit value.
float SinOfAngle(float angle);

// Both become the larger of the two.
void EqualizeCoords(float& a, float& b);

// Width across and length along the entries of the pillars of a row; when the width would be the
// larger, both are measured across and along the crosscuts instead and `exchanged` is set.
void CalcPillarDims(const PlanInput& in, const RowGeomRec& geom, int row, float& width,
                    float& length, bool& exchanged);

// Corners of pillar (row, column) and, for the edge rows, of the barrier-row pillar of that column.
// Raises MaxPillarTop for the longwall analysis.
void CalcPillarCorners(const PlanInput& in, const RowGeomRec& geom, PlanCoords& plan, int row,
                       int column);

// Row offsets, flag grid, corners and the square extents of the pillar section.
void PreparePillarPlot(const PlanInput& in, RowGeomRec& geom, PlanCoords& plan);

}  // namespace tesk
