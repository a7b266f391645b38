// The development form's Results run.
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "analysis/PillarModelWork.h"
#include "forms/RunWarnings.h"
#include "forms/VornaRuns.h"
#include "forms/ui/FormRunHost.h"
#include "forms/ui/frmVORNAParm.h"
#include "multiseam/MultiSeamRun.h"
#include "plots/PlotSelection.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Messages.h"
#include "services/Progress.h"
#include "services/Settings.h"
#include "services/ui/WindowServices.h"

namespace tesk {


void frmVORNAParm::cmdResults_Click() {
  ProjectState& p = Project();
  p.TeskInput.Method = 0;
  Models().results.SFResults(5) = 0;
  if (!VORNA_ValidateForm()) return;
  VORNA_FormToInput();
  if (!form_.check("chkPillarRec")->isChecked()) p.VornaInput.LoadingCondition = 0;
  // Only the traditional model runs from here; the laminated roads are not part of the program yet.
  if (p.VornaInput.LoadingModel != 0) return;
  if (form_.check("chkMultiple")->isChecked()) {
    if (!VORNA_ValidateYORB()) return;
    VORNA_FormToYORB();
  }
  if (!form_.check("chkArch")->isChecked()) ShowMessage(std::string("Warning: ") + kArchFactorWarning);
  if (!form_.check("chkAMZ")->isChecked()) ShowMessage(std::string("Warning: ") + kBreadthWarning);

  ProgressBox progress(form_.get<QPlainTextEdit>("txtProgress"), p.VornaInput.MultipleSeam != 0);
  FormRunHost host(this, progress);
  if (!VORNA_Solve(&progress, &host)) return;
  QWidget::setEnabled(false);
  ShowResultsWindow(ResultsTwin::Vorna, this);
}

}  // namespace tesk
