// Input-data report (page 0) of both analyses, against pages written out by hand from the line
// rules: new projects in each unit system, and fuller projects with retreat, advanced geometry
// and multiple-seam inputs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "project/BatchResults.h"
#include "project/FileNew.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

// Opened in binary so that the CRLF line ends reach the comparison unchanged. The check is an
// EXPECT because ASSERT macros work only in functions returning void; a missing file yields an
// empty string, and the caller's comparison then fails too.
std::string Expected(const std::string& name) {
  std::ifstream in(std::string(TESK_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two rock types are enough to see the lookup used; the table itself belongs to the forms.
std::string TestRockNames(int region, int option) {
  // Just one pair gives Shale, so a lookup called with the wrong region or option shows up as
  // Claystone on the page.
  return region == 0 && option == 2 ? "Shale" : "Claystone";
}

class InputReportTest : public ::testing::Test {
 protected:
  // The report functions take no project argument and work on these process-wide objects, so
  // whatever an earlier test left in them would end up on the page.
  void SetUp() override {
    Project().reset();
    ResetSettings();
    Units().reset();
    Batch().reset();
    ResetMessageServices();
    SetRockTypeNameLookup(TestRockNames);
  }
  void TearDown() override {
    // Takes the test's function out again, so that code run after this test does not get its two
    // made-up names.
    SetRockTypeNameLookup(nullptr);
    Project().reset();
    ResetSettings();
    Units().reset();
  }
  // Units are 0 for English and 1 for metric; mining is 0 for development and 1 for longwall. Both
  // settings must be written before ResetProject, whose options are gathered from them. The
  // reports print the Input records, so the form records are copied over last, and tests make
  // their changes to the Input side after this call.
  void NewProject(int16_t units, int16_t mining) {
    settings().DefaultUnits = units;
    settings().ProjectMining = mining;
    ResetProject(Project(), Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
    CopyHeaderToInput(Project());
    CopyVornaToInput(Project());
    CopyFenuToInput(Project());
    CopyYorbToInput(Project());
    // The longwall multiple-seam record is assigned directly, next to the copy functions used for
    // the others. Without it the longwall report would not start from the new project's values.
    Project().FenuYorbInput = Project().FenuYorbFormData;
  }
};

TEST_F(InputReportTest, NewProjectInEachUnitSystem) {
  // NewProject runs again before each report, so the four pages do not depend on one another.
  for (int16_t units : {0, 1}) {
    const std::string system = units == 0 ? "english" : "metric";
    NewProject(units, 0);
    VORNA_LoadOutBuf0(2);
    EXPECT_EQ(Project().OutBuf(0), Expected("input_new_development_" + system + ".txt")) << system;
    NewProject(units, 1);
    FENU_LoadOutBuf0(2);
    EXPECT_EQ(Project().OutBuf(0), Expected("input_new_longwall_" + system + ".txt")) << system;
  }
}

TEST_F(InputReportTest, DevelopmentRetreatWithTwoSideGobsAdvancedGeometryAndMultipleSeam) {
  NewProject(0, 0);
  settings().OutputStrUnits = 1;
  settings().OutputStrGradUnits = 0;
  ProjectState& p = Project();
  p.CurrentFileName =
      "/home/engineer/projects/Deep Retreat Panel 4 with a long name for wrapping.TKR";
  p.ProjTitle = "Deep retreat";
  p.ProjDescription = "First line\r\n\r\nSecond line";  // the blank line is dropped by the re-wrap
  VornaData& v = p.VornaInput;
  v.EntryHeight = 7;
  v.DepthCover = 1250.5;
  v.EntryWidth = 20;
  v.NumberEntries = 4;
  v.XcutSpacing = 80;
  v.AdvancedGeometry = 1;
  const double centers[] = {60, 70, 80}, spacing[] = {81, 82, 83.5}, angles[] = {90, 85, 75};
  // The record arrays count from 1 and the local ones from 0, hence i - 1. Four entries leave
  // three gaps, so three values of each kind are set.
  for (int i = 1; i <= 3; ++i) {
    v.EntryCenters(i) = centers[i - 1];
    v.AdvXcutSpacing(i) = spacing[i - 1];
    v.AdvXcutAngles(i) = angles[i - 1];
  }
  v.BreadthAMZ = 176.8;
  v.AutoAMZ = 0;
  v.ArchFactor = 0.85f;
  v.AutoArch = 0;
  v.PillarRecovery = 1;
  v.MultipleSeam = 1;
  v.LoadingCondition = 3;
  v.ActiveGob = {500, 21};
  // Rows 1 and 3 are left and row 2 is not, so a report that printed only a count or the first row
  // would not match.
  v.PillarsLeft.PillarLeft(1) = 1;
  v.PillarsLeft.PillarLeft(3) = 1;
  // The two side gobs differ in each value, so a report that swapped or repeated them would fail.
  v.SideGob1 = {300, 21, 40, 5};
  v.SideGob2 = {250, 30, 35, 0};
  v.PillarsLeft.FirstRowLeft = 1;
  v.PillarsLeft.WidthA = 12.5f;
  YorbData& y = p.YorbInput;
  y.PrevMining = 1;
  y.Vertical = 1;
  y.Interburden = 120.5f;
  y.CMRR = 55;
  y.CMRRRegion = 7;  // outside the region table: label and dots only
  y.SeamThickness = 6.5f;
  // The four widths are all different, so the expected page shows which of them is printed on
  // which line.
  y.GobWidth = 300;
  y.RemnantWidth = 50;
  y.GobWidth1 = 400;
  y.GobWidth2 = 450;
  // Mode 1 is the one that prints the previous seam widths; modes 0 and 2 end the page before
  // them, as the mode test shows.
  VORNA_LoadOutBuf0(1);
  EXPECT_EQ(p.OutBuf(0), Expected("input_development_retreat_ms.txt"));
  // Building the development page also stores the arch factor in the batch results, a side effect
  // that the longwall report must not have.
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchArchFactor), 0.85f);
}

TEST_F(InputReportTest, LongwallMultipleSeamMetricWithoutModuleHeader) {
  NewProject(1, 1);
  settings().PrintModuleHeader = 0;
  ProjectState& p = Project();
  p.ProjTitle = "Gate";
  FenuData& f = p.FenuInput;
  f.EntryHeight = 6.5;
  f.DepthCover = 900;
  f.XcutAngle = 75;
  f.EntryWidth = 18;
  f.NumberEntries = 3;
  f.XcutSpacing = 100;
  f.AdvancedGeometry = 1;
  f.EntryCenters(1) = 100;
  f.EntryCenters(2) = 120;
  f.AdvXcutSpacing(1) = 110;
  f.AdvXcutSpacing(2) = 115;
  f.AdvXcutAngles(1) = 80;
  f.AdvXcutAngles(2) = 70;
  f.CoalStrength = 6.2;
  f.UnitWeight = 25.45;
  f.CMRR = 45;
  f.MultipleSeam = 1;
  // The longwall report takes its multiple-seam inputs from FenuYorbInput; values put in YorbInput
  // would belong to the development report.
  YorbData& y = p.FenuYorbInput;
  y.Interburden = 30;
  y.CMRR = 40;
  y.CMRRRegion = 2;
  y.CMRROption = 3;
  y.CMRRManual = 1;
  y.SeamThickness = 2;
  y.GobWidth = 250;
  // A marker value unlike the 0.85 of the development test: if it is still there after the report,
  // nothing was written over it.
  Batch().BatchResults(BatchArchFactor) = 3.0f;
  FENU_LoadOutBuf0(1);
  EXPECT_EQ(p.OutBuf(0), Expected("input_longwall_ms_metric.txt"));
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchArchFactor), 3.0f)
      << "the longwall report stores nothing";
}

