#pragma once
// Multiple-seam projects shared by the run tests: English records, and the same projects in
// metric units (every English value divided by the factor the run multiplies it by again).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/MultiSeamUnits.h"
#include "services/NumberText.h"
#include "plots/PlanCoords.h"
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
    for (double* d : {&v->EntryHeight, &v->DepthCover, &v->EntryWidth, &v->XcutSpacing,
                      &v->BreadthAMZ, &v->ActiveGob.Extent, &v->SideGob1.Extent,
                      &v->SideGob1.BarrierWidth, &v->SideGob1.SlabCut, &v->SideGob2.Extent,
                      &v->SideGob2.BarrierWidth, &v->SideGob2.SlabCut})
      len(*d);
    for (int i = 1; i <= 9; ++i) len(v->EntryCenters(i));
    v->CoalStrength /= PsiPerMPa;
    v->UnitWeight /= PcfPerKNm3;
  }
  for (FenuData* f : {&p.FenuFormData}) {
    for (double* d : {&f->EntryHeight, &f->DepthCover, &f->EntryWidth, &f->XcutSpacing,
                      &f->BreadthAMZ, &f->ActiveGob.Extent, &f->SideGob1.Extent,
                      &f->SideGob1.BarrierWidth, &f->SideGob1.SlabCut, &f->SideGob2.Extent,
                      &f->SideGob2.BarrierWidth, &f->SideGob2.SlabCut})
      len(*d);
    for (int i = 1; i <= 5; ++i) len(f->EntryCenters(i));
    f->CoalStrength /= PsiPerMPa;
    f->UnitWeight /= PcfPerKNm3;
  }
  for (YorbData* y : {&p.YorbFormData, &p.FenuYorbFormData})
    for (float* v : {&y->Interburden, &y->SeamThickness, &y->GobWidth, &y->RemnantWidth,
                     &y->GobWidth1, &y->GobWidth2})
      lenF(*v);
}

// The saved records of the project type become the working set with the row geometry the forms
// fill, as a parameter form's Results command does before it solves.
inline void LoadWorkingRecords(bool development) {
  ProjectState& p = Project();
  CopyHeaderToInput(p);
  if (development) {
    CopyVornaToInput(p);
    CopyYorbToInput(p);
    for (int i = 1; i <= p.VornaInput.NumberEntries - 1; ++i) {
      Plan().VornaRowGeom.RowXcutSpacing(i) = static_cast<float>(p.VornaInput.XcutSpacing);
      Plan().VornaRowGeom.RowXcutAngle(i) = 90;
    }
  } else {
    CopyFenuToInput(p);
    p.FenuYorbInput = p.FenuYorbFormData;
    for (int i = 1; i <= p.FenuInput.NumberEntries - 1; ++i) {
      Plan().FenuRowGeom.RowXcutSpacing(i) = static_cast<float>(p.FenuInput.XcutSpacing);
      Plan().FenuRowGeom.RowXcutAngle(i) = 90;
    }
  }
}

// The values of the lines "label....value (unit)" of a page section, in order.
inline std::vector<double> SectionNumbers(const std::string& page, const std::string& section) {
  std::vector<double> values;
  size_t at = page.find(section);
  if (at == std::string::npos) return values;
  at = page.find("\r\n", at) + 2;
  for (;;) {
    const size_t end = page.find("\r\n", at);
    if (end == std::string::npos || end == at) break;
    const std::string line = page.substr(at, end - at);
    // The value begins at column 51, after the label's dot leader.
    const size_t paren = line.rfind(" (");
    if (line.size() > 50 && line[49] == '.' && paren != std::string::npos && paren > 50)
      values.push_back(ParseLeadingNumber(line.substr(50, paren - 50)));
    at = end + 2;
  }
  return values;
}

// Page 1 of an English run and of the same project in metric units print the same results within
// their printed precision: stresses to half a psi and 0.005 MPa, critical interburden to half a
// foot and 0.05 m; the stability factors print the same text.
inline void ExpectSamePrintedResults(const std::string& english, const std::string& metric) {
  const std::string sf = "[MULTIPLE SEAM PILLAR STABILITY FACTORS]";
  const size_t e = english.find(sf), m = metric.find(sf);
  ASSERT_NE(e, std::string::npos);
  ASSERT_NE(m, std::string::npos);
  EXPECT_EQ(english.substr(e, english.find("[PREDICTED") - e),
            metric.substr(m, metric.find("[PREDICTED") - m));
  const std::vector<double> psi = SectionNumbers(english, "[CALCULATED STRESSES]");
  const std::vector<double> mpa = SectionNumbers(metric, "[CALCULATED STRESSES]");
  ASSERT_EQ(psi.size(), mpa.size());
  ASSERT_GE(psi.size(), 4u);
  for (size_t i = 0; i < psi.size(); ++i)
    EXPECT_NEAR(mpa[i] * PsiPerMPa, psi[i], 0.005 * PsiPerMPa + 0.5) << i;
  const std::string ib = "[SUGGESTED CRITICAL INTERBURDEN";
  const std::vector<double> ft = SectionNumbers(english, ib);
  const std::vector<double> m2 = SectionNumbers(metric, ib);
  ASSERT_EQ(ft.size(), m2.size());
  ASSERT_GE(ft.size(), 2u);
  for (size_t i = 0; i < ft.size(); ++i)
    EXPECT_NEAR(m2[i] * FtPerM, ft[i], 0.05 * FtPerM + 0.5) << i;
}

}  // namespace tesk::test
