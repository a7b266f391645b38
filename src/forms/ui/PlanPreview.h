#pragma once
// The outline plan a parameter form draws into its picture box when View Plan opens no window.
#include "plots/PlanPicture.h"
#include "plots/PlanSteps.h"

namespace tesk {

class PictureBox;

class PlanPreview {
 public:
  // The box shows the last drawing from now on (nothing before the first).
  void Attach(PictureBox* box);
  // Prepares and draws the plan of `analysis` from its working record. Zero extents are refused
  // before the plan is centred ("Invalid Pillar Dimensions"); the box then keeps its drawing.
  void Draw(PlanAnalysis analysis);

 private:
  PictureBox* box_ = nullptr;
  PlanPicture picture_;
};

}  // namespace tesk
