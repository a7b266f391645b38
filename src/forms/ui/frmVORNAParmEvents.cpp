// The development form's life around its controls: load, activation, the command buttons and the
// ways it closes (the closing sequence and the OK guard are the parameter forms' shared guard).
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

#include "forms/FormsState.h"
#include "forms/ui/frmVORNAParm.h"
#include "plots/PlotSelection.h"
#include "services/Messages.h"
#include "services/ui/WindowServices.h"

namespace tesk {

void frmVORNAParm::connectButtons() {
  auto click = [this](const char* name, void (frmVORNAParm::*handler)()) {
    connect(form_.get<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click("cmdResults", &frmVORNAParm::cmdResults_Click);
  click("cmdOK", &frmVORNAParm::cmdOK_Click);
  click("cmdCancel", &frmVORNAParm::cmdCancel_Click);
  guard_->WatchCaseHistory(form_, CaseHistoryWarnings({"txtAbutmentAngleActiveGob", "txtAbutmentAngleFirstGob",
                                                       "txtAbutmentAngleSecondGob"}));
  guard_->WatchUserEdits();
}

void frmVORNAParm::Form_Load() {
  PlotSelection().ActiveInputForm = "frmVORNA";
  PlotSelection().PlotFromInputForm = 0;
  SetMessageTitles(2);
  Acceptance = FormAcceptance{};
  PlotSelection().PlotCaller = 1;
  FillControls();
  AddHistory("Editing Development / Room-and-Pillar Parameters");
  setWindowTitle("Input Development / Room-and-Pillar Parameters");
  SetFormHeight();
  CenterForm(this);
}

void frmVORNAParm::cmdOK_Click() {
  if (guard_->AcceptOK(form_.widget("cmdOK"), [this] { return VORNA_ValidateForm(); })) close();
}

void frmVORNAParm::cmdCancel_Click() { close(); }

void frmVORNAParm::reject() { close(); }

void frmVORNAParm::closeEvent(QCloseEvent* event) { guard_->CloseEvent(event); }

}  // namespace tesk
