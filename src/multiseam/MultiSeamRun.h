#pragma once
// The multiple-seam run of either analysis, from the working records to the report pages: work
// copy of the project, metric projects switched to English units, the two-seam grid and its
// ".grid" file, the solver input and the solver library, the critical-stress file, the pillar
// model's two passes, the conversion back, the single-seam pages 2 onwards, the multiple-seam page
// 1 and the input echo on page 0. The parameter forms' solve procedures and the graph sweeps call
// it; the window work (disabling the form, the pointer, the results window) goes through a host.
//
// Every way out of a failed run has told the user (a message of the failing step or
// "Error VORNAParm: " / "Error FENUParm: " and the error's description), restores the working
// records, the row geometry and the unit system exactly as they were before the run, leaves
// pages 1 to 6 empty and deletes the work copy. The ".in2", ".grid" and solver output files stay.

#include <cstdint>
#include <string>

#include "laminated/SolverCall.h"
#include "multiseam/YorbModel.h"

namespace tesk {

class ProgressSink;

// What the run asks of the parameter form that started it.
class MultiSeamRunHost {
 public:
  virtual ~MultiSeamRunHost() = default;
  // Lets pending window messages run (after the progress lines that ask for it).
  virtual void ProcessPendingMessages() {}
  // Disables the form and shows the hourglass (again after the solver call).
  virtual void ShowBusy() {}
  // Moves the progress box's caret to the end of its text.
  virtual void MoveProgressCaretToEnd() {}
  // End of the run: normal pointer; on success the results window opens with the form disabled
  // behind it, on failure the form gets back the enabled state it had when the run began.
  virtual void FinishRun(bool succeeded) {}
};

enum class MultiSeamRunStatus : int16_t {
  NotRun,   // nothing attempted
  Refused,  // an input check refused the run (its message shown); nothing computed
  Failed,   // a step failed after the run began; told, cleaned up, pages 1-6 empty
  Done,     // pages 0 to the last page written
};

struct MultiSeamRunResult {
  MultiSeamRunStatus status = MultiSeamRunStatus::NotRun;
  std::string message;  // the failure's message as shown (empty when the step showed its own)
  bool ok() const { return status == MultiSeamRunStatus::Done; }
};

inline constexpr const char* kInterburdenDepthMessage =
    "Interburden must be less than the depth of cover";

// The run of the analysis over the process-wide project, models and laminated state. Sets
// OutBufLastPage (development: 6 with pillar recovery, else 4; longwall: 4). `solver` replaces the
// solver library's binding (tests); nullptr binds libYorbRuv_v9.so from the program's folder.
MultiSeamRunResult VORNA_SolveMultiSeam(ProgressSink* progress, MultiSeamRunHost* host = nullptr,
                                        YorbRuvFunction solver = nullptr);
MultiSeamRunResult FENU_SolveMultiSeam(ProgressSink* progress, MultiSeamRunHost* host = nullptr,
                                       YorbRuvFunction solver = nullptr);

// The seam grid file: seam 1's codes, CR LF, seam 2's codes, CR LF.
std::string SeamGridFileText(const std::string& seam1, const std::string& seam2);

}  // namespace tesk
