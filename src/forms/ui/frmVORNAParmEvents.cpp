// The development form's own commands: the estimator, the page change and View Plan's inputs (the
// shared commands, the load and the ways it closes are the parameter-form base's).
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

// Wires this form's two own buttons, then leaves the shared ones to connectCommonButtons, which
// gets the page handler as a callback and the names of the three abutment angle boxes.
void frmVORNAParm::connectButtons() {
  onClick("cmdResults", [this] { cmdResults_Click(); });
  onClick("cmdCMRR", [this] { cmdCMRR_Click(); });
  connectCommonButtons(
      [this](int tab) { SSTab1_Click(tab); },
      {"txtAbutmentAngleActiveGob", "txtAbutmentAngleFirstGob", "txtAbutmentAngleSecondGob"});
}

// The working record is filled first because the copy would otherwise overwrite the 0 set after
// it. With the retreat box clear the condition is 0, whichever optAnal option is selected.
void frmVORNAParm::viewInputs() {
  VORNA_FormToInput();
  if (!form_.check("chkPillarRec")->isChecked()) Project().VornaInput.LoadingCondition = 0;
}

void frmVORNAParm::cmdCMRR_Click() {
  openEstimator({"txtCMRR", true, {"txtCMRR"}, {"chkCMRRManual1"}, true});
}

// Page 0 falls to the default branch, so it changes the help context to 2201 and leaves the focus
// alone.
void frmVORNAParm::SSTab1_Click(int tab) {
  QTabWidget* tabs = form_.tabs("SSTab1");
  tabs->setProperty("helpContext", 2201 + tab);
  switch (tab) {
    case 1:
      // The Tab reason makes a Qt line edit select its text, so typing replaces the old value.
      form_.widget("txtCoalStrength")->setFocus(Qt::TabFocusReason);
      break;
    case 2:
      // A negative index means no option is selected; the test keeps it from being used as a
      // subscript.
      if (const int i = GetArrayIndex(form_.group("optAnal")); i >= 0)
        form_.group("optAnal")[i]->setFocus();
      break;
    case 3:
      form_.widget("chkCMRRManual1")->setFocus(Qt::TabFocusReason);
      break;
    default:
      break;
  }
}

}  // namespace tesk
