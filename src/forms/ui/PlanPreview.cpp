/*
 * Keeps the last successfully prepared plan and repaints it whenever the picture box asks.
 */
#include "forms/ui/PlanPreview.h"

#include "plots/PlanView.h"
#include "plots/ui/PaintPlan.h"
#include "services/Messages.h"
#include "services/ui/FormBuilder.h"

namespace tesk {

void PlanPreview::Attach(PictureBox* box) {
  box_ = box;
  // The painter captures this object, so it must live as long as the box can paint.
  box->setPainter([this](QPainter& p, const QRect& r) {
    if (!picture_.TotalWidth || !picture_.TotalHeight) return;
    PaintPlan(p, picture_, WholePlanView(picture_.TotalWidth, picture_.TotalHeight), 8, r);
  });
}

void PlanPreview::Draw(PlanAnalysis analysis) {
  if (!PreparePlanOf(analysis, false)) {
    ShowMessage("Invalid Pillar Dimensions", MbOk, "");
    return;
  }
  picture_ = DrawPreparedPlan(analysis, PlanWindowKind::Preview);
  if (box_) box_->update();
}

}  // namespace tesk
