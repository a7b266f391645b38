/*
 * Assigns each page writer a fixed offset from the first page and calls them in that order, each
 * reading the results already held in the global models.
 */
#include "analysis/VornaReportPages.h"

#include "analysis/VornaReportBarriers.h"
#include "analysis/VornaReportPillarData.h"
#include "analysis/VornaReportStability.h"
#include "project/ProjectState.h"

namespace tesk {

void VORNA_WriteReportPages(int16_t firstPage) {
  VORNA_WriteStabilityFactors(firstPage);
  VORNA_WritePillarSystemData(static_cast<int16_t>(firstPage + 1));
  VORNA_WritePillarParameters(static_cast<int16_t>(firstPage + 2));
  // Started at page 2, a recovery run fills pages 2 to 6; any flag value but 1 stops after page 4.
  if (Project().VornaInput.PillarRecovery == 1) {
    VORNA_WriteBarrierPillars(static_cast<int16_t>(firstPage + 3));
    VORNA_WriteRemnantPillars(static_cast<int16_t>(firstPage + 4));
  }
}

void FENU_WriteReportPages(int16_t firstPage) {
  FENU_WriteStabilityFactors(firstPage);
  FENU_WritePillarSystemData(static_cast<int16_t>(firstPage + 1));
  FENU_WritePillarParameters(static_cast<int16_t>(firstPage + 2));
}

}  // namespace tesk
