// The development form's Results runs and the form as their host.
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "analysis/PillarModelWork.h"
#include "forms/FormOpening.h"
#include "forms/RunWarnings.h"
#include "forms/VornaRuns.h"
#include "forms/ui/FormRunHost.h"
#include "forms/ui/frmVORNAParm.h"
#include "multiseam/MultiSeamRun.h"
#include "plots/PlotSelection.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/Progress.h"
#include "services/Settings.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {

// The application's hourglass for the laminated roads, restored on every way out.
class AppHourglass {
 public:
  // Qt stacks override cursors, so this push needs exactly one matching restore.
  AppHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~AppHourglass() { restore(); }
  // The flag makes a second call do nothing: runResults restores early, before any error box, and
  // the destructor then has nothing left to pop.
  void restore() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
  }
  AppHourglass(const AppHourglass&) = delete;
  AppHourglass& operator=(const AppHourglass&) = delete;

 private:
  bool active_ = true;
};

// The solver library call reaches this form while the run lasts.
class SolverHostScope {
 public:
  // Setting the new host returns the old one, which the destructor puts back, so nested scopes
  // unwind correctly.
  explicit SolverHostScope(SolverCallHost* host) : previous_(SetSolverCallHost(host)) {}
  ~SolverHostScope() { SetSolverCallHost(previous_); }
  SolverHostScope(const SolverHostScope&) = delete;
  SolverHostScope& operator=(const SolverHostScope&) = delete;

 private:
  SolverCallHost* previous_;
};

}  // namespace

// No exception may leave the click: a run-time error ends the run with the form's plain error box,
// no report pages, the normal pointer and the form as it was.
void frmVORNAParm::cmdResults_Click() {
  // Must be read before the run starts, because ShowBusy disables the form; read later, it would
  // record the disabled state as the one to restore.
  enabledAtRunStart_ = isEnabled();
  try {
    runResults();
  } catch (const std::exception& e) {
    for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page).clear();
    unsetCursor();
    setEnabled(enabledAtRunStart_);
    ShowRunError("Error VORNAParm: " + ToAppError(e).description());
  }
}

void frmVORNAParm::showDatabaseWarnings() {
  if (!form_.check("chkArch")->isChecked())
    ShowMessage(std::string("Warning: ") + kArchFactorWarning);
  if (!form_.check("chkAMZ")->isChecked()) ShowMessage(std::string("Warning: ") + kBreadthWarning);
}

void frmVORNAParm::runResults() {
  ProjectState& p = Project();
  // The method and this result are reset before validation, so they stay reset even when the form
  // is refused.
  p.TeskInput.Method = 0;
  Models().results.SFResults(5) = 0;
  if (!VORNA_ValidateForm()) return;
  VORNA_FormToInput();
  VornaRunSettings(p.VornaInput);
  const int16_t model = p.VornaInput.LoadingModel;
  ProgressBox progress(form_.get<QPlainTextEdit>("txtProgress"), true);
  // Lives to the end of the function, so every return and exception below also puts the previous
  // host back.
  SolverHostScope solverHost(this);
  if (model == 0) {
    if (form_.check("chkMultiple")->isChecked()) {
      // The multiple-seam inputs are checked before they are copied, so a refusal leaves that
      // record untouched by this run.
      if (!VORNA_ValidateYORB()) return;
      VORNA_FormToYORB();
    }
    showDatabaseWarnings();
    if (!VORNA_Solve(&progress, this)) return;
  } else if (model == 1 || model == 2) {
    if (ShowMessage("The laminated model will invoke Quennel in the background and may take a few "
                    "minutes to "
                    "run. Continue?",
                    MbYesNo) != IdYes)
      return;
    form_.check("chkMultiple")->setChecked(false);  // its click behaviour hides the tab and the box
    // The record was filled while the box could still be checked, so clearing the box alone would
    // leave the old flag in it.
    p.VornaInput.MultipleSeam = 0;
    showDatabaseWarnings();
    AppHourglass hourglass;
    const LaminatedStep step = VORNA_SolveLaminated(model, &progress, this);
    hourglass.restore();
    if (!step.ok()) {
      unsetCursor();
      setEnabled(enabledAtRunStart_);
      // An empty message means the step failed without anything to tell the user; the form is
      // still given back.
      if (!step.message().empty()) ShowRunError(step.message());
      return;
    }
    VORNA_LoadOutBuf0(0);
  } else {
    return;
  }
  // Reached only after a successful run. The early returns above never get here, so a refused or
  // cancelled run opens no results window.
  setEnabled(false);
  ShowResultsWindow(ResultsTwin::Vorna, this);
}

void frmVORNAParm::ProcessPendingMessages() { QApplication::processEvents(); }

void frmVORNAParm::ShowBusy() {
  setEnabled(false);
  setCursor(Qt::WaitCursor);
}

void frmVORNAParm::MoveProgressCaretToEnd() {
  ProgressBox(form_.get<QPlainTextEdit>("txtProgress"), false).MoveCaretToEnd();
}

// After success the form stays disabled, since the results window opens over it; only the pointer
// is reset.
void frmVORNAParm::FinishRun(bool succeeded) {
  unsetCursor();
  if (!succeeded) setEnabled(enabledAtRunStart_);
}

void frmVORNAParm::DisableCallerForm(int16_t caller) {
  // Other caller numbers are ignored, so a call made for another form leaves this one enabled.
  if (caller == kCallerDevelopmentForm) setEnabled(false);
}

}  // namespace tesk
