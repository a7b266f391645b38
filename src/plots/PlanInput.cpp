#include "plots/PlanInput.h"

#include "analysis/ModelInput.h"

namespace tesk {

namespace {

template <typename Record>
PlanInput CommonPlanInput(const Record& r, const PlanOptions& options) {
  PlanInput in;
  in.EntryWidth = r.EntryWidth;
  in.XcutSpacing = r.XcutSpacing;
  in.XcutAngle = r.XcutAngle;
  in.NumberEntries = r.NumberEntries;
  for (int k = decltype(r.EntryCenters)::kLow; k <= decltype(r.EntryCenters)::kHigh; ++k) {
    in.EntryCenters(k) = r.EntryCenters(k);
    in.AdvXcutAngles(k) = r.AdvXcutAngles(k);
  }
  in.AdvancedGeometry = r.AdvancedGeometry;
  in.SideGob1 = r.SideGob1;
  in.SideGob2 = r.SideGob2;
  // The side-gob rows A and B and their widths (the same fields in the saved and working sets).
  in.RowAFlag = r.PillarsLeft.FirstRowLeft;
  in.RowBFlag = r.PillarsLeft.LastRowLeft;
  in.WidthA = r.PillarsLeft.WidthA;
  in.WidthB = r.PillarsLeft.WidthB;
  using Left = decltype(r.PillarsLeft.PillarLeft);
  for (int k = Left::kLow; k <= Left::kHigh; ++k) in.PillarLeft(k) = r.PillarsLeft.PillarLeft(k);
  in.Options = options;
  return in;
}

}  // namespace

PlanInput PlanInputOf(const VornaData& v, const PlanOptions& options) {
  PlanInput in = CommonPlanInput(v, options);
  in.Analysis = PlanAnalysis::Vorna;
  in.LoadingCondition = v.LoadingCondition;
  return in;
}

PlanInput PlanInputOf(const FenuData& f, const PlanOptions& options) {
  PlanInput in = CommonPlanInput(f, options);
  in.Analysis = PlanAnalysis::Fenu;
  in.LoadingCondition = f.LoadingSelection;
  // Drawn as every longwall run takes them, so no plan shows a barrier or slab cut no result uses.
  in.SideGob1 = LongwallSideGob(f.SideGob1);
  in.SideGob2 = LongwallSideGob(f.SideGob2);
  return in;
}

}  // namespace tesk
