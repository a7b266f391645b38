// Pillar-system data and pillar parameter pages of both analyses, from values set in the working
// block (the pages only format), against pages written out by hand from the layout rules.
#include "ReportFixture.h"
#include "analysis/VornaReportPillarData.h"

namespace tesk::test {
namespace {

// Packs stage and case into one two-digit number, so stage 2, case 3 gives 23 and no two slots
// filled from it share a value. A page that reads the wrong stage or case then prints a different
// figure. This holds while k stays below 10.
int StageCase(int stage, int k) { return stage * 10 + k; }

// Development block of a retreat case with two side gobs, loads already in tons.
void FillDevelopmentBlock(ProjectState& p, PillarModels& m) {
  p.VornaInput.DepthCover = 1200;
  p.VornaInput.PillarRecovery = 1;
  p.VornaInput.ActiveGob.Extent = 500;
  PillarModelWork& w = m.vorna;
  // No model runs in these tests, so the loading case is not worked out from the inputs above. A
  // test that changes the recovery flag or a gob has to set a matching case itself.
  w.LoadingCase = 4;
  w.SystemWidth = 210;
  m.shared.CoverDepth = 1200;
  w.ModelBreadth = 173.2;
  w.AMZArea = 36372.0;
  w.ActiveArea = 30000.5;
  w.ExtractionRatio = 0.4567;
  w.DevelopmentLoad = 3.2e9;
  w.ActiveDevLoad = 2.8e9;
  w.SideAbutmentLoad(2) = 1250.4;
  w.SideAbutmentLoad(3) = 980.6;
  w.SideAbutmentLoad(4) = 45.5;
  w.AMZRFactor = 0.8765;
  w.BarrierRFactor(1) = 0.5;
  w.BarrierRFactor(2) = 0.25;
  w.ModelArchFactor = 0.9f;
  for (int st = 1; st <= 2; ++st)
    for (int k = 1; k <= 4; ++k) {
      // Stage 2, case 3 becomes 23000000.5 here, 4.6e6 and 6.9e5 in the two transfer arrays and
      // 1.15e9 in the stage load, so values of different arrays can be told apart as well.
      w.AbutmentLoad(st)(k) = 1.0e6 * StageCase(st, k) + 0.5;
      w.BarrierTransfer(st)(k) = 2.0e5 * StageCase(st, k);
      w.RemnantTransferZone(st)(k) = 3.0e4 * StageCase(st, k);
      w.StageLoad(st)(k) = 5.0e7 * StageCase(st, k);
    }
  w.LoadUnitLabel = " (tons)";
  w.StressUnitLabel = " (psi)";
  // These arrays count from 0 and the working block from 1, hence the i - 1 below. The figures fit
  // together: 40 by 80 gives the area 3200, and 1234.567 times 3200 is about 3.95e6.
  const double centers[] = {60, 70, 80}, widths[] = {40, 50, 60}, areas[] = {3200, 4000, 4800};
  const double strengths[] = {1234.567, 1300, 1400.5}, capacities[] = {3.95e6, 5.2e6, 6.72e6};
  w.ModelRows = 3;
  for (int i = 1; i <= 3; ++i) {
    w.RowEntryCenters(i) = centers[i - 1];
    w.StrengthWidth(i) = widths[i - 1];
    w.StrengthLength(i) = 80;
    w.RowPillarArea(i) = areas[i - 1];
    m.shared.PillarStrength(i) = strengths[i - 1];
    m.shared.PillarCapacity(i) = capacities[i - 1];
  }
  // The row capacities add up to 1.587e7, so this total is a value of its own, as is the active
  // capacity below it.
  w.SystemCapacity = 1.6e7;
  w.ActiveCapacity = 1.2e7;
}

TEST_F(ReportTest, DevelopmentDataPageOfARetreatWithTwoSideGobs) {
  FillDevelopmentBlock(project, models);
  VORNA_WritePillarSystemData(2);
  EXPECT_EQ(project.OutBuf(2), ReadExpectedPage("data_dev_retreat_two_gobs.txt"));
  // Writing the page also stores the ratio in the batch results. The slot is compared as a 32-bit
  // value, since 0.4567 held as a double would not equal it exactly.
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchExtractionRatio), 0.4567f);
}

