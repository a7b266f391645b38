#pragma once
// Input preparation: the working records in model units, copied into the working blocks.

#include <cstdint>

#include "analysis/PillarModelWork.h"
#include "project/Records.h"

namespace tesk {

// The settings and project values the models read at the moment of a run.
struct ModelSettings {
  int16_t UnitSystem = 0;          // 0 English, 1 metric
  int16_t OutputStrGradUnits = 1;  // report loads: 0 lbs, 1 tons (copied at preparation)
  int16_t OutputStrUnits = 0;      // report stresses: 0 psi, 1 psf
  int16_t RoundTESKSF = 0;         // printed SFs: 0 round, 1 truncate, 2 as computed
};

inline constexpr double kDegreeFactor = 0.017453292519943278;  // radians per degree
inline constexpr double kNearRightAngle = 1.5690509975429008;  // 89.9 degrees in radians
// The angle a longwall run gives its active gob, which has no extent in any longwall stage.
inline constexpr double kLongwallActiveGobAngle = 21;

// A panel gob as every longwall road takes it: the longwall form shows no barrier and no slab
// cut, yet the record may hold them (a project file, or the saved set copied for printing), so
// they count as 0 and the same project gives the same numbers and the same plan by every road.
SideGobRec LongwallSideGob(const SideGobRec& stored);

// Fills the development block from the working record and returns VORNA_ValidateInput.
// An entry count outside 2..10 is refused first, with a message, before any row is read or the
// block is touched.
bool VORNA_PrepareInput(PillarModels& models, const VornaData& vi, const ModelSettings& settings);
// The same for the longwall block (entry count 2..6) and the shared variables.
bool FENU_PrepareInput(PillarModels& models, const FenuData& fi, const ModelSettings& settings);

// Abutment angle in degrees as the model uses it: radians below 90, else 89.9 degrees.
double AbutmentAngleToRadians(double degrees);

}  // namespace tesk
