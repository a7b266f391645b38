// The development form's life around its controls: load, activation, the command buttons and the
// ways it closes (the closing sequence and the OK guard are the parameter forms' shared guard).
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>

#include "forms/CMRREstState.h"
#include "forms/FormsState.h"
#include "forms/ui/frmCMRREst.h"
#include "forms/ui/frmVORNAParm.h"
#include "forms/ui/PlanPreview.h"
#include "forms/ui/frmView.h"
#include "plots/PlanSteps.h"
#include "plots/PlotSelection.h"
#include "plots/ui/frmPicture.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/NumberText.h"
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
  click("cmdPrevForm", &frmVORNAParm::cmdPrevForm_Click);
  click("cmdHelp", &frmVORNAParm::cmdHelp_Click);
  click("cmdCopyClip", &frmVORNAParm::cmdCopyClip_Click);
  click("cmdView", &frmVORNAParm::cmdView_Click);
  click("cmdCMRR", &frmVORNAParm::cmdCMRR_Click);
  click("cmdViewLarge", &frmVORNAParm::cmdViewLarge_Click);
  connect(form_.tabs("SSTab1"), &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
  OpenEstimator = ShowCMRREstimator;
  OpenLargeView = ShowLargeView;
  preview_.Attach(form_.get<PictureBox>("Picture3"));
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

bool frmVORNAParm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

void frmVORNAParm::Form_Activate() { PlotSelection().PlotCaller = 1; }

void frmVORNAParm::cmdPrevForm_Click() {
  const bool accepted = guard_->AcceptPrev([this] {
    return VORNA_ValidateForm() && (!form_.check("chkMultiple")->isChecked() || VORNA_ValidateYORB());
  });
  if (!accepted || !close()) return;
  // The main window acts on these once it is active again.
  Project().PendingParmForm = false;
  Project().PendingDescForm = true;
}

void frmVORNAParm::cmdHelp_Click() { ShowHelpHint(); }

void frmVORNAParm::cmdCopyClip_Click() { CopyDialogToClipboard(this); }

void frmVORNAParm::cmdView_Click() {
  PlotSelection().PlotType = 1;
  if (!VORNA_ValidateForm()) return;
  guarded([this] {
    VORNA_FormToInput();
    if (!form_.check("chkPillarRec")->isChecked()) Project().VornaInput.LoadingCondition = 0;
    if (settings().ViewChildWindow == 1) {
      // Activation events are not reliable on every platform: name this form as the window the
      // plan window hands back to before it opens.
      Form_Activate();
      auto* window = new frmPicture;
      window->showFrom(this);
    } else {
      VORNA_DrawPreview();
    }
  });
}

void frmVORNAParm::VORNA_DrawPreview() { preview_.Draw(PlanAnalysis::Vorna); }

void frmVORNAParm::cmdCMRR_Click() {
  guarded([this] {
    CMRREstState& est = CMRREst();
    est.CMRREstValue = 0;
    est.CMRREstRegion = RoundToInt16(value("txtRegion"));
    est.CMRREstRockType = RoundToInt16(value("txtOption"));
    est.CMRREstInput = RoundToInt16(value("txtCMRR"));
    if (!OpenEstimator) return;
    OpenEstimator(this);
    const auto put = [this](const char* name, int v) {
      const QString text = QString::number(v);
      if (form_.box(name)->text() == text) return;
      form_.box(name)->setText(text);
      guard_->NoteEdit();
    };
    if (est.CMRREstManual != 0) {
      put("txtRegion", est.CMRREstRegion);
      put("txtOption", est.CMRREstRockType);
      if (est.CMRREstValue != 0) put("txtCMRR", est.CMRREstValue);
      if (!form_.check("chkCMRRManual1")->isChecked()) {
        form_.check("chkCMRRManual1")->setChecked(true);
        guard_->NoteEdit();
      }
    } else if (est.CMRREstValue != 0) {
      put("txtCMRR", est.CMRREstValue);
      put("txtRegion", est.CMRREstRegion);
      put("txtOption", est.CMRREstRockType);
    }
  });
}

void frmVORNAParm::cmdViewLarge_Click() {
  if (OpenLargeView) OpenLargeView(this);
}

void frmVORNAParm::SSTab1_Click(int tab) {
  QTabWidget* tabs = form_.tabs("SSTab1");
  tabs->setProperty("helpContext", 2201 + tab);
  switch (tab) {
    case 1:
      form_.widget("txtCoalStrength")->setFocus(Qt::TabFocusReason);
      break;
    case 2:
      if (const int i = GetArrayIndex(form_.group("optAnal")); i >= 0) form_.group("optAnal")[i]->setFocus();
      break;
    case 3:
      form_.widget("chkCMRRManual1")->setFocus(Qt::TabFocusReason);
      break;
    default:
      break;
  }
  FixTabStops(tab);
}

}  // namespace tesk
