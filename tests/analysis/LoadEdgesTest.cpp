// Loads at the edges of the load model's geometry, where a share or transfer came out below 0 and
// lightened the pillar system: shallow cover, small abutment angles, short gobs, wide slab cuts and
// no active gob, in both models. No load, share or transfer is negative, and no report page
// prints a negative number.
#include <functional>
#include <string>

#include "ReportFixture.h"
#include "analysis/ModelCases.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "support/PageNumbers.h"

namespace tesk::test {
namespace {

// The Retreat example under 900 ft between two side gobs of 600 ft with 150 ft barriers, each cut
// by a 140 ft slab: the active gob's front abutment outweighs its side load along the system,
// which made the shares beside both remnants negative.
VornaData WideSlabCutCase() {
  VornaData v = RetreatExampleCase();
  v.DepthCover = 900;
  v.BreadthAMZ = 150;
  v.ArchFactor = 0.71f;
  v.SideGob1 = {600, 21, 150, 140};
  v.SideGob2 = {600, 21, 150, 140};
  return v;
}

// Every load-like value of a stage table or array is 0 or more.
template <typename Table>
void ExpectNotNegative(const Table& t, const char* name) {
  int i = 0;
  for (const auto& row : t) {
    ++i;
    if constexpr (std::is_floating_point_v<std::decay_t<decltype(row)>>) {
      EXPECT_GE(row, 0.0) << name << " element " << i;
    } else {
      for (double v : row) EXPECT_GE(v, 0.0) << name << " stage " << i;
    }
  }
}

void ExpectNoNegativeLoad(const PillarBlock& w) {
  ExpectNotNegative(w.SideAbutmentLoad, "SideAbutmentLoad");
  ExpectNotNegative(w.SlabCutLoad, "SlabCutLoad");
  ExpectNotNegative(w.ActiveSideShare, "ActiveSideShare");
  ExpectNotNegative(w.RemnantLoad, "RemnantLoad");
  ExpectNotNegative(w.RemnantToBarrier, "RemnantToBarrier (LFBAR)");
  ExpectNotNegative(w.BarrierTribLoad, "BarrierTribLoad");
  ExpectNotNegative(w.BarrierAbutLoad, "BarrierAbutLoad");
  ExpectNotNegative(w.ArchShedLoad, "ArchShedLoad");
  ExpectNotNegative(w.BarrierLoad, "BarrierLoad");
  ExpectNotNegative(w.AbutmentLoad, "AbutmentLoad");
  ExpectNotNegative(w.BarrierTransfer, "BarrierTransfer (LTRANSBAR)");
  ExpectNotNegative(w.RemnantTransferZone, "RemnantTransferZone (LTRANSREM)");
  ExpectNotNegative(w.StageLoad, "StageLoad");
}

void ExpectNoNegativeNumber(const std::string& page, int number) {
  const std::string negative = NegativeNumberIn(page);
  EXPECT_TRUE(negative.empty()) << "page " << number << " prints " << negative << "\n" << page;
}

struct EdgeCase {
  const char* name;
  bool development;
  std::function<void(VornaData&)> vorna;
  std::function<void(FenuData&)> fenu;
};

class LoadEdges : public ReportTest {};

TEST_F(LoadEdges, NoLoadShareOrTransferIsNegativeOnAnyRoad) {
  const EdgeCase cases[] = {
      {"wide slab cuts under 900 ft", true, [](VornaData&) {}, nullptr},
      {"shallow cover", true,
       [](VornaData& v) {
         v.DepthCover = 150;
         v.BreadthAMZ = 61;
         v.SideGob1.SlabCut = v.SideGob2.SlabCut = 40;
       },
       nullptr},
      {"cover of 100 ft", true,
       [](VornaData& v) {
         v.DepthCover = 100;
         v.BreadthAMZ = 50;
         v.SideGob1.SlabCut = v.SideGob2.SlabCut = 20;
       },
       nullptr},
      {"abutment angle of 5 degrees", true,
       [](VornaData& v) {
         v.ActiveGob.AbutmentAngle = 5;
         v.SideGob1.SlabCut = v.SideGob2.SlabCut = 30;
       },
       nullptr},
      {"abutment angles of 2 degrees, one side gob", true,
       [](VornaData& v) {
         v.LoadingCondition = 2;
         v.ActiveGob.AbutmentAngle = v.SideGob1.AbutmentAngle = 2;
       },
       nullptr},
      {"short active gob", true,
       [](VornaData& v) {
         v.ActiveGob.Extent = 100;
         v.SideGob1.SlabCut = v.SideGob2.SlabCut = 30;
       },
       nullptr},
      {"no active gob beside slab cuts", true, [](VornaData& v) { v.ActiveGob.Extent = 0; },
       nullptr},
      // The longwall form has no box for it; a file can hold any value, and a negative angle
      // turned the active gob's front abutment (of no extent) into a negative load.
      {"longwall with a stored active-gob angle below 0", false, nullptr,
       [](FenuData& f) { f.ActiveGob.AbutmentAngle = -5; }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    project.reset();
    models = PillarModels{};
    AnalysisRun run;
    if (c.development) {
      project.VornaInput = WideSlabCutCase();
      c.vorna(project.VornaInput);
      project.OutBufLastPage = 5;
      run = RunVornaAnalysis(SeamPass::SingleSeam, nullptr);
    } else {
      project.FenuInput = LongwallCase();
      c.fenu(project.FenuInput);
      project.OutBufLastPage = 3;
      run = RunFenuAnalysis(SeamPass::SingleSeam, nullptr);
    }
    ASSERT_TRUE(run.ok()) << run.errorDescription;
    if (c.development) {
      ExpectNoNegativeLoad(models.vorna);
      VORNA_WriteReportPages(1);
    } else {
      ExpectNoNegativeLoad(models.fenu);
      FENU_WriteReportPages(1);
    }
    for (int page = 1; page <= project.OutBufLastPage; ++page) {
      EXPECT_FALSE(project.OutBuf(page).empty()) << page;
      ExpectNoNegativeNumber(project.OutBuf(page), page);
    }
  }
}

// Where the front abutment outweighs the active gob's side load along the system, the active gob
// adds nothing beside the remnants: they carry their own side and overburden loads, and pass
// nothing to the zone for the active gob.
TEST_F(LoadEdges, AFrontAbutmentBeyondTheSideLoadLeavesNoShare) {
  project.VornaInput = WideSlabCutCase();
  ASSERT_TRUE(RunVornaAnalysis(SeamPass::SingleSeam, nullptr).ok());
  const PillarModelWork& w = models.vorna;
  ASSERT_GT(w.AbutmentLoad(2)(2), w.SystemWidth * w.SideAbutmentLoad(2) * w.AMZRFactor);
  const double gammaH = w.ModelUnitWeight * models.shared.CoverDepth;
  for (int s = 1; s <= 2; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(w.ActiveSideShare(2)(s), 0.0);
    EXPECT_EQ(w.RemnantTransferZone(2)(s + 2), 0.0);
    const double fhb = w.FrontHalfBase, wr = w.RemnantBarrierWidth(s);
    EXPECT_DOUBLE_EQ(w.RemnantLoad(2)(s), fhb * w.SideAbutmentLoad(s + 2) + gammaH * wr * fhb);
  }
  // The retreat load is the development load, the front abutment, the side loads and what the
  // barriers pass on, all at the arch factor where the model applies it.
  const double fpa = w.ModelArchFactor;
  const double expected =
      fpa * (w.ActiveDevLoad + w.AbutmentLoad(2)(2) + w.AbutmentLoad(2)(3) + w.AbutmentLoad(2)(4)) +
      w.BarrierTransfer(2)(3) + w.BarrierTransfer(2)(4);
  EXPECT_NEAR(w.StageLoad(2)(4), expected, expected * 1e-12);
}

}  // namespace
}  // namespace tesk::test