TEST_F(InputReportTest, ModeDecidesThePreviousSeamWidths) {
  NewProject(0, 0);
  ProjectState& p = Project();
  p.VornaInput.MultipleSeam = 1;
  p.YorbInput.PrevMining = 0;
  // A width is given on purpose, so that its absence in modes 0 and 2 comes from the mode and not
  // from an empty field.
  p.YorbInput.GobWidth = 300;
  for (int16_t mode : {0, 2}) {
    VORNA_LoadOutBuf0(mode);
    const std::string& page = p.OutBuf(0);
    const auto at = page.find("Seam Thickness");
    // Must stop the test, since searching on from npos finds nothing and substr would then throw.
    ASSERT_NE(at, std::string::npos);
    // Takes everything from the end of the Seam Thickness line to the end of the page. Only that
    // line end and one blank line may remain.
    EXPECT_EQ(page.substr(page.find("\r\n", at)), "\r\n\r\n")
        << "Seam Thickness is the last line, mode " << mode;
  }
  VORNA_LoadOutBuf0(1);
  EXPECT_NE(p.OutBuf(0).find("Width of Gob..."), std::string::npos);
}

TEST_F(InputReportTest, RetreatWithLoadingConditionZeroAndTwoEntries) {
  NewProject(0, 0);
  ProjectState& p = Project();
  p.VornaInput.PillarRecovery = 1;
  // LoadingCondition is left at the new project's 0, so the section must hold the condition line
  // alone, followed by two blank lines.
  VORNA_LoadOutBuf0(2);
  EXPECT_NE(
      p.OutBuf(0).find(
          "[RETREAT MINING PARAMETERS]\r\nLoading Condition..................DEVELOPMENT LOAD "
          "(NO NEARBY GOB)\r\n\r\n\r\n"),
      std::string::npos);
  p.VornaInput.LoadingCondition = 1;
  // The page has to be built again for the changed condition to show. With two entries there is
  // one pillar row, so Row #1 is listed and Row #2 is not, and condition 1 brings no side gob
  // section.
  VORNA_LoadOutBuf0(2);
  const std::string& page = p.OutBuf(0);
  EXPECT_NE(page.find("Leave Pillar Row #1"), std::string::npos);
  EXPECT_EQ(page.find("Leave Pillar Row #2"), std::string::npos);
  EXPECT_EQ(page.find("[First Gob]"), std::string::npos);
}

TEST_F(InputReportTest, DevelopmentReportOfALongwallProjectUsesTheDevelopmentBody) {
  NewProject(0, 1);
  // Set in the development record only, so finding 777 proves which record the body came from,
  // although the header still says Longwall Gate.
  Project().VornaInput.DepthCover = 777;
  VORNA_LoadOutBuf0(0);
  const std::string& page = Project().OutBuf(0);
  EXPECT_NE(
      page.find(
          "[PROJECT SETTINGS]\r\nProject Type: Longwall Gate\r\nMultiple Seam Conditions (for "
          "Development Only): NO\r\n"),
      std::string::npos);
  // The label has 14 characters and 41 dots follow, so the value starts after 55 characters.
  EXPECT_NE(page.find("Depth of Cover" + std::string(41, '.') + "777 (ft)"), std::string::npos);
}

}  // namespace
}  // namespace tesk
