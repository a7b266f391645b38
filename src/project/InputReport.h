#pragma once
// Input-data report, page 0 of OutBuf: an echo of the working records that the last run (or the
// print command) used. mode 1 adds the previous seam's gob and remnant widths to a multiple-seam
// report; modes 0 and 2 leave them out.
#include <cstdint>
#include <string>

namespace tesk {

void VORNA_LoadOutBuf0(int16_t mode);  // also stores the working arch factor in batch slot 16
void FENU_LoadOutBuf0(int16_t mode);

// Rock-type name of the roof-rating table for a coal region and roof-rock option ("" when the
// table has no entry there). The table belongs to the analysis windows, which register it at
// start-up; until then the rock-type line stays empty.
using RockTypeNameLookup = std::string (*)(int region, int option);
void SetRockTypeNameLookup(RockTypeNameLookup lookup);

}  // namespace tesk
