/*
 * Lets the user zoom a plan and change the size of its lettering. The view is held as a base and a
 * count of zoom steps: the whole plan or a mouse-drawn box sets the base, and Zoom In and Zoom Out
 * move the count. The first show event fits the whole plan, and canvas resizes before it are
 * ignored. Zoom steps, font steps and label choices end in PlotManage, which prepares the plan
 * again and renders it at the current view.
 */
#include "plots/ui/frmPicture.h"

#include "plots/PlotSelection.h"
#include "plots/ui/PaintPlan.h"
#include "services/ui/ControlFit.h"
#include "services/ui/WindowServices.h"

#include <QMenuBar>
#include <QShowEvent>

namespace tesk {

namespace {

constexpr double kLargestFontStep = 12;  // Increase Font Size acts below this size
constexpr double kSmallestFont = 1;

}  // namespace

// The form's name outranks PlotCaller: with "frmFENU" loaded last, a PlotCaller of 3 still gives
// Fenu.
std::optional<PlanAnalysis> ZoomablePlanAnalysis() {
  const PlotSelectionState& s = PlotSelection();
  if (s.ActiveInputForm == "frmVORNA") return PlanAnalysis::Vorna;
  if (s.ActiveInputForm == "frmFENU") return PlanAnalysis::Fenu;
  if (s.PlotCaller == 3) return PlanAnalysis::Vorna;
  if (s.PlotCaller == 4) return PlanAnalysis::Fenu;
  return std::nullopt;
}

// The base class keeps the analysis chosen here for the window's life. Vorna merely fills the
// argument when there is none, since each preparePicture call in this class first checks
// ZoomablePlanAnalysis.
frmPicture::frmPicture(QWidget* parent)
    : PlanWindow(ZoomablePlanAnalysis().value_or(PlanAnalysis::Vorna), PlanWindowKind::Zoomable,
                 parent) {
  setObjectName("frmPicture");
  setWindowTitle("View Plan");
  QMenu* edit = editMenu();
  edit->addAction("Increase Font Size", this, &frmPicture::IncreaseFontSize)
      ->setObjectName("mnuFontUp");
  edit->addAction("Decrease Font Size", this, &frmPicture::DecreaseFontSize)
      ->setObjectName("mnuFontDown");
  QMenu* zoom = menuBar()->addMenu("&Zoom");
  zoom->setObjectName("mnuZoom");
  zoomIn_ = zoom->addAction("Zoom In (Ctrl - I)", this, &frmPicture::ZoomIn);
  zoomIn_->setObjectName("mnuZoomIn");
  zoomIn_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  zoomOut_ = zoom->addAction("Zoom Out (Ctlr - O)", this, &frmPicture::ZoomOut);
  zoomOut_->setObjectName("mnuZoomOut");
  // The caption promises Ctrl+O; Ctrl+N zooms out too.
  zoomOut_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_O)});
  zoomAll_ = zoom->addAction("Zoom All (Ctrl - A)", this, &frmPicture::ZoomAll);
  zoomAll_->setObjectName("mnuZoomAll");
  zoomAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  addSettingsMenu();
  // Design size 6720 x 6810 twips, less the frame (client 6630 x 6405), larger where the
  // desktop's text is: the plan's lettering grows with it and needs the room.
  resize(ScaledToText(this, {442, 427}));
  // The choice is shared by the whole run, so a new window starts from pillar dimensions whatever
  // another one showed last.
  PlotSelection().PlotType = 1;
}

void frmPicture::showEvent(QShowEvent* event) {
  PlanWindow::showEvent(event);
  // Show events can come again, and a later one must not discard the user's zoom.
  if (loaded_) return;
  loaded_ = true;
  // The view has to be fitted before PlotManage, which renders at whatever view is set.
  if (ZoomablePlanAnalysis() && preparePicture()) showWholePlan();
  PlotManage();
  CenterForm(this);
}

void frmPicture::showWholePlan() {
  fitWholePlan();
  zoomBase_ = view();
  zoomSteps_ = 0;
  baseIsWholePlan_ = true;
}

