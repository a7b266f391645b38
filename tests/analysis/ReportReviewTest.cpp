// Report pages against the layout rules, for the cases where a reading of the rules was checked
// by hand: flag values other than 0 and 1, and the 32-bit working values of the stability page.
#include "ReportFixture.h"
#include "analysis/VornaReportPillarData.h"
#include "analysis/MultiSeamUnits.h"
#include "analysis/ReportUnits.h"
#include "analysis/VornaReportStability.h"

namespace tesk::test {
namespace {

// A retreat flag read from a file as -1: the stability page shows the retreat stage (its rule is
// "flag not 0"), and the data page must show the retreat loading block and its notes with it.
TEST_F(ReportTest, DataPageShowsTheRetreatBlockWheneverTheRetreatFlagIsNotZero) {
  project.VornaInput.PillarRecovery = -1;
  project.VornaInput.ActiveGob.Extent = 500;
  PillarModelWork& w = models.vorna;
  w.LoadingCase = 2;
  w.SystemWidth = 210;
  w.ModelArchFactor = 1.0f;
  w.LoadUnitLabel = " (tons)";
  VORNA_WritePillarSystemData(2);
  const std::string& page = project.OutBuf(2);
  EXPECT_NE(page.find("RETREAT LOADINGS ON THE PILLAR SYSTEM (tons)\r\n"), std::string::npos)
      << page;
  EXPECT_NE(page.find("R-Factor for front abutment is the percent"), std::string::npos) << page;
  // The lines tied to the flag being exactly 1 stay out.
  EXPECT_EQ(page.find("Pillar System Area for Retreat"), std::string::npos) << page;
  EXPECT_EQ(page.find("Front Abutment Load"), std::string::npos) << page;
}

// The depth is a 32-bit working value before it is turned into feet. 264.795 m is 868.75 ft, where
// the suggested SF of paragraph B is exactly half-way (1.375); the 32-bit depth gives 868.749939
// ft and so 1.37, the 64-bit one 868.750061 ft and 1.38.
TEST_F(ReportTest, ParagraphBWorksFromTheThirtyTwoBitDepth) {
  Units().UnitSystem = 1;
  VornaData& v = project.VornaInput;
  v.DepthCover = 264.795;
  v.NumberEntries = 3;
  v.EntryCenters(1) = v.EntryCenters(2) = 150;
  v.EntryWidth = 6;
  v.EntryHeight = 2;
  v.UnitWeight = 25.45;
  v.CoalStrength = 6.21;
  v.AutoAMZ = v.AutoArch = 1;
  v.ArchFactor = 1.0f;
  models.vorna.LoadingCase = 1;
  models.results.StageSF(1) = models.results.StageSF(2) = 1.2;
  VORNA_WriteStabilityFactors(1);
  const std::string& page = project.OutBuf(1);
  EXPECT_NE(page.find("depth of cover is 265 m,"), std::string::npos) << page;
  EXPECT_NE(page.find("(1.37 if the pillar system width"), std::string::npos) << page;
}

// A longwall multiple-seam run computes the development stage only (gob layout 1): the side
// abutment loads of the panels and the design loads of the other four stages still hold the last
// single-seam run's values, already in report units. Neither the metric conversion nor the tons
// rescale may touch them again, or each run shrinks them (the data page prints the side
// abutment loads).
TEST_F(ReportTest, LongwallMultipleSeamConvertsOnlyWhatTheRunComputed) {
  project.FenuInput.NumberEntries = 3;
  FenuModelWork& fw = models.fenu;
  fw.ModelRows = 2;
  fw.GobLayout = 1;
  fw.SideAbutmentLoad(3) = 439620;  // kN/m, from the last single-seam run
  fw.SideAbutmentLoad(4) = 439620;
  fw.FenuDesignLoad(2) = 614131;
  FENU_ConvertModelResultsToMetric();
  EXPECT_DOUBLE_EQ(fw.SideAbutmentLoad(3), 439620);
  EXPECT_DOUBLE_EQ(fw.SideAbutmentLoad(4), 439620);
  EXPECT_DOUBLE_EQ(fw.FenuDesignLoad(2), 614131);

  // English, loads in tons: the development design load is rescaled, the stale values are not.
  fw.LoadUnitsOption = 1;
  fw.LoadUnitsApplied = false;
  fw.SideAbutmentLoad(3) = 12593;  // tons/ft, from the last single-seam report
  fw.FenuDesignLoad(1) = 2.0e7;
  fw.FenuDesignLoad(2) = 19147;
  FENU_SetLoadUnits(models, 0, 0);
  EXPECT_DOUBLE_EQ(fw.FenuDesignLoad(1), 1.0e4);
  EXPECT_DOUBLE_EQ(fw.SideAbutmentLoad(3), 12593);
  EXPECT_DOUBLE_EQ(fw.FenuDesignLoad(2), 19147);

  // After a single-seam run (last stage the tailgate, layout 4) everything is rescaled.
  fw.GobLayout = 4;
  fw.LoadUnitsApplied = false;
  FENU_SetLoadUnits(models, 0, 0);
  EXPECT_DOUBLE_EQ(fw.SideAbutmentLoad(3), 12593 / 2000.0);
  EXPECT_DOUBLE_EQ(fw.FenuDesignLoad(2), 19147 / 2000.0);
}

}  // namespace
}  // namespace tesk::test
