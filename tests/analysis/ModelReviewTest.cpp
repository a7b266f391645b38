// Two cases worked out step by step from the model's formulas, independently of the model code:
// a development project with one side gob, a barrier with a slab cut and a row of pillars left in
// the side gob; and a metric retreat with two side gobs, rows left at the panel edge, no barrier
// beside the second gob and a row of pillars left in it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ModelCases.h"
#include "analysis/ModelValidation.h"
#include "analysis/TraditionalAnalysis.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

void ExpectRel(double actual, double expected) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-12 + 1e-12) << "expected " << expected;
}

struct ReviewRun {
  test::ScriptedMessagePort port;
  std::unique_ptr<PillarModels> models = std::make_unique<PillarModels>();
  void vorna(const VornaData& v, int16_t unitSystem) {
    const AnalysisRun r = RunVornaAnalysis(*models, v, ModelSettings{unitSystem, 1, 0, 0},
                                           SeamPass::SingleSeam, nullptr);
    ASSERT_TRUE(r.ok()) << r.errorDescription;
  }
};

// English: 4 entries on 60/70/60 ft centres, 80 ft square crosscuts, 20 ft entries, 7 ft seam,
// 600 ft cover, 900 psi, 160 pcf, zone 150 ft, arch factor 0.9 as entered; active gob 500 ft at
// 20 deg; first side gob 800 ft at 22 deg with an 80 ft barrier and a 10 ft slab cut; row 'A' of
// 30 ft pillars left in the side gob.
VornaData OneSideGobCase() {
  VornaData v;
  v.EntryHeight = 7;
  v.DepthCover = 600;
  v.EntryWidth = 20;
  v.XcutSpacing = 80;
  v.XcutAngle = 90;
  v.NumberEntries = 4;
  v.EntryCenters(1) = 60;
  v.EntryCenters(2) = 70;
  v.EntryCenters(3) = 60;
  v.CoalStrength = 900;
  v.UnitWeight = 160;
  v.BreadthAMZ = 150;
  v.LoadingCondition = 2;
  v.ArchFactor = 0.9f;
  v.ActiveGob = {500, 20};
  v.SideGob1 = {800, 22, 80, 10};
  v.PillarsLeft.FirstRowLeft = 1;
  v.PillarsLeft.WidthA = 30;
  return v;
}

TEST(ModelReview, DevelopmentWithSideGobBarrierAndLeftRowByHand) {
  ReviewRun r;
  r.vorna(OneSideGobCase(), 0);
  const PillarModels& m = *r.models;
  const PillarModelWork& w = m.vorna;

  // Row 2: 50 x 60 ft, 900 x (0.64 + 0.54 x 50/7 - 0.18 x 2500/420) = 3083.14 psi.
  ExpectRel(m.shared.PillarStrength(2), 443972.5714285715);
  ExpectRel(w.SystemCapacity, 6043201714.285715);
  // Row 'A' 30 x 60 ft (the last row's pillar length): 332,886.86 psf x 1800 less
  // (20 + 60)(20 + 30) x 600 x 160, spread over 150/80.
  ExpectRel(w.LeftPillarSpare(1), 403493142.857143);
  ExpectRel(w.BarrierCapacity(1), 10996626857.142859);
  // D = 9.3 sqrt(600) = 227.80 ft, R = 1 - (77.80/227.80)^3 = 0.96016.
  ExpectRel(w.AMZRFactor, 0.9601612496513376);
  ExpectRel(w.BarrierRFactor(1), 0.7786416014671175);

  // Development stage: no front abutment; (1 - 0.77864) x 150 x 11,635,955 reaches the zone,
  // H/W = 3.158 > 2.7 so the first arch rule; barrier SF 3.885 passes nothing.
  ExpectRel(m.shared.BarrierSF(1)(1), 3.885086422566432);
  ExpectRel(w.ArchShedLoad(1)(1), 175435788.29972035);
  ExpectRel(w.StageLoad(1)(3), 2810121643.810407);
  ExpectRel(m.results.StageSF(1), 2.150512497420356);

  // Retreat: X = 190 + 10 = 200 < E = 500 with a = 100 < c = 218.38: the narrow shape, front
  // half base 100; the slab cut takes 1,143,400 lb off the front abutment.
  ExpectRel(w.FrontHalfBase, 100);
  ExpectRel(w.SlabCutLoad(2)(1), 1143400.0950734306);
  ExpectRel(w.AbutmentLoad(2)(2), 779916927.4394168);
  ExpectRel(w.ActiveSideShare(2)(1), 389958463.7197084);
  // 70 ft remnant: capacity 100 x 403,493,143 / 80 + 100 x 57,536... x 70; SF 2.689, no transfer.
  ExpectRel(w.RemnantLoad(2)(1), 2225553994.124959);
  ExpectRel(w.RemnantSF(1), 2.68870332706718);
  ExpectRel(w.RemnantTransferZone(2)(3), 0);
  ExpectRel(m.shared.BarrierSF(2)(1), 3.830761930541705);
  ExpectRel(w.StageLoad(2)(3), 3512046859.9112134);
  ExpectRel(m.results.StageSF(2), 1.7207064584663574);
}