TEST_F(ReportTest, DevelopmentDataPageWithoutRetreat) {
  FillDevelopmentBlock(project, models);
  // The flag, the extent and the loading case describe the same situation and are changed
  // together; the abutment loads of the base block stay filled in.
  project.VornaInput.PillarRecovery = 0;
  project.VornaInput.ActiveGob.Extent = 0;
  models.vorna.LoadingCase = 1;
  VORNA_WritePillarSystemData(2);
  EXPECT_EQ(project.OutBuf(2), ReadExpectedPage("data_dev_no_retreat.txt"));
}

TEST_F(ReportTest, RetreatWithoutActiveGobPrintsAbutmentsButOneBlock) {
  FillDevelopmentBlock(project, models);
  // The recovery flag stays 1 here, so the missing retreat block comes from the zero extent. Case
  // 3 stands for one side gob: the first abutment lines appear and the second load line does not.
  project.VornaInput.ActiveGob.Extent = 0;
  models.vorna.LoadingCase = 3;
  VORNA_WritePillarSystemData(2);
  const std::string& page = project.OutBuf(2);
  EXPECT_NE(page.find("First Side Abutment Load"), std::string::npos);
  EXPECT_EQ(page.find("Second Side Abutment Load"), std::string::npos);
  EXPECT_NE(page.find("R-FACTOR For First Side Abutment"), std::string::npos);
  EXPECT_EQ(page.find("RETREAT LOADINGS"), std::string::npos);
  EXPECT_EQ(page.find("R-Factor for front abutment"), std::string::npos);
}

TEST_F(ReportTest, ZeroPanelWidthLeavesOutTheRatio) {
  FillDevelopmentBlock(project, models);
  // The width is the divisor of the ratio. The base block gives 1200 / 210, about 5.71, while a
  // width of zero drops the line and nothing is divided.
  models.vorna.SystemWidth = 0;
  VORNA_WritePillarSystemData(2);
  EXPECT_EQ(project.OutBuf(2).find("Depth to Panel Width Ratio"), std::string::npos);
}

TEST_F(ReportTest, DevelopmentParametersPageWithRetreat) {
  FillDevelopmentBlock(project, models);
  settings().PrintPlotReminder = 1;
  VORNA_WritePillarParameters(3);
  EXPECT_EQ(project.OutBuf(3), ReadExpectedPage("params_dev_retreat.txt"));
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchRetreatCapacity), 1.2e7f);
  EXPECT_EQ(models.vorna.RowIndex, 4) << "the loop index ends one past the last row";
}

TEST_F(ReportTest, ParametersPageOfOneRowWithoutReminderOrRetreat) {
  FillDevelopmentBlock(project, models);
  project.VornaInput.PillarRecovery = 0;
  // Rows 2 and 3 are still filled in the working block, so the row count alone must end the table
  // after the first row.
  models.vorna.ModelRows = 1;
  settings().PrintPlotReminder = 0;
  // A value that is neither the reset state nor the active capacity of 1.2e7, so both clearing the
  // slot and writing to it would show.
  Batch().BatchResults(BatchRetreatCapacity) = 5.0f;
  VORNA_WritePillarParameters(3);
  const std::string& page = project.OutBuf(3);
  EXPECT_NE(page.find("\r\n     1         60.00"), std::string::npos);
  EXPECT_EQ(page.find("\r\n     2 "), std::string::npos);
  // The total remains 1.60E+07 although one row of 3.95e6 is listed: it is taken from
  // SystemCapacity and not added up from the printed rows.
  const std::string ending =
      "\r\n\r\nTOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: 1.60E+07 (tons)\r\n\r\n\r\n";
  EXPECT_EQ(page.substr(page.size() - ending.size()), ending);
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchRetreatCapacity), 5.0f)
      << "kept without pillar recovery";
}

TEST(BatchResultsColumns, ExtractionRatioAndCapacityLandInTheirNamedColumns) {
  // Columns 3..19 of a results line carry the slots in this order; column 16 is
  // "Extraction Ratio within AMZ" and column 17 "TOTAL LOAD-BEARING CAPACITY OF PILLARS WITHIN
  // AMZ".
  EXPECT_EQ(BatchResultColumns[16 - 3], BatchExtractionRatio);
  // Column 3 is entry 0 of the table, so taking 3 off a column number gives its index: column 17
  // is entry 14.
  EXPECT_EQ(BatchResultColumns[17 - 3], BatchRetreatCapacity);
  EXPECT_EQ(BatchResultColumns[18 - 3], BatchArchFactor);
}

