#pragma once
// Stage drivers: each clears the zone, barrier and remnant tables, sets the pressure-arch factor
// and runs the stage computation for every loading stage of its analysis in a fixed order.
// The matching preparation (VORNA_PrepareInput / FENU_PrepareInput) must have returned true.

#include <cstdint>

#include "analysis/PillarModelWork.h"
#include "project/Records.h"

namespace tesk {

class ProgressSink;

// Longwall loading stages in the order they are computed.
struct FenuStageSetting {
  int16_t LoadingStage;    // result slot: 1 dev, 2 headgate, 3 bleeder, 4 tailgate, 5 isolated
  float SideLoadFraction;  // share of the last panel gob's side load
  int16_t GobLayout;       // loading case: 1 no gob, 3 first panel gob, 4 both
};
inline constexpr FenuStageSetting kFenuStages[5] = {
    {1, 1.0f, 1},  // development
    {2, 0.5f, 3},  // headgate
    {3, 1.0f, 3},  // bleeder
    {5, 1.0f, 4},  // isolated
    {4, 0.7f, 4},  // tailgate
};

// Development then retreat stage (both always, also without pillar recovery).
void VORNA_RunSingleSeam(PillarModels& models, const VornaData& vi, int16_t unitSystem,
                         ProgressSink* progress);
// Both stages twice: a recording pass with arch factor 1, then the final pass. SFResults is
// zeroed first so nothing of an earlier run survives.
void VORNA_RunMultiSeam(PillarModels& models, const VornaData& vi, int16_t unitSystem,
                        ProgressSink* progress);
// The five longwall stages; only development and headgate when MultipleSeam is set. The
// bleeder stage never writes progress lines.
void FENU_RunSingleSeam(PillarModels& models, const FenuData& fi, int16_t unitSystem,
                        ProgressSink* progress);
// The longwall development stage twice (recording pass, final pass) for multiple-seam projects.
void FENU_RunMultiSeam(PillarModels& models, const FenuData& fi, int16_t unitSystem,
                       ProgressSink* progress);

// Entered factor (AutoArch 0), else 1 - 0.28 ln(H / W) limited to 0.28..1 and rounded to two
// decimals; 1 when W > H - 80 or there are no rows. 25 and 80 are in the working input's units.
float VORNA_CalcArchFactor(const PillarModels& models, const VornaData& vi);
float FENU_CalcArchFactor(const PillarModels& models, const FenuData& fi);

// Clears the per-stage and per-side tables of one model (and the shared BarrierSF).
void ClearStageTables(PillarBlock& m, PillarShared& sh);

}  // namespace tesk
