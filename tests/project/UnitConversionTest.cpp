#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "project/UnitConversion.h"

namespace tesk {
namespace {

ProjectState englishProject() {
  ProjectState p;
  p.CurrentFileName = "/data/mine/a.TKR";
  for (VornaData* v : {&p.VornaFormData}) {
    v->EntryHeight = 7;
    v->DepthCover = 1000;
    v->CoalStrength = 900;
    v->UnitWeight = 162;
    v->XcutAngle = 75;
    v->ArchFactor = 1.25f;
    v->NumberEntries = 3;
    v->EntryCenters(1) = 60;
    v->EntryCenters(2) = 70;
    v->EntryCenters(3) = 80;  // past row n - 1: kept
    v->AdvXcutSpacing(2) = 100;
    v->SideGob1.AbutmentAngle = 21;
    v->PillarsLeft.WidthA = 40;
  }
  p.FenuFormData.CMRR = 55;
  p.FenuFormData.SideGob2.Extent = 1000;
  p.YorbFormData.Interburden = 120;
  p.YorbFormData.CMRR = 45;
  p.FenuYorbFormData.GobWidth2 = 350;
  return p;
}

// English -> metric -> English of the listed cases; the rounding repeats each way.
TEST(UnitConversion, ConvertsBothWaysWithTheRoundingOfEachQuantity) {
  ProjectState p = englishProject();
  int16_t units = 0;
  ASSERT_TRUE(ConvertProjectUnits(p, units, 1));
  const VornaData& v = p.VornaFormData;
  EXPECT_EQ(units, 1);
  EXPECT_EQ(v.EntryHeight, 2.13);
  EXPECT_EQ(v.DepthCover, 304.8);
  EXPECT_EQ(v.CoalStrength, 6.21);
  EXPECT_EQ(v.UnitWeight, 25.446);
  EXPECT_EQ(v.EntryCenters(1), 18.29);
  EXPECT_EQ(v.EntryCenters(2), 21.34);
  EXPECT_EQ(v.EntryCenters(3), 80);
  EXPECT_EQ(v.AdvXcutSpacing(2), 30.48);
  EXPECT_EQ(v.PillarsLeft.WidthA, 12.19f);
  EXPECT_EQ(p.FenuFormData.SideGob2.Extent, 304.8);
  EXPECT_EQ(p.YorbFormData.Interburden, 36.58f);
  EXPECT_EQ(p.FenuYorbFormData.GobWidth2, 106.68f);
  // Angles, the arch factor and the roof ratings stay.
  EXPECT_EQ(v.XcutAngle, 75);
  EXPECT_EQ(v.SideGob1.AbutmentAngle, 21);
  EXPECT_EQ(v.ArchFactor, 1.25f);
  EXPECT_EQ(p.FenuFormData.CMRR, 55);
  EXPECT_EQ(p.YorbFormData.CMRR, 45.0f);
  EXPECT_EQ(p.CurrentFileName, "Metric_a.TKR");
  EXPECT_FALSE(p.ProjectSaved);

  ASSERT_TRUE(ConvertProjectUnits(p, units, 0));
  EXPECT_EQ(units, 0);
  EXPECT_EQ(v.EntryHeight, 6.99);
  EXPECT_EQ(v.DepthCover, 1000);
  EXPECT_EQ(v.CoalStrength, 900.68);
  EXPECT_EQ(v.UnitWeight, 162);
  EXPECT_EQ(p.CurrentFileName, "English_Metric_a.TKR");
}

TEST(UnitConversion, AValueThatWouldNotFitChangesNothing) {
  for (double bad : {std::numeric_limits<double>::max(), std::nan("")}) {
    ProjectState p = englishProject();
    p.ProjectSaved = true;
    p.FenuFormData.DepthCover = bad;
    const ProjectState before = p;
    int16_t units = 1;
    EXPECT_FALSE(ConvertProjectUnits(p, units, 0));
    EXPECT_EQ(units, 1);
    EXPECT_EQ(p.VornaFormData, before.VornaFormData);
    EXPECT_EQ(p.CurrentFileName, before.CurrentFileName);
    EXPECT_TRUE(p.ProjectSaved);
  }
  // A float field: in range as a double, not as 32 bits.
  ProjectState p = englishProject();
  p.YorbFormData.GobWidth = 3e38f;
  int16_t units = 1;
  EXPECT_FALSE(ConvertProjectUnits(p, units, 0));
  EXPECT_EQ(p.YorbFormData.GobWidth, 3e38f);
}

}  // namespace
}  // namespace tesk
