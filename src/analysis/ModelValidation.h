#pragma once
// The models' own input checks, run on the working records before every run whatever road the
// input came by (form, sweep, multiple-seam run, batch). The first failing check is reported.

#include <string>

#include "project/Records.h"

namespace tesk {

// Messages of the entry-count check that guards the fixed row arrays.
inline constexpr const char* kVornaEntryCountMessage = "Invalid number of entries (2-10)";
inline constexpr const char* kFenuEntryCountMessage = "Invalid number of entries (2-6)";
// The active gob's abutment angle: development 0 to 90, and more than 0 with an active gob
// loaded (loading condition 1 or more). A longwall run does not read it (no box shows it).
inline constexpr const char* kActiveGobAngleMessage = "Invalid abutment angle of active gob";
// Crosscut spacing x sin(crosscut angle) must exceed the entry width, or no pillar is left.
inline constexpr const char* kNoPillarBetweenCrosscutsMessage =
    "Crosscut spacing is too small for the crosscut angle: no pillar is left between crosscuts";

// The message of the first failing check, or empty text when the record passes. The entry
// count is checked first, so no row array is read with a count outside 2..10 (longwall 2..6).
std::string VornaInputProblem(const VornaData& vi);
std::string FenuInputProblem(const FenuData& fi);

// Runs the checks and shows the first failure with ShowMessage (OK box, default title, logged
// to the history). True when every check passes.
bool VORNA_ValidateInput(const VornaData& vi);
bool FENU_ValidateInput(const FenuData& fi);

// The entry-count check alone (message, or empty text).
std::string VornaEntryCountProblem(const VornaData& vi);
std::string FenuEntryCountProblem(const FenuData& fi);

}  // namespace tesk
