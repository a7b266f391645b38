#pragma once
// Multiple-seam projects shared by the run tests: English records, and the same projects in
// metric units (every English value divided by the factor the run multiplies it by again).

#include "analysis/MultiSeamUnits.h"
#include "project/ProjectState.h"

namespace tesk::test {

// Development: 4 entries on 70 ft centres, 80 ft crosscuts, 7 ft seam under 800 ft, automatic
// arch factor (0.63 at W = 210 ft), retreat with two side gobs; 60 ft over a gob-solid boundary.
inline void DevelopmentMultiSeam(ProjectState& p) {
  p.TeskFormData = {0, 1, 1, 0};
  VornaData& v = p.VornaFormData;
  v = VornaData{};
  v.EntryHeight = 7;
  v.DepthCover = 800;
  v.EntryWidth = 20;
  v.XcutSpacing = 80;
  v.XcutAngle = 90;
  v.NumberEntries = 4;
  for (int i = 1; i <= 3; ++i) v.EntryCenters(i) = 70;
  v.CoalStrength = 900;
  v.UnitWeight = 162;
  v.BreadthAMZ = 141.4;
  v.AutoAMZ = 1;
  v.LoadingCondition = 3;
  v.ArchFactor = 0.63f;
  v.AutoArch = 1;
  v.PillarRecovery = 1;
  v.MultipleSeam = 1;
  v.ActiveGob = {600, 21};
  v.SideGob1 = {800, 21, 100, 0};
  v.SideGob2 = {800, 21, 100, 0};
  YorbData& y = p.YorbFormData;
  y = YorbData{};
  y.Vertical = 0;
  y.PrevMining = 0;
  y.Interburden = 60;
  y.SeamThickness = 6;
  y.GobWidth = 500;
  y.CMRR = 45;
}

// Longwall: 3 entries on 100 ft centres, 150 ft crosscuts, 8 ft seam under 900 ft; 80 ft below a
// remnant pillar of 120 ft between two gobs of 400 ft; development loading only.
inline void LongwallMultiSeam(ProjectState& p) {
  p.TeskFormData = {1, 0, 1, 0};
  FenuData& f = p.FenuFormData;
  f = FenuData{};
  f.EntryHeight = 8;
  f.DepthCover = 900;
  f.EntryWidth = 20;
  f.XcutSpacing = 150;
  f.XcutAngle = 90;
  f.NumberEntries = 3;
  f.EntryCenters(1) = 100;
  f.EntryCenters(2) = 100;
  f.CoalStrength = 900;
  f.UnitWeight = 162;
  f.BreadthAMZ = 150;
  f.AutoAMZ = 1;
  f.ArchFactor = 0.58f;  // automatic: 1 - 0.28 ln(900 / 200)
  f.AutoArch = 1;
  f.MultipleSeam = 1;
  f.ActiveGob = {0, 21};
  f.SideGob1 = {1000, 22, 0, 0};
  f.SideGob2 = {1000, 22, 0, 0};
  YorbData& y = p.FenuYorbFormData;
  y = YorbData{};
  y.Vertical = 1;
  y.PrevMining = 1;
  y.Interburden = 80;
  y.SeamThickness = 6;
  y.GobWidth1 = 400;
  y.RemnantWidth = 120;
  y.GobWidth2 = 400;
  y.CMRR = 55;
}

// The saved records of an English project in metric units.
inline void ToMetric(ProjectState& p) {
  const auto len = [](double& v) { v /= FtPerM; };
  const auto lenF = [](float& v) { v = static_cast<float>(v / FtPerM); };
  for (VornaData* v : {&p.VornaFormData}) {
    for (double* d : {&v->EntryHeight, &v->DepthCover, &v->EntryWidth, &v->XcutSpacing, &v->BreadthAMZ,
                      &v->ActiveGob.Extent, &v->SideGob1.Extent, &v->SideGob1.BarrierWidth, &v->SideGob1.SlabCut,
                      &v->SideGob2.Extent, &v->SideGob2.BarrierWidth, &v->SideGob2.SlabCut})
      len(*d);
    for (int i = 1; i <= 9; ++i) len(v->EntryCenters(i));
    v->CoalStrength /= PsiPerMPa;
    v->UnitWeight /= PcfPerKNm3;
  }
  for (FenuData* f : {&p.FenuFormData}) {
    for (double* d : {&f->EntryHeight, &f->DepthCover, &f->EntryWidth, &f->XcutSpacing, &f->BreadthAMZ,
                      &f->ActiveGob.Extent, &f->SideGob1.Extent, &f->SideGob1.BarrierWidth, &f->SideGob1.SlabCut,
                      &f->SideGob2.Extent, &f->SideGob2.BarrierWidth, &f->SideGob2.SlabCut})
      len(*d);
    for (int i = 1; i <= 5; ++i) len(f->EntryCenters(i));
    f->CoalStrength /= PsiPerMPa;
    f->UnitWeight /= PcfPerKNm3;
  }
  for (YorbData* y : {&p.YorbFormData, &p.FenuYorbFormData})
    for (float* v : {&y->Interburden, &y->SeamThickness, &y->GobWidth, &y->RemnantWidth, &y->GobWidth1, &y->GobWidth2})
      lenF(*v);
}

}  // namespace tesk::test
