// The longwall form's own commands: the estimator link, the page change and View Plan's inputs
// (the shared commands, the load and the ways it closes are the parameter-form base's).
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "forms/ui/frmFENUParm.h"
#include "project/ProjectState.h"

namespace tesk {

void frmFENUParm::connectButtons() {
  onClick("cmdResults", [this] { cmdResults_Click(); });
  onClick("cmdCMRR1", [this] { cmdCMRR1_Click(); });
  onClick("cmdCMRR2", [this] { cmdCMRR2_Click(); });
  connectCommonButtons([this](int page) { SSTab1_Click(page); },
                       {"txtAbutmentAngleFirstGob", "txtAbutmentAngleSecondGob"});
}

void frmFENUParm::viewInputs() {
  FENU_FormToInput();
  if (form_.check("chkMultiple")->isChecked()) Project().FenuInput.LoadingSelection = 0;
}

void frmFENUParm::cmdCMRR1_Click() {
  openEstimator(
      {"txtCMRR1", true, {"txtCMRR1", "txtCMRR2"}, {"chkCMRRManual1", "chkCMRRManual2"}, false});
}

// The second button keeps the estimator's state from its previous use.
void frmFENUParm::cmdCMRR2_Click() {
  openEstimator(
      {"txtCMRR1", false, {"txtCMRR1", "txtCMRR2"}, {"chkCMRRManual1", "chkCMRRManual2"}, false});
}

void frmFENUParm::SSTab1_Click(int page) {
  struct Page {
    int help;
    const char* focus;
  };
  static const Page pages[] = {{2201, nullptr},
                               {2202, "txtCoalStrength"},
                               {2203, "txtExtentFirstGob"},
                               {2204, "chkCMRRManual2"}};
  if (page < 0 || page > 3) return;
  form_.tabs("SSTab1")->setProperty("helpContext", pages[page].help);
  if (pages[page].focus) form_.widget(pages[page].focus)->setFocus(Qt::TabFocusReason);
}

}  // namespace tesk
