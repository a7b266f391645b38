// Barrier and remnant pages of a retreat run, from values set in the working block, against pages
// written out by hand from the layout rules.
#include "ReportFixture.h"
#include "analysis/VornaReportBarriers.h"

namespace tesk::test {
namespace {

int StageSide(int stage, int s) { return stage * 10 + s; }

void FillBarrierBlock(ProjectState& p, PillarModels& m, int16_t k, double activeExtent) {
  p.VornaInput.PillarRecovery = 1;
  p.VornaInput.ActiveGob.Extent = activeExtent;
  PillarModelWork& w = m.vorna;
  w.LoadingCase = k;
  w.GobExtent(2) = activeExtent;
  w.LoadUnitLabel = " (tons)";
  w.StressUnitLabel = " (psi)";
  for (int st = 1; st <= 2; ++st) {
    for (int s = 1; s <= 2; ++s) {
      const int n = StageSide(st, s);
      w.SlabCutLoad(st)(s) = 1.1e5 * n;
      w.ArchShedLoad(st)(s) = 2.2e5 * n;
      w.BarrierTribLoad(st)(s) = 3.3e5 * n;
      w.RemnantToBarrier(st)(s) = 4.4e4 * n;
      w.BarrierAbutLoad(st)(s) = 5.5e5 * n;
      w.BarrierLoad(st)(s) = 6.6e6 * n;
      w.RemnantLoad(st)(s) = 7.7e4 * n;
      m.shared.BarrierSF(st)(s) = 0.1 * n;
    }
    for (int c = 1; c <= 4; ++c) {
      w.BarrierTransfer(st)(c) = 2.0e5 * StageSide(st, c);
      w.RemnantTransferZone(st)(c) = 3.0e4 * StageSide(st, c);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    w.BarrierStrength(s) = 1000 + s * 111.11;
    w.BarrierCapacity(s) = 1.234e7 * s;
    w.RemnantBarrierWidth(s) = 12.34 * s;
    w.RemnantCapacity(s) = 9.87e5 * s;
    w.RemnantSF(s) = 0.75 * s;
    w.LeftPillarStrength(s) = 800.25 * s;
    w.LeftPillarCapacity(s) = 3.21e6 * s;
    w.LeftPillarTribLoad(s) = 1.5e6 * s;
    w.LeftPillarSpare(s) = -2.5e5 * s;
    m.shared.ModelBarrierWidth(s) = 50.5 * s;
  }
  w.FrontHalfBase = 123.456;
  // Row B (beside the second side gob) left in place, row A not.
  p.VornaInput.PillarsLeft.FirstRowLeft = 0;
  p.VornaInput.PillarsLeft.LastRowLeft = 1;
  w.RowLeftFlag(13) = 0.0;
  w.RowLeftFlag(14) = 1.0;
}

TEST_F(ReportTest, TwoSideGobsWithRowBLeft) {
  FillBarrierBlock(project, models, 4, 500);
  VORNA_WriteBarrierPillars(4);
  VORNA_WriteRemnantPillars(5);
  EXPECT_EQ(project.OutBuf(4), ReadExpectedPage("barrier_two_gobs_row_b.txt"));
  EXPECT_EQ(project.OutBuf(5), ReadExpectedPage("remnant_two_gobs_row_b.txt"));
}

TEST_F(ReportTest, OneSideGobWithoutActiveGob) {
  // One barrier column, no retreat block and five empty lines at the end; the row B marker and
  // note belong to the second side, which is not reported, yet the pillars-left table shows row B.
  FillBarrierBlock(project, models, 3, 0);
  VORNA_WriteBarrierPillars(4);
  VORNA_WriteRemnantPillars(5);
  EXPECT_EQ(project.OutBuf(4), ReadExpectedPage("barrier_one_gob_no_active.txt"));
  EXPECT_EQ(project.OutBuf(5), ReadExpectedPage("remnant_one_gob_row_b.txt"));
}

TEST_F(ReportTest, NoSideGobGivesNoneOnBothPages) {
  for (int16_t k : {1, 2}) {
    FillBarrierBlock(project, models, k, 500);
    VORNA_WriteBarrierPillars(4);
    VORNA_WriteRemnantPillars(5);
    EXPECT_EQ(project.OutBuf(4), "[BARRIER PILLAR PARAMETERS]\r\n\r\n***none***\r\n\r\n\r\n");
    EXPECT_EQ(project.OutBuf(5),
              "[PARAMETERS FOR REMNANT BARRIER PILLARS AND PILLARS LEFT IN SIDE "
              "GOB]\r\n\r\n***none***\r\n\r\n\r\n");
  }
}

TEST_F(ReportTest, RemnantPageStopsWithoutPillarsLeft) {
  FillBarrierBlock(project, models, 4, 500);
  project.VornaInput.PillarsLeft.LastRowLeft = 0;
  models.vorna.RowLeftFlag(14) = 0.0;
  models.vorna.RowLeftFlag(13) = -1.0;  // only 1.0 counts as left
  VORNA_WriteRemnantPillars(5);
  const std::string& page = project.OutBuf(5);
  EXPECT_EQ(page.find("[PARAMETERS FOR PILLARS LEFT IN SIDE GOB]"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 4), "\r\n\r\n");
  EXPECT_EQ(page.find("**"), std::string::npos);
}

TEST_F(ReportTest, RowAMarkerOnTheFirstBarrier) {
  FillBarrierBlock(project, models, 3, 500);
  project.VornaInput.PillarsLeft.FirstRowLeft = 1;
  VORNA_WriteBarrierPillars(4);
  EXPECT_NE(project.OutBuf(4).find(
                "1.23E+07*\r\n *Includes contribution from row 'A' bleeder pillar\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace tesk::test
