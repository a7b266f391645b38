#pragma once
// One loading stage of the traditional overburden model: pillar strengths and capacities, the
// tributary (development) load, the front and side abutments, barriers, remnant barriers and the
// load they pass on, the load shed by the pressure arch, and the stage stability factor. In
// multiple-seam runs also the single-seam stresses and multiple-seam stability factors.
//
// The development/retreat model (VORNA_Calc) and the longwall gate model (FENU_Calc) are one
// computation; the longwall differs in the pillars left beside the gobs, the side-load fraction
// of the stage and where its stability factor is stored.
//
// Arithmetic faults (division by zero, logarithm of zero or less, overflow) raise AppError and
// never leave NaN or infinity in a result.

#include "analysis/PillarModelWork.h"
#include "project/Records.h"

namespace tesk {

class ProgressSink;

// The development stage (models.AnalysisStage 1) or the retreat stage (2) of the development
// model, with k = vorna.LoadingCase. `progress` receives the multiple-seam stress lines (null:
// no progress lines). `unitSystem` selects the metric form of the abutment extent.
void VORNA_Calc(PillarModels& models, const VornaData& vi, int16_t unitSystem,
                ProgressSink* progress);

// One longwall stage (models.LoadingStage, models.SideLoadFraction, fenu.GobLayout).
void FENU_Calc(PillarModels& models, const FenuData& fi, int16_t unitSystem,
               ProgressSink* progress);

// Unit strength S1 x (0.64 + 0.54 w / h - 0.18 w^2 / (h L)) of a pillar of width w and length L.
double PillarUnitStrength(double s1, double w, double h, double l, const char* what);

// What an overloaded remnant barrier passes on: (1.5 - SF) x 0.67 x load when its SF is below
// 1.5 (or equal to it, with `atOneAndAHalf`, as the transfer to the zone tests), else 0.
double RemnantPassedShare(double remnantSF, double load, bool atOneAndAHalf);

// Abutment extent D = 9.3 sqrt(H) with H in ft; metric depths are converted through a
// 32-bit foot value and the extent returned in m.
double AbutmentExtentOf(double coverDepth, int16_t unitSystem);

// Throws AppError 6 when any value of the block, the shared variables or the results is not a
// finite number (the last guard before a result leaves the model).
void RequireFiniteResults(const PillarBlock& m, const PillarShared& sh,
                          const PillarModelResults& res);

}  // namespace tesk
