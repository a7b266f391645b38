#pragma once
// The multiple-seam report page (page 1 of a multiple-seam run): stability factors, suggested
// values and pillar-size advice, predicted conditions, warnings, the stresses that entered the
// model and the suggested critical interburden. The development page is the full one; the
// longwall page differs as its analysis' table says (one unrounded factor, no suggestions, no
// second stage, no pressure-arch note).

#include <string>

#include "multiseam/YorbModel.h"

namespace tesk {

struct YorbPage {
  std::string Text;         // lines joined by CR LF
  bool HasRetreat = false;  // a second-stage critical interburden was written (YorbHasRetreat)
};

// `lengthLabel` / `stressLabel` are the unit labels of the project, " (ft)" or " (m)" and
// " (psi)" or " (MPa)". Numbers print in metric form when in.Metric. A format that cannot be
// written raises AppError 6.
YorbPage WriteYorbPage(const YorbModelInput& in, const YorbResultsRec& results,
                       const YorbAssessment& assessment, const std::string& lengthLabel,
                       const std::string& stressLabel);

}  // namespace tesk
