#pragma once
// The multiple-seam model of each analysis over the process-wide records: VORNA_MultiSeamCalc for
// the development / retreat analysis, FENU_MultiSeamCalc for the longwall gate analysis. The run
// drivers call them last, after the solver, the pillar model's two passes, the conversion of a
// metric project back to metric and the single-seam report pages.

#include <cstdint>

#include "analysis/PillarModelWork.h"
#include "multiseam/YorbModel.h"
#include "project/ProjectState.h"

namespace tesk {

// The model's hand-over values, process-wide; they live until the next multiple-seam run of
// either analysis overwrites them (the critical-interburden chart and the graphs read them).
struct YorbState {
  YorbResultsRec YorbResults;
  int16_t YorbMetric = 0;       // unit system of the project when the run began (1 metric)
  bool YorbReportSkip = false;  // compute YorbResults only, leave the page and YorbHasRetreat
  bool YorbHasRetreat = false;  // the last page carries a second-stage critical interburden
  void reset() { *this = YorbState{}; }
};
YorbState& Yorb();

// The model's input from the working records (lengths converted to feet when yorbMetric is 1)
// and the models' multiple-seam results.
YorbModelInput VornaYorbModelInput(const ProjectState& p, const PillarModels& m, int16_t yorbMetric,
                                   int16_t roundMode);
YorbModelInput FenuYorbModelInput(const ProjectState& p, const PillarModels& m, int16_t yorbMetric);

// Fill Yorb().YorbResults; then, unless YorbReportSkip, replace page `page` of OutBuf and set
// YorbHasRetreat. An English development run also stores the printed values in the batch slots.
// A page index outside 0..6 raises AppError 9 before anything is written; an arithmetic fault
// (roof rating 20 or less, interburden 0 or less) raises AppError 5/6 with the pairs stored so far
// kept and the page untouched.
void VORNA_MultiSeamCalc(int16_t& page);
void FENU_MultiSeamCalc(int16_t& page);

}  // namespace tesk
