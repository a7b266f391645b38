// Report pages against the layout rules, for the cases where a reading of the rules was checked
// by hand.
#include "ReportFixture.h"
#include "analysis/VornaReportPillarData.h"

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
  EXPECT_NE(page.find("RETREAT LOADINGS ON THE PILLAR SYSTEM (tons)\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("R-Factor for front abutment is the percent"), std::string::npos) << page;
  // The lines tied to the flag being exactly 1 stay out.
  EXPECT_EQ(page.find("Pillar System Area for Retreat"), std::string::npos) << page;
  EXPECT_EQ(page.find("Front Abutment Load"), std::string::npos) << page;
}

}  // namespace
}  // namespace tesk::test
