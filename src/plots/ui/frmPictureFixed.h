#pragma once
// "View Plots": the fixed-scale plan window of a results window, frmPictureVORNA for the
// development analysis and frmPictureFENU for the longwall one. The whole plan always fills the
// window; the Settings menu chooses the pillar labels.
#include "plots/ui/PlanWindow.h"

namespace tesk {

class frmPictureFixed : public PlanWindow {
  Q_OBJECT
 public:
  explicit frmPictureFixed(PlanAnalysis analysis, QWidget* parent = nullptr);

  // Opens the window as showFrom does, placed clear of the opener's buttons where the desktop has
  // room, once its first drawing has given it its size.
  void showBeside(QWidget* opener);

  // Prepares and draws the whole plan (VORNA_DrawPlan / FENU_DrawPlan).
  void DrawPlan();
  // Settings item k (0 dimensions, 1 unit strength, 2 capacity).
  void chooseLabels(int k) { settingsChosen(k); }

 protected:
  void sizeRule() override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void settingsChosen(int k) override;

 private:
  int16_t ownCaller_;
  bool redrawQueued_ = false;
  QPointer<QWidget> opener_;
  bool placed_ = false;

  void keepClearOfOpener();
};

// The two windows by their analysis.
frmPictureFixed* NewPictureVORNA();
frmPictureFixed* NewPictureFENU();

}  // namespace tesk