void FillLongwallBlock(ProjectState& p, PillarModels& m) {
  p.FenuInput.DepthCover = 900;
  p.FenuInput.BreadthAMZ = 160;
  p.FenuInput.LoadingSelection = 3;
  p.FenuInput.SideGob1.Extent = p.FenuInput.SideGob2.Extent = 1000;  // both panels: five stages
  FenuModelWork& f = m.fenu;
  f.SystemWidth = 150;
  f.ModelBreadth = 120;
  f.AMZArea = 18000;
  f.ExtractionRatio = 0.5;
  f.DevelopmentLoad = 1.5e9;
  f.SideAbutmentLoad(3) = 2500.5;
  f.SideAbutmentLoad(4) = 1800.4;
  f.BarrierRFactor(1) = 0.3;
  f.BarrierRFactor(2) = 0.2;
  // The stability page writer sets this field in its own run, and the data page reads it to choose
  // its side abutment lines. With the data page written alone, it has to be set by hand.
  f.ReportGobLayout = 4;
  const double design[] = {12345.4, 45, 0, 0, 0};
  for (int j = 1; j <= 5; ++j) f.FenuDesignLoad(j) = design[j - 1];
  f.LoadUnitLabel = " (tons)";
  f.StressUnitLabel = " (psi)";
  f.ModelRows = 2;
  const double centers[] = {100, 120}, widths[] = {80, 100}, areas[] = {14400, 18000};
  const double strengths[] = {1500, 1600}, capacities[] = {2.16e7, 2.88e7};
  for (int i = 1; i <= 2; ++i) {
    f.RowEntryCenters(i) = centers[i - 1];
    f.StrengthWidth(i) = widths[i - 1];
    f.StrengthLength(i) = 180;
    f.RowPillarArea(i) = areas[i - 1];
    m.shared.PillarStrength(i) = strengths[i - 1];
    m.shared.PillarCapacity(i) = capacities[i - 1];
  }
  // The two rows add up to 5.04e7, so this total cannot be mistaken for their sum.
  f.SystemCapacity = 4.0e7;
}

TEST_F(ReportTest, LongwallDataPageWithBothPanelsAndThousandsColumn) {
  FillLongwallBlock(project, models);
  FENU_WritePillarSystemData(2);
  EXPECT_EQ(project.OutBuf(2), ReadExpectedPage("data_longwall_both_panels.txt"));
}

TEST_F(ReportTest, LongwallDataPageSideLinesFollowTheReportLayout) {
  FillLongwallBlock(project, models);
  // Layout 1 shows no side abutment lines, 3 shows the first side and 4 shows both. Comparing
  // presence with the condition checks the lines that must be there and those that must not in the
  // same statement.
  for (int16_t layout : {1, 3, 4}) {
    models.fenu.ReportGobLayout = layout;
    FENU_WritePillarSystemData(2);
    const std::string& page = project.OutBuf(2);
    EXPECT_EQ(page.find("First Side Abutment Load") != std::string::npos, layout >= 3) << layout;
    EXPECT_EQ(page.find("R-FACTOR For First Side Abutment") != std::string::npos, layout >= 3)
        << layout;
    EXPECT_EQ(page.find("Second Side Abutment Load") != std::string::npos, layout == 4) << layout;
    EXPECT_EQ(page.find("R-FACTOR For Second Side Abutment") != std::string::npos, layout == 4)
        << layout;
  }
}

TEST_F(ReportTest, LongwallMultipleSeamDesignLoadingKeepsTheFullColumnWidth) {
  FillLongwallBlock(project, models);
  project.FenuInput.MultipleSeam = 1;
  // 45 is printed as 045, filled up to three digits, and the spaces before it keep the column as
  // wide as the larger load on the next line needs.
  models.fenu.FenuDesignLoad(1) = 45;
  models.fenu.FenuDesignLoad(2) = 12345.4;  // not printed, yet it sets the width
  FENU_WritePillarSystemData(3);
  EXPECT_NE(project.OutBuf(3).find("of gate entry]\r\n\r\n    Development Loading" +
                                   std::string(32, '.') + "   045 *\r\n* Adjusted"),
            std::string::npos)
      << project.OutBuf(3);
}

TEST_F(ReportTest, LongwallParametersPage) {
  FillLongwallBlock(project, models);
  settings().PrintPlotReminder = 0;
  FENU_WritePillarParameters(3);
  EXPECT_EQ(project.OutBuf(3), ReadExpectedPage("params_longwall.txt"));
  // The slot keeps its reset value although the system capacity is 4.0e7: the longwall page does
  // not store a capacity there.
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchRetreatCapacity), 0.0f);
}

}  // namespace
}  // namespace tesk::test
