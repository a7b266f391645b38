#pragma once
// The development form's traditional run over the working records (VornaInput, YorbInput): the
// single-seam road (model, report pages 1 onwards, input-data page 0) or, with multiple-seam
// conditions, the multiple-seam run. The window work stays with the caller: a true result means
// the report is written and the results window may open.

namespace tesk {

class ProgressSink;
class MultiSeamRunHost;

// Empties pages 1 to 6 and the run's extra report sections, sets OutBufLastPage and runs the road
// the working record asks for. A refused or failed run has told the user and returns false.
bool VORNA_Solve(ProgressSink* progress, MultiSeamRunHost* host);

}  // namespace tesk
