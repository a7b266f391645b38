#pragma once
// Default roof ratings (CMRR) by coal region and roof-rock type, for the roof-rating estimator and
// the rock-type line of the input-data report. Filled once at start-up by SetCMRRTable, which also
// hands the rock names to the input-data report.
#include <string>

namespace tesk {

inline constexpr int CMRRRegions = 6;    // 0 Northern Appalachia .. 5 Other Western
inline constexpr int CMRRRockTypes = 8;  // 0..7; regions 4 and 5 have seven

void SetCMRRTable();

// Rock name and default rating (as text, "35") of region and rock type; the empty text where the
// table has no entry, including a region or rock type outside its range (each checked alone).
const std::string& CMRRRockName(int region, int rockType);
const std::string& CMRRValue(int region, int rockType);

}  // namespace tesk
