// The longwall form's life around its controls: load, activation, the command buttons, the change
// of page, the estimator link and the ways it closes (the closing sequence, the OK guard and the
// case-history warnings are the parameter forms' shared guard).
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>

#include "forms/CMRREstState.h"
#include "forms/ui/frmCMRREst.h"
#include "forms/ui/frmFENUParm.h"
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

void frmFENUParm::connectButtons() {
  auto click = [this](const char* name, void (frmFENUParm::*handler)()) {
    connect(form_.get<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click("cmdResults", &frmFENUParm::cmdResults_Click);
  click("cmdOK", &frmFENUParm::cmdOK_Click);
  click("cmdCancel", &frmFENUParm::cmdCancel_Click);
  click("cmdPrevForm", &frmFENUParm::cmdPrevForm_Click);
  click("cmdHelp", &frmFENUParm::cmdHelp_Click);
  click("cmdCopyClip", &frmFENUParm::cmdCopyClip_Click);
  click("cmdView", &frmFENUParm::cmdView_Click);
  click("cmdViewLarge", &frmFENUParm::cmdViewLarge_Click);
  click("cmdCMRR1", &frmFENUParm::cmdCMRR1_Click);
  click("cmdCMRR2", &frmFENUParm::cmdCMRR2_Click);
  connect(form_.tabs("SSTab1"), &QTabWidget::currentChanged, this, [this](int page) { SSTab1_Click(page); });
  OpenEstimator = ShowCMRREstimator;
  OpenLargeView = ShowLargeView;
  preview_.Attach(form_.get<PictureBox>("Picture3"));
  guard_->WatchCaseHistory(form_, CaseHistoryWarnings({"txtAbutmentAngleFirstGob", "txtAbutmentAngleSecondGob"}));
  guard_->WatchUserEdits();
}

void frmFENUParm::Form_Load() {
  PlotSelection().ActiveInputForm = "frmFENU";
  PlotSelection().PlotFromInputForm = 0;
  SetMessageTitles(2);
  Acceptance = FormAcceptance{};
  PlotSelection().PlotCaller = 2;
  FillControls();
  AddHistory("Editing Longwall Gate Parameters");
  setWindowTitle("Input Longwall Gate Parameters");
  CenterForm(this);
}

void frmFENUParm::Form_Activate() { PlotSelection().PlotCaller = 2; }

void frmFENUParm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
  QDialog::changeEvent(event);
}

void frmFENUParm::cmdOK_Click() {
  if (busy_) return;
  if (guard_->AcceptOK(form_.widget("cmdOK"), [this] { return FENU_ValidateForm(); })) close();
}

void frmFENUParm::cmdCancel_Click() { close(); }

void frmFENUParm::cmdPrevForm_Click() {
  const bool accepted = guard_->AcceptPrev([this] {
    return FENU_ValidateForm() && (!form_.check("chkMultiple")->isChecked() || FENU_ValidateYORB());
  });
  if (!accepted || !close()) return;
  // The main window acts on these once it is active again.
  Project().PendingParmForm = false;
  Project().PendingDescForm = true;
}

void frmFENUParm::cmdHelp_Click() { ShowHelpHint(); }

void frmFENUParm::cmdCopyClip_Click() { CopyDialogToClipboard(this); }

void frmFENUParm::cmdView_Click() {
  PlotSelection().PlotType = 1;
  if (!FENU_ValidateForm()) return;
  guarded([this] {
    FENU_FormToInput();
    if (form_.check("chkMultiple")->isChecked()) Project().FenuInput.LoadingSelection = 0;
    if (settings().ViewChildWindow == 1) {
      // Activation events are not reliable on every platform: name this form as the window the
      // plan window hands back to before it opens.
      Form_Activate();
      auto* window = new frmPicture;
      window->showFrom(this);
    } else {
      FENU_DrawPreview();
    }
  });
}

void frmFENUParm::FENU_DrawPreview() { preview_.Draw(PlanAnalysis::Fenu); }

void frmFENUParm::cmdViewLarge_Click() {
  if (OpenLargeView) OpenLargeView(this);
}

void frmFENUParm::cmdCMRR1_Click() { estimatorClick(true); }

// The second button keeps the estimator's state from its previous use.
void frmFENUParm::cmdCMRR2_Click() { estimatorClick(false); }

void frmFENUParm::estimatorClick(bool handOver) {
  guarded([this, handOver] {
    CMRREstState& est = CMRREst();
    est.CMRREstValue = 0;
    if (handOver) {
      est.CMRREstRegion = RoundToInt16(value("txtRegion"));
      est.CMRREstRockType = RoundToInt16(value("txtOption"));
      est.CMRREstInput = RoundToInt16(value("txtCMRR1"));
    }
    if (!OpenEstimator) return;
    OpenEstimator(this);
    // An estimate taken is an edit made through another window.
    const auto put = [this](const char* name, int v) {
      const QString text = QString::number(v);
      if (form_.box(name)->text() == text) return;
      form_.box(name)->setText(text);
      guard_->NoteEdit();
    };
    if (est.CMRREstManual != 0) {
      put("txtRegion", est.CMRREstRegion);
      put("txtOption", est.CMRREstRockType);
      for (const char* manual : {"chkCMRRManual1", "chkCMRRManual2"}) {
        if (form_.check(manual)->isChecked()) continue;
        form_.check(manual)->setChecked(true);
        guard_->NoteEdit();
      }
    } else if (est.CMRREstValue != 0) {
      put("txtCMRR1", est.CMRREstValue);
      put("txtCMRR2", est.CMRREstValue);
      put("txtRegion", est.CMRREstRegion);
      put("txtOption", est.CMRREstRockType);
    }
  });
}

void frmFENUParm::SSTab1_Click(int page) {
  struct Page {
    int help;
    const char* focus;
  };
  static const Page pages[] = {{2201, nullptr}, {2202, "txtCoalStrength"}, {2203, "txtExtentFirstGob"},
                               {2204, "chkCMRRManual2"}};
  if (page < 0 || page > 3) return;
  form_.tabs("SSTab1")->setProperty("helpContext", pages[page].help);
  if (pages[page].focus) form_.widget(pages[page].focus)->setFocus(Qt::TabFocusReason);
  FixTabStops();
}

// Esc closes like the close box.
void frmFENUParm::reject() { close(); }

void frmFENUParm::closeEvent(QCloseEvent* event) {
  // A running command holds the form; the guard refuses while the form is disabled (a run, a
  // results or plan window in front).
  if (busy_) {
    event->ignore();
    return;
  }
  guard_->CloseEvent(event);
}

}  // namespace tesk
