#pragma once
// The longwall gate form's run over the working records (FenuInput, FenuYorbInput): the
// single-seam road (five loading stages, report pages 1 to 3, input-data page 0) or, with
// multiple-seam conditions, the multiple-seam run. It reads no control: the Results command and
// the graph sweeps both call it. The window work stays with the caller: a true result means the
// report is written and the results window may open.

#include "laminated/SolverCall.h"

namespace tesk {

class ProgressSink;
class MultiSeamRunHost;

// Empties pages 1 to 6, sets OutBufLastPage (3 single seam, 4 multiple seam) and runs the road the
// working record asks for. A refused or failed run has told the user and returns false. `solver`
// replaces the solver library's binding (tests); nullptr binds libYorbRuv_v9.so.
bool FENU_Solve(ProgressSink* progress = nullptr, MultiSeamRunHost* host = nullptr,
                YorbRuvFunction solver = nullptr);

}  // namespace tesk