// Metric: 6 entries on 24/24/30/24/24 m centres, 30 m crosscuts at 75 deg, 6 m entries, 2.5 m
// seam, 250 m cover, 6.2 MPa, 25 kN/m3, zone 60 m, automatic arch factor; active gob 150 m at
// 21 deg; first side gob 300 m at 20 deg with a 40 m barrier and an 8 m slab cut; second side
// gob 200 m at 25 deg with no barrier and a row 'B' of 20 m pillars; rows 4 and 5 left.
VornaData TwoSideGobMetricCase() {
  VornaData v;
  v.EntryHeight = 2.5;
  v.DepthCover = 250;
  v.EntryWidth = 6;
  v.XcutSpacing = 30;
  v.XcutAngle = 75;
  v.NumberEntries = 6;
  const double centres[] = {24, 24, 30, 24, 24};
  for (int i = 1; i <= 5; ++i) v.EntryCenters(i) = centres[i - 1];
  v.CoalStrength = 6.2;
  v.UnitWeight = 25;
  v.BreadthAMZ = 60;
  v.LoadingCondition = 3;
  v.AutoArch = 1;
  v.ArchFactor = 1.0f;
  v.ActiveGob = {150, 21};
  v.SideGob1 = {300, 20, 40, 8};
  v.SideGob2 = {200, 25, 0, 0};
  v.PillarsLeft.PillarLeft(4) = 1;
  v.PillarsLeft.PillarLeft(5) = 1;
  v.PillarsLeft.LastRowLeft = 1;
  v.PillarsLeft.WidthB = 20;
  return v;
}

TEST(ModelReview, MetricRetreatWithTwoSideGobsAndLeftRowsByHand) {
  ReviewRun r;
  r.vorna(TwoSideGobMetricCase(), 1);
  const PillarModels& m = *r.models;
  const PillarModelWork& w = m.vorna;

  // 1 - 0.28 ln(250 / 126) = 0.80815 -> 0.81.
  EXPECT_EQ(w.ModelArchFactor, 0.81f);
  // Length across the crosscuts (30 - 6 / sin 75) sin 75 = 22.978 m > 18 m: w = 18 m, L = 23.789.
  ExpectRel(w.RowPillarLengthPerp(1), 22.97777478867204);
  ExpectRel(m.shared.PillarStrength(1), 21993.58002965732);
  ExpectRel(m.shared.PillarStrength(3), 25254.06448725179);
  ExpectRel(w.SystemCapacity, 104175591.22914782);
  // Rows 1 to 3 carry the retreat.
  ExpectRel(w.ActiveArea, 4680);
  ExpectRel(w.ActiveCapacity, 66505851.92059955);
  // 250 m = 820.20996 ft as a 32-bit value: D = 9.3 sqrt(820.20996) / 3.2808 = 81.182 m.
  ExpectRel(w.AbutmentExtent, 81.18212794096276);
  ExpectRel(w.AMZRFactor, 0.9822365438556968);
  // Row 'B' 20 x 24 m (row 1's pillar length): 23,312 kPa x 480 less (6 + 24)(6 + 20) x 250 x 25.
  ExpectRel(w.LeftPillarSpare(2), 12629520);

  // Development stage (active extent 0 restores the whole system): the second gob has no
  // barrier, so its side load is taken whole and its arch load passes on (SF 0 < 0.5).
  ExpectRel(m.shared.BarrierSF(1)(1), 3.77595873969377);
  ExpectRel(w.BarrierTransfer(1)(4), 8890640.08721368);
  ExpectRel(w.StageLoad(1)(4), 65948036.81587851);
  ExpectRel(m.results.StageSF(1), 1.5796617497499963);

  // Retreat: X = 78 + 8 = 86 < 150 with a = 43 < c = 95.97: narrow shape.
  ExpectRel(w.FrontHalfBase, 43);
  ExpectRel(w.AbutmentLoad(2)(2), 9607178.256359318);
  ExpectRel(w.ActiveSideShare(2)(2), 4803589.128179659);
  // Remnant of 32 m beside gob 3: SF 2.514; no remnant beside gob 4 (width 0): its whole share
  // goes to the zone, scaled by 4680 / 7560 with the gob loads.
  ExpectRel(w.RemnantSF(1), 2.5136881451511774);
  ExpectRel(w.RemnantSF(2), 0);
  ExpectRel(w.RemnantCapacity(2), 18102312);
  ExpectRel(w.RemnantTransferZone(2)(4), 4803589.128179659 * (4680.0 / 7560.0));
  ExpectRel(m.shared.BarrierSF(2)(1), 3.679262228922419);
  ExpectRel(w.StageLoad(2)(4), 52145433.566293284);
  ExpectRel(m.results.StageSF(2), 1.2753916761675717);
}

// An advanced crosscut spacing no wider than the entries is refused with the text of the form the
// analysis belongs to: the longwall form words it differently from the development form.
TEST(ModelReview, AdvancedSpacingRefusedWithEachFormsText) {
  VornaData v = test::TwoSideGobCase();
  v.AdvancedGeometry = 1;
  for (int i = 1; i <= 4; ++i) {
    v.AdvXcutSpacing(i) = 100;
    v.AdvXcutAngles(i) = 90;
  }
  v.AdvXcutSpacing(2) = 20;
  EXPECT_EQ(VornaInputProblem(v), "Advanced crosscut spacing should be greater than entry width");

  FenuData f = test::LongwallCase();
  f.AdvancedGeometry = 1;
  for (int i = 1; i <= 2; ++i) {
    f.AdvXcutSpacing(i) = 150;
    f.AdvXcutAngles(i) = 90;
  }
  f.AdvXcutSpacing(2) = 20;
  EXPECT_EQ(FenuInputProblem(f), "Advanced Crosscut Spacing should be greater than Entry Width");
}

}  // namespace
}  // namespace tesk
