// The longwall form's life around its controls: load, activation, the Results run.
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analysis/PillarModelWork.h"
#include "forms/FenuRuns.h"
#include "forms/RunWarnings.h"
#include "forms/ui/FormRunHost.h"
#include "forms/ui/frmFENUParm.h"
#include "plots/PlotSelection.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Messages.h"
#include "services/ui/WindowServices.h"

namespace tesk {

void frmFENUParm::connectButtons() {
  auto click = [this](const char* name, void (frmFENUParm::*handler)()) {
    connect(form_.get<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click("cmdResults", &frmFENUParm::cmdResults_Click);
}

void frmFENUParm::Form_Load() {
  PlotSelection().ActiveInputForm = "frmFENU";
  PlotSelection().PlotFromInputForm = 0;
  SetMessageTitles(2);
  PlotSelection().PlotCaller = 2;
  FillControls();
  AddHistory("Editing Longwall Gate Parameters");
  setWindowTitle("Input Longwall Gate Parameters");
  CenterForm(this);
}

void frmFENUParm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) PlotSelection().PlotCaller = 2;
  QDialog::changeEvent(event);
}

void frmFENUParm::cmdResults_Click() {
  if (busy_) return;
  ProjectState& p = Project();
  p.TeskInput.Method = 1;
  Models().results.SFResults.DevAbutmentStress = 0;
  if (!FENU_ValidateForm()) return;
  FENU_FormToInput();
  const bool multiple = form_.check("chkMultiple")->isChecked();
  if (multiple) {
    p.FenuInput.LoadingSelection = 0;
    if (!FENU_ValidateYORB()) return;
    FENU_FormToYORB();
  }
  if (!form_.check("chkArch")->isChecked()) ShowMessage(std::string("Warning: ") + kArchFactorWarning);

  // The multiple-seam run lets window messages run before it disables the form.
  busy_ = true;
  SetFormHeightSolve();
  ProgressBox progress(form_.get<QPlainTextEdit>("txtProgress"), true);
  FormRunHost host(this, progress);
  const bool written = FENU_Solve(&progress, &host, Solver);
  busy_ = false;
  if (!written) return;
  QWidget::setEnabled(false);
  ShowResultsWindow(ResultsTwin::Fenu, this);
}

// Esc closes like the close box.
void frmFENUParm::reject() { close(); }

void frmFENUParm::closeEvent(QCloseEvent* event) {
  // A disabled form (a run, a results or plan window in front) or a running command stays.
  if (busy_ || !isEnabled()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tesk
