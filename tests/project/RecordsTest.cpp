#include <gtest/gtest.h>

#include <type_traits>

#include "project/LabelTables.h"
#include "project/ProjectState.h"
#include "project/Records.h"
#include "services/AppError.h"

namespace tesk {
namespace {

TEST(Records, FieldWidthsFollowTheRecordTypes) {
  // Single stays 32-bit so its file text keeps 7 digits; float fields are 64-bit.
  static_assert(std::is_same_v<decltype(VornaData::ArchFactor), float>);
  static_assert(std::is_same_v<decltype(VornaData::CoalStrength), double>);
  static_assert(std::is_same_v<decltype(VornaData::NumberEntries), int16_t>);
  static_assert(std::is_same_v<decltype(FenuData::SuggestedTailgateSF), float>);
  static_assert(std::is_same_v<decltype(FenuData::CMRR), int16_t>);
  static_assert(std::is_same_v<decltype(VornaPillarsLeftRec::WidthA), float>);
  static_assert(std::is_same_v<decltype(YorbData::CMRR), float>);
  static_assert(std::is_same_v<decltype(SideGobRec::SlabCut), double>);
  static_assert(decltype(VornaData::EntryCenters)::kLow == 1 &&
                decltype(VornaData::EntryCenters)::kHigh == 9);
  static_assert(decltype(FenuData::AdvXcutAngles)::kHigh == 5);
  static_assert(decltype(VornaPillarsLeftRec::PillarLeft)::kHigh == 10);
  static_assert(decltype(FenuPillarsLeftRec::PillarLeft)::kHigh == 6);
  SUCCEED();
}

TEST(Records, ArraysKeepTheirBaseAndRefuseIndicesOutsideTheirRange) {
  VornaData v;
  v.EntryCenters(1) = 40;
  v.EntryCenters(9) = 49;
  EXPECT_EQ(*v.EntryCenters.begin(), 40);
  EXPECT_EQ(v.EntryCenters.at(9), 49);
  EXPECT_THROW(v.EntryCenters(0) = 1, AppError);
  EXPECT_THROW(v.EntryCenters(10) = 1, AppError);
  EXPECT_THROW((void)v.PillarsLeft.PillarLeft(11), AppError);
  FenuData f;
  EXPECT_THROW(f.EntryCenters(6) = 1, AppError);
  EXPECT_THROW(f.EntryCenters(-32768) = 1, AppError);
  // Nothing outside was written.
  EXPECT_EQ(v, [] {
    VornaData w;
    w.EntryCenters(1) = 40;
    w.EntryCenters(9) = 49;
    return w;
  }());
}

TEST(ProjectState, StartValuesAndReset) {
  ProjectState p;
  EXPECT_EQ(p.CurrentFileName, "Untitled");
  EXPECT_EQ(p.currentTag(), "FRUV_101");
  EXPECT_EQ(p.AcceptedTags(1), "");
  EXPECT_EQ(p.OutBufLastPage, 6);
  EXPECT_TRUE(p.ProjectSaved);
  EXPECT_TRUE(p.ProjectEmpty);
  EXPECT_FALSE(p.UnitsLocked);
  EXPECT_THROW((void)p.OutBuf(7), AppError);

  p.VornaFormData.DepthCover = 500;
  p.OutBuf(3) = "page";
  p.ProjectSaved = false;
  p.CurTagIndex = 9;
  EXPECT_EQ(p.currentTag(), "");
  p.reset();
  EXPECT_EQ(p.VornaFormData.DepthCover, 0);
  EXPECT_EQ(p.OutBuf(3), "");
  EXPECT_TRUE(p.ProjectSaved);
  EXPECT_EQ(p.currentTag(), "FRUV_101");
}

TEST(ProjectState, CopiesAfterOpenLeaveTheLongwallWorkingRecords) {
  ProjectState p;
  p.TeskFormData.Method = 1;
  p.VornaFormData.DepthCover = 600;
  p.VornaFormData.PillarsLeft.WidthA = 12.5f;
  p.YorbFormData.Interburden = 40;
  p.FenuFormData.DepthCover = 700;
  p.FenuYorbFormData.Interburden = 50;
  p.FenuInput.DepthCover = 1;
  CopyAfterOpen(p);
  EXPECT_EQ(p.TeskInput, p.TeskFormData);
  EXPECT_EQ(p.VornaInput, p.VornaFormData);
  EXPECT_EQ(p.YorbInput, p.YorbFormData);
  EXPECT_EQ(p.FenuInput.DepthCover, 1);
  EXPECT_EQ(p.FenuYorbInput.Interburden, 0);
}

TEST(ProjectState, CopyBeforePrintTakesTheProjectTypeAndKeepsRunStatus) {
  ProjectState p;
  p.TeskFormData.Method = 1;
  p.FenuFormData.DepthCover = 700;
  p.FenuYorbFormData.Interburden = 50;
  p.FenuYorbFormData.RunStatus = 1;
  p.FenuYorbInput.RunStatus = 0;
  p.VornaFormData.DepthCover = 600;
  CopyBeforePrint(p);
  EXPECT_EQ(p.FenuInput, p.FenuFormData);
  EXPECT_EQ(p.FenuYorbInput.Interburden, 50);
  EXPECT_EQ(p.FenuYorbInput.RunStatus, 0);
  EXPECT_EQ(p.VornaInput.DepthCover, 0);
  EXPECT_EQ(p.TeskInput.Method, 0);  // the header is not copied

  p.TeskFormData.Method = 0;
  CopyBeforePrint(p);
  EXPECT_EQ(p.VornaInput.DepthCover, 600);
}

TEST(LabelTables, EntriesAreZeroBasedAndOutOfRangeIsEmpty) {
  const LabelTables& t = Labels();
  EXPECT_EQ(t.LoadingConditionName(3), "ONE ACTIVE SECTION AND TWO SIDE GOBS");
  EXPECT_EQ(t.StageName(1), "Retreat");
  EXPECT_EQ(t.BleederNote(0), " *Includes contribution from row 'A' bleeder pillar");
  EXPECT_EQ(t.SideGobNote(3), "*Retreat loading includes two side gobs.");
  EXPECT_EQ(t.FenuStageName(4), "Isolated");
  EXPECT_EQ(t.CMRRRegionName(5), "Other Western");
  EXPECT_EQ(t.CMRRRegionName(6), "");
  EXPECT_EQ(t.NoYes(-1), "");
}

}  // namespace
}  // namespace tesk
