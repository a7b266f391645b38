#pragma once
// "View Plan": the zoomable plan window the input forms open. The analysis is the one of the
// input form that loaded last (ActiveInputForm); the user zooms with a box drawn with the mouse,
// in and out in steps of 1.5 or back to the whole plan, and re-letters the plan.
#include "plots/ui/PlanWindow.h"

namespace tesk {

class frmPicture : public PlanWindow {
  Q_OBJECT
 public:
  explicit frmPicture(QWidget* parent = nullptr);

  // The zoom commands and font steps of the menus.
  void ZoomIn();
  void ZoomOut();
  void ZoomAll();
  void IncreaseFontSize();
  void DecreaseFontSize();

  QAction* zoomInAction() const { return zoomIn_; }
  QAction* zoomOutAction() const { return zoomOut_; }
  QAction* zoomAllAction() const { return zoomAll_; }

  // Plan point under a canvas pixel at the current view.
  QPointF planPointAt(QPointF canvasPixel) const;

 protected:
  void sizeRule() override;
  void canvasResized() override;
  void showEvent(QShowEvent* event) override;
  void settingsChosen(int k) override;
  void canvasPressed(QPointF) override;
  void canvasMoved(QPointF) override;
  void canvasReleased(QPointF) override;

 private:
  // Prepares and draws the plan at the current view (the Settings items follow PlotCaller).
  void PlotManage();
  // The whole plan fitted to the canvas as it is (opening, Zoom All).
  void showWholePlan();
  void zoomBy(int steps);

  ZoomDrag drag_;
  // The view is zoomBase_ zoomed zoomSteps_ steps in; the base is the whole plan (refitted when
  // the canvas changes) or the last zoom box.
  PlanView zoomBase_;
  int zoomSteps_ = 0;
  bool baseIsWholePlan_ = false;
  FormSize lastFormSize_{0, 0};
  bool loaded_ = false;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  QAction* zoomAll_ = nullptr;
};

// The analysis frmPicture draws: ActiveInputForm "frmVORNA" or "frmFENU", else by PlotCaller 3
// or 4; nothing otherwise.
std::optional<PlanAnalysis> ZoomablePlanAnalysis();

}  // namespace tesk
