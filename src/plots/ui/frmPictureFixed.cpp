#include "plots/ui/frmPictureFixed.h"

#include "plots/PlotSelection.h"
#include "services/ui/ControlFit.h"
#include "services/ui/ScreenFit.h"
#include "services/ui/WindowServices.h"

#include <QKeyEvent>
#include <QTimer>

namespace tesk {

namespace {

struct FixedTwin {
  const char* objectName;
  int16_t caller;
  int widthPx, heightPx;  // design size less the frame
};

const FixedTwin& TwinOf(PlanAnalysis a) {
  // Design sizes 6720 x 6795 and 5955 x 5970 twips.
  static const FixedTwin vorna{"frmPictureVORNA", 3, (6720 - 90) / 15, (6795 - 405) / 15};
  static const FixedTwin fenu{"frmPictureFENU", 4, (5955 - 90) / 15, (5970 - 405) / 15};
  return a == PlanAnalysis::Fenu ? fenu : vorna;
}

}  // namespace

frmPictureFixed::frmPictureFixed(PlanAnalysis analysis, QWidget* parent)
    : PlanWindow(analysis, PlanWindowKind::FixedScale, parent),
      ownCaller_(TwinOf(analysis).caller) {
  const FixedTwin& twin = TwinOf(analysis);
  setObjectName(twin.objectName);
  setWindowTitle("View Plots");
  addSettingsMenu();
  PlotSelection().PlotType = 1;
  const bool own = PlotSelection().PlotCaller == ownCaller_;
  for (QAction* item : settingsItems()) item->setEnabled(own);
  if (own) checkSettingsItem(0);
  // Larger where the desktop's text is: the plan's lettering grows with it and needs the room.
  resize(ScaledToText(this, {twin.widthPx, twin.heightPx}));
}

void frmPictureFixed::showBeside(QWidget* opener) {
  opener_ = opener;
  showFrom(opener);
}

void frmPictureFixed::showEvent(QShowEvent* event) {
  PlanWindow::showEvent(event);
  CenterForm(this);
  sizeRule();
  keepClearOfOpener();
}

void frmPictureFixed::keepClearOfOpener() {
  if (opener_ && opener_->isVisible()) KeepClearOfButtons(opener_, this);
}

void frmPictureFixed::DrawPlan() {
  redrawQueued_ = false;
  if (!preparePicture()) return;  // the view and the drawing stay as they were
  fitWholePlan();
  render();
  // The window moves where it leaves the opener's buttons free after its first drawing; later
  // sizes and places are the user's.
  if (!placed_) {
    keepClearOfOpener();
    placed_ = true;
  }
}

void frmPictureFixed::settingsChosen(int k) {
  PlanWindow::settingsChosen(k);
  DrawPlan();
}

void frmPictureFixed::sizeRule() {
  applyOuterSize(FixedScaleResize(outerSize()));
  // One drawing once the size has settled (a message box is never raised inside a resize).
  if (!redrawQueued_ && isVisible()) {
    redrawQueued_ = true;
    QTimer::singleShot(0, this, [this] { DrawPlan(); });
  }
}

void frmPictureFixed::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  PlanWindow::keyPressEvent(event);
}

frmPictureFixed* NewPictureVORNA() { return new frmPictureFixed(PlanAnalysis::Vorna); }
frmPictureFixed* NewPictureFENU() { return new frmPictureFixed(PlanAnalysis::Fenu); }

}  // namespace tesk
