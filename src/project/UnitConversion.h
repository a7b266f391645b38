#pragma once
// Converting the open project between English (ft, psi, pcf) and metric (m, MPa, kN/m3) units:
// every length, stress and unit weight of the saved record set, rounded as the project stores it.

#include <cstdint>

#include "project/ProjectState.h"

namespace tesk {

inline constexpr const char* kConversionDoneMessage =
    "Conversion Completed: The conversion form will be closed";
inline constexpr const char* kConversionFailedMessage =
    "Error in the Conversion Procedure. Call technical support";

// Converts the saved records towards `targetUnits` (0 English, 1 metric): value / factor
// rounded half to even to the quantity's decimals towards metric, value x factor towards
// English (ft per m 3.280839895013123, psi per MPa 145.0377, pcf per kN/m3 6.3663022639200495).
// Angles, the arch factor, the roof ratings, flags and the rows past NumberEntries - 1 keep
// their values; the working set is not touched. The values are converted on a copy and
// committed only when every result is finite and fits its field; otherwise nothing changes and
// the result is false. On success: CurrentFileName := "Metric_" / "English_" + the bare file
// name (no folder), `unitSystem` := targetUnits, ProjectSaved := false.
bool ConvertProjectUnits(ProjectState& p, int16_t& unitSystem, int16_t targetUnits);

}  // namespace tesk
