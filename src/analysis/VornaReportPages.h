#pragma once
// The report writers of one traditional run in page order, after the stage driver: the
// stability-factor page first (it chooses the report units and scales the loads once), then the
// pillar-system data and pillar parameter pages and, with pillar recovery, the barrier and remnant
// pages. Single-seam runs start at page 1, multiple-seam runs at page 2 (page 1 then takes the
// multiple-seam section).
#include <cstdint>

namespace tesk {

void VORNA_WriteReportPages(int16_t firstPage);  // pages first .. first + 2, + 4 with recovery
void FENU_WriteReportPages(int16_t firstPage);   // pages first .. first + 2

}  // namespace tesk
