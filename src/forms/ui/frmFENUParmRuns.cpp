// The longwall form's Results run.
#include <QPlainTextEdit>
#include <QPushButton>

#include "analysis/PillarModelWork.h"
#include "forms/FenuFormRules.h"
#include "forms/FenuRuns.h"
#include "forms/FormOpening.h"
#include "forms/RunWarnings.h"
#include "forms/ui/FormRunHost.h"
#include "forms/ui/frmFENUParm.h"
#include "plots/PlotSelection.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Messages.h"
#include "services/ui/WindowServices.h"

namespace tesk {

// FENU_Solve is given no input values, so the working records have to be filled before it runs. A
// refused check returns before busy_ is set, which leaves the form ready for another click.
void frmFENUParm::cmdResults_Click() {
  if (busy_) return;
  ProjectState& p = Project();
  p.TeskInput.Method = 1;
  Models().results.SFResults.DevAbutmentStress = 0;
  if (!FENU_ValidateForm()) return;
  FENU_FormToInput();
  const bool multiple = form_.check("chkMultiple")->isChecked();
  FenuRunSettings(p.FenuInput, p.FenuFormData, true);
  if (multiple) {
    // This comes after FENU_FormToInput, and the multiple-seam values are checked and copied only
    // when chkMultiple is ticked.
    if (!FENU_ValidateYORB()) return;
    FENU_FormToYORB();
  }
  ResultsCaller() = this;
  if (!form_.check("chkArch")->isChecked())
    ShowMessage(std::string("Warning: ") + kArchFactorWarning);

  // The multiple-seam run lets window messages run before it disables the form.
  busy_ = true;
  SetFormHeightSolve();
  ProgressBox progress(form_.get<QPlainTextEdit>("txtProgress"), true);
  FormRunHost host(this, progress);
  const bool written = FENU_Solve(&progress, &host, Solver);
  // Cleared before the outcome is tested, so a run that wrote nothing does not leave the form
  // locked.
  busy_ = false;
  if (!written) return;
  setEnabled(false);
  ShowResultsWindow(ResultsTwin::Fenu, this);
}

}  // namespace tesk