void frmPicture::canvasResized() {
  // Drawn again for the canvas the window now has, the whole plan fitted to it anew.
  if (!loaded_) return;
  // A whole-plan view depends on the canvas's shape and the room its texts need, so it is fitted
  // again and the same number of steps applied to it. A box stays as drawn, and MapView centres it
  // in the new canvas.
  if (baseIsWholePlan_) {
    fitWholePlan();
    zoomBase_ = view();
    setView(ZoomedView(zoomBase_, zoomSteps_, picture().TotalWidth).value_or(zoomBase_));
  }
  render();
}

void frmPicture::PlotManage() {
  const int16_t caller = PlotSelection().PlotCaller;
  const bool own = caller == 3 || caller == 4;
  for (QAction* item : settingsItems()) item->setEnabled(own);
  if (own) checkSettingsItem(0);
  // If the preparation fails, the buffer keeps the last drawing.
  if (ZoomablePlanAnalysis() && preparePicture()) render();
}

void frmPicture::settingsChosen(int k) {
  // Stores PlotType first, so the redraw already sees the new choice.
  PlanWindow::settingsChosen(k);
  PlotManage();
}

void frmPicture::zoomBy(int steps) {
  // Computed from the base, not from the current view, so two steps in and two out give exactly
  // the base again without gathering rounding. When ZoomedView returns nothing, count and view
  // both stay.
  if (const auto next = ZoomedView(zoomBase_, zoomSteps_ + steps, picture().TotalWidth)) {
    zoomSteps_ += steps;
    setView(*next);
  }
  PlotManage();
}

void frmPicture::ZoomIn() { zoomBy(1); }
void frmPicture::ZoomOut() { zoomBy(-1); }

void frmPicture::ZoomAll() {
  // Fitting measures the picture's texts, so the picture is prepared first; on failure the present
  // zoom remains.
  if (ZoomablePlanAnalysis() && preparePicture()) {
    showWholePlan();
    render();
  }
}

void frmPicture::IncreaseFontSize() {
  // 11 still steps to 12, and 12 stays.
  if (fontPointSize() < kLargestFontStep) setFontPointSize(fontPointSize() + 1);
  PlotManage();
}

void frmPicture::DecreaseFontSize() {
  // 2 still steps to 1, while 1 would give 0 and stays.
  if (fontPointSize() - 1 >= kSmallestFont) setFontPointSize(fontPointSize() - 1);
  PlotManage();
}

QPointF frmPicture::planPointAt(QPointF pixel) const {
  return PlanPointAt(pixel, view(), planArea());
}

void frmPicture::canvasPressed(QPointF pixel) {
  const QPointF p = planPointAt(pixel);
  // Kept in plan units, so the drag compares points independently of pixels.
  drag_.press(static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void frmPicture::canvasMoved(QPointF pixel) {
  if (!drag_.Dragging) return;
  const QPointF p = planPointAt(pixel);
  drag_.move(static_cast<float>(p.x()), static_cast<float>(p.y()));
  if (!drag_.BoxShown) return;
  // Box corners back to pixels: upper-left (left, top) and lower-right.
  const PlanMapping map = MapView(view(), planArea());
  // Plan y grows upwards, so the lower edge is top minus height: a top of 100 and a height of 30
  // give 70.
  canvas()->setZoomBox(
      QRectF(map.toDevice(drag_.BoxLeft, drag_.BoxTop),
             map.toDevice(drag_.BoxLeft + drag_.BoxWidth, drag_.BoxTop - drag_.BoxHeight)));
}

void frmPicture::canvasReleased(QPointF pixel) {
  if (!drag_.Dragging) return;
  const QPointF p = planPointAt(pixel);
  const PlanView before = view();
  const PlanView after = drag_.release(static_cast<float>(p.x()), static_cast<float>(p.y()), before,
                                       picture().TotalWidth);
  // Cleared before the comparison, so a drag that changes nothing still removes its box.
  canvas()->setZoomBox(std::nullopt);
  if (after == before) return;
  setView(after);
  // The box becomes the base that later steps count from, and canvasResized no longer replaces it
  // with the whole plan.
  zoomBase_ = after;
  zoomSteps_ = 0;
  baseIsWholePlan_ = false;
  PlotManage();
}

void frmPicture::sizeRule() {
  const FormSize now = outerSize();
  const FormSize wanted = ZoomableResize(now, lastFormSize_);
  applyOuterSize(wanted);
  // Stores the size reached, which can differ from the one wanted: 6722 twips round to 448 pixels,
  // read back as 6720.
  lastFormSize_ = outerSize();
}

}  // namespace tesk
