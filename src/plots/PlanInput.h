#pragma once
// What the plan preparation reads of one analysis's working record, and the plan-drawing
// options, gathered so that one implementation serves the development and the longwall twin.

#include <cstdint>

#include "project/Records.h"

namespace tesk {

enum class PlanAnalysis { Vorna, Fenu };

// Plan-drawing settings (1 on, anything else off).
struct PlanOptions {
  int16_t PlotGobExtLoose = 1;
  int16_t PlotXcutDims = 1;
  int16_t PlotSingleXcutDims = 1;
  int16_t PlotGobDims = 1;
  int16_t PlotGobLengthShort = 1;  // longwall
  int16_t PlotBeltLWEntryOne = 1;  // longwall
};

struct PlanInput {
  PlanAnalysis Analysis = PlanAnalysis::Vorna;
  double EntryWidth = 0;
  double XcutSpacing = 0;
  double XcutAngle = 90;
  int16_t NumberEntries = 0;
  IndexedArray<double, 1, 9> EntryCenters;   // c(k) between entry k and k + 1
  IndexedArray<double, 1, 9> AdvXcutAngles;  // per row, advanced geometry
  int16_t AdvancedGeometry = 0;
  int16_t LoadingCondition = 0;  // development analysis type / longwall loading selection
  SideGobRec SideGob1;
  SideGobRec SideGob2;
  int16_t RowAFlag = 0;  // a row of pillars left beside the first barrier
  int16_t RowBFlag = 0;  // ... beside the second barrier
  float WidthA = 0;      // rib-to-rib widths of those rows
  float WidthB = 0;
  IndexedArray<int16_t, 1, 10> PillarLeft;  // active-panel pillar left in row i
  PlanOptions Options;
};

PlanInput PlanInputOf(const VornaData& v, const PlanOptions& options);
PlanInput PlanInputOf(const FenuData& f, const PlanOptions& options);

}  // namespace tesk
