// The development form's life around its controls: load, the Results run, OK / Cancel and the
// hand-back when it closes.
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

void frmVORNAParm::connectButtons() {
  auto click = [this](const char* name, void (frmVORNAParm::*handler)()) {
    connect(form_.get<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click("cmdResults", &frmVORNAParm::cmdResults_Click);
  click("cmdOK", &frmVORNAParm::cmdOK_Click);
  click("cmdCancel", &frmVORNAParm::cmdCancel_Click);
}

void frmVORNAParm::Form_Load() {
  PlotSelection().ActiveInputForm = "frmVORNA";
  PlotSelection().PlotFromInputForm = 0;
  SetMessageTitles(2);
  SaveOnUnload = false;
  FormModified = false;
  PlotSelection().PlotCaller = 1;
  FillControls();
  AddHistory("Editing Development / Room-and-Pillar Parameters");
  setWindowTitle("Input Development / Room-and-Pillar Parameters");
  SetFormHeight();
  CenterForm(this);
}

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

void frmVORNAParm::cmdOK_Click() {
  form_.get<QPushButton>("cmdOK")->setFocus();
  QApplication::processEvents();
  if (VORNA_ValidateForm()) {
    SaveOnUnload = true;
    if (!SuppressOK) close();
  }
  SuppressOK = false;
}

void frmVORNAParm::cmdCancel_Click() { close(); }

void frmVORNAParm::reject() { close(); }

bool frmVORNAParm::Form_QueryUnload() {
  if (settings().IssueWarningCancel == 1 && !SaveOnUnload && VORNA_FormChanged())
    return ShowMessage("Changes in Input Data will be discarded. Proceed?", MbYesNo) == IdYes;
  return true;
}

void frmVORNAParm::Form_Unload() {
  if (SaveOnUnload) {
    if (VORNA_FormChanged()) VORNA_SaveForm();
    Project().UnitsLocked = true;
  }
  AddHistory(FormModified ? "Project Parameters Modified" : "Project Parameters Not Modified");
}

void frmVORNAParm::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

}  // namespace tesk
