// The development/retreat load model: a hand-checked two-side-gob case, the worked examples and
// edge cases of the model, and the inputs that would divide by zero.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ModelCases.h"
#include "analysis/PillarLoadModel.h"
#include "analysis/StageDrivers.h"
#include "analysis/TraditionalAnalysis.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

using test::TwoSideGobCase;

// Relative tolerance for values recomputed from the formulas in another order.
void ExpectClose(double actual, double expected, double rel = 1e-12) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel + 1e-9) << "expected " << expected;
}

struct Fixture {
  test::ScriptedMessagePort port;
  std::unique_ptr<PillarModels> models = std::make_unique<PillarModels>();
  AnalysisRun run(const VornaData& v, ModelSettings s = test::EnglishTons()) {
    return RunVornaAnalysis(*models, v, s, SeamPass::SingleSeam, nullptr);
  }
};

// Every number below was worked out by hand from the model's formulas (and re-checked with an
// independent script); the comments show where each comes from.
TEST(PillarLoadModel, TwoSideGobsBarriersAndRemnantsCheckedByHand) {
  Fixture f;
  ASSERT_TRUE(f.run(TwoSideGobCase()).ok());
  const PillarModels& m = *f.models;
  const PillarModelWork& w = m.vorna;

  // Arch factor: 1 - 0.28 ln(800 / 320) = 0.74344 -> 0.74.
  EXPECT_EQ(w.ModelArchFactor, 0.74f);
  // Pillars 60 x 80 ft (80 - 20, 100 - 20), w = 60 < 80:
  // 900 x 144 x (0.64 + 0.54 x 60/7 - 0.18 x 3600/(7 x 80)) = 532,841.14 psf.
  ExpectClose(m.shared.PillarStrength(1), 532841.1428571428);
  // Two pillars per row in the 200 ft zone (200/100), four rows: 4 x 2 x 532,841.14 x 4800.
  ExpectClose(w.SystemCapacity, 20461099885.714287);
  // Rows 1 to 3 (row 4 left in place): three quarters of it.
  ExpectClose(w.ActiveCapacity, 15345824914.285715);
  // gamma H x zone: 162 x 800 x (200 x 320).
  ExpectClose(w.DevelopmentLoad, 8294400000.0);
  // D = 9.3 sqrt(800) = 263.04 ft; R = 1 - ((263.04 - 200) / 263.04)^3 = 0.98623.
  ExpectClose(w.AbutmentExtent, 263.0437226013957);
  ExpectClose(w.AMZRFactor, 0.9862329236122873);
  // Row 'A' pillars 40 x 80 ft: 129,600 x (0.64 + 0.54 x 40/7 - 0.18 x 1600/560) x 3200
  // = 1.3318e9 lb less the tributary (20 + 80)(20 + 40) x 800 x 162 = 7.776e8, x 200/100.
  ExpectClose(w.LeftPillarSpare(1), 1108487314.2857146);
  EXPECT_EQ(w.LeftPillarSpare(2), 0.0);
  // Barriers: 129,600 x (0.64 + 0.54 Wb/7) x Wb x 200, plus the row 'A' spare beside barrier 1.
  ExpectClose(w.BarrierCapacity(1), 22762795885.714287);
  ExpectClose(w.BarrierCapacity(2), 8193682285.714287);
  // Side gob 1 (800 ft, 21 deg) is supercritical: 800^2 tan 21 x 162 / 2; side gob 2 (500 ft,
  // 25 deg, 250 < 800 tan 25): (800 x 500/2 - 500^2 / (8 tan 25)) x 162.
  ExpectClose(w.SideAbutmentLoad(3), 19899511.57623593);
  ExpectClose(w.SideAbutmentLoad(4), 21543433.714920342);

  // Development stage: no front abutment; the barriers carry R-factor shares of the side loads,
  // (1 - 0.80305) and (1 - 0.60474) of B x side load reach the zone; H/W = 2.5 takes the second
  // arch rule. Barrier 1: SF 3.11, passes nothing; barrier 2: SF 1.3819 passes
  // (abutment + arch load) x (1.5 - 1.3819) = 485,960,254 lb.
  ExpectClose(m.shared.BarrierSF(1)(1), 3.1107327591534215);
  ExpectClose(m.shared.BarrierSF(1)(2), 1.3819017202735853);
  ExpectClose(w.BarrierTransfer(1)(3), 0.0);
  ExpectClose(w.BarrierTransfer(1)(4), 485960253.87247735);
  ExpectClose(w.ArchShedLoad(1)(1), 1270254498.500178);
  ExpectClose(w.ArchShedLoad(1)(2), 1509246225.439282);
  // 0.74 x 8.2944e9 + 0.74 x (7.8385e8 + 1.70305e9) + 4.8596e8.
  ExpectClose(w.StageLoad(1)(4), 8464127444.636317);
  // 20,461,099,885.7 / 8,464,127,444.6.
  ExpectClose(m.results.StageSF(1), 2.417390335808377);

  // Retreat stage: the 600 ft active gob; front width 240 + 20 (slab cut) = 260 ft < 600, so the
  // narrow-panel shape with half base 130 ft (< c = 800 tan 21 = 307 ft).
  EXPECT_EQ(w.FrontHalfBase, 130.0);
  ExpectClose(w.SlabCutLoad(2)(1), 6321420.280684951);
  ExpectClose(w.AbutmentLoad(2)(2), 1848957709.6980748);
  // Remnant beside gob 1 (100 - 20 = 80 ft) stands (SF 2.19 > 1.5); the 60 ft remnant beside
  // gob 2 has SF 1.1246 and passes (1.5 - 1.1246) x 0.67 of the active gob's share to the zone
  // and of its own abutment share to the barrier.
  ExpectClose(w.RemnantSF(1), 2.185880059370035);
  ExpectClose(w.RemnantSF(2), 1.1245539686524992);
  ExpectClose(w.RemnantTransferZone(2)(4), 174413688.35167107);
  ExpectClose(w.RemnantToBarrier(2)(2), 345390698.05718035);
  ExpectClose(m.shared.BarrierSF(2)(2), 1.2460929176856894);
  // Side loads and transfers scaled by the active share 48,000 / 64,000.
  ExpectClose(w.AbutmentLoad(2)(3), 587890459.5449761);
  ExpectClose(w.BarrierTransfer(2)(4), 840884639.9423307);
  ExpectClose(w.StageLoad(2)(4), 8321804886.868396);
  // 15,345,824,914.3 / 8,321,804,886.9.
  ExpectClose(m.results.StageSF(2), 1.8440500736205736);

  // The stages read back the record's gob and slab values after the run.
  EXPECT_EQ(w.GobExtent(2), 600.0);
  EXPECT_EQ(m.AnalysisStage, 2);
}

TEST(PillarLoadModel, SquarePillarWorkedExample) {
  // 60 ft centres, 20 ft entries, 90 degree crosscuts, 7 ft, 900 psi: w = L = 40 ft (equal
  // sides take the swapped branch), 900 x 144 x (0.64 + 0.54 x 40/7 - 0.18 x 1600/280).
  Fixture f;
  VornaData v = TwoSideGobCase();
  v.LoadingCondition = 0;
  v.XcutSpacing = 60;
  v.PillarsLeft = {};
  for (int i = 1; i <= 4; ++i) v.EntryCenters(i) = 60;
  ASSERT_TRUE(f.run(v).ok());
  const PillarModelWork& w = f.models->vorna;
  EXPECT_NEAR(f.models->shared.PillarStrength(1), 349549.71, 0.005);
  EXPECT_NEAR(f.models->shared.PillarStrength(1) / 144, 2427.43, 0.005);
  EXPECT_EQ(w.StrengthWidth(1), w.RowPillarLengthPerp(1));
  EXPECT_EQ(w.StrengthLength(1), w.RowPillarWidthAlong(1));
  // Development load only: SF = capacity / (Fpa x gamma H x zone).
  ExpectClose(f.models->results.StageSF(1),
              w.SystemCapacity / (double(w.ModelArchFactor) * 162 * 800 * 200 * 240));
}

// Edge cases of the load model, each on a variation of the two-side-gob case.
struct EdgeCase {
  const char* name;
  std::function<void(VornaData&)> edit;
  std::function<void(const PillarModels&, const VornaData&)> expect;
};

double sideLoad(double H, double angleDeg, double e, double gamma) {
  const double t = std::tan(angleDeg * 0.017453292519943278);
  return e / 2 > H * t ? H * H * t * gamma / 2 : (H * e / 2 - e * e / (8 * t)) * gamma;
}

TEST(PillarLoadModel, EdgeCases) {
  const EdgeCase cases[] = {
      {"pillar no longer than wide: its length is w, its width along the crosscut L",
       [](VornaData& v) {
         v.XcutAngle = 60;
         v.XcutSpacing = 70;
       },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         // (70 - 20 / sin 60) sin 60 = 40.62 < 60: swapped branch.
         EXPECT_NEAR(w.RowPillarLengthPerp(1), 70 * std::sin(1.0471975511965976) - 20, 1e-9);
         EXPECT_EQ(w.StrengthWidth(1), w.RowPillarLengthPerp(1));
         EXPECT_EQ(w.StrengthLength(1), w.RowPillarWidthAlong(1));
         EXPECT_NEAR(w.RowPillarWidthAlong(1), 60 / std::sin(1.0471975511965976), 1e-9);
       }},
      {"barrier narrower than the seam: no strength, SF 0, passes all its abutment and arch load",
       [](VornaData& v) { v.SideGob2.BarrierWidth = 5; },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         EXPECT_EQ(w.BarrierStrength(2), 0.0);
         EXPECT_EQ(w.BarrierCapacity(2), 0.0);  // no pillars left beside it
         EXPECT_EQ(m.shared.BarrierSF(2)(2), 0.0);
         ExpectClose(w.BarrierTransfer(2)(4) / (w.ActiveArea / w.AMZArea),
                     w.BarrierAbutLoad(2)(2) + w.ArchShedLoad(2)(2));
       }},
      {"one side gob, no barrier: the side load is reduced by the R-factor of the system width",
       [](VornaData& v) {
         v.LoadingCondition = 2;
         v.DepthCover = 1500;  // D = 360 ft, wider than the 320 ft system
         v.SideGob1.BarrierWidth = 0;
         v.SideGob1.SlabCut = 0;
       },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         const double D = w.AbutmentExtent;
         const float rs = static_cast<float>(1 - std::pow((D - 320) / D, 3.0));
         EXPECT_LT(rs, 1.0f);
         ExpectClose(w.AbutmentLoad(1)(3), 200 * sideLoad(1500, 21, 800, 162) * rs);
         EXPECT_EQ(w.BarrierRFactor(1), 0.0);
         EXPECT_EQ(m.shared.BarrierSF(1)(1), 0.0);
         EXPECT_EQ(w.LoadingCase, 3);
       }},
      {"two side gobs without barriers: both side loads in full",
       [](VornaData& v) {
         v.SideGob1.BarrierWidth = v.SideGob1.SlabCut = 0;
         v.SideGob2.BarrierWidth = 0;
       },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         ExpectClose(w.AbutmentLoad(1)(3), 200 * sideLoad(800, 21, 800, 162));
         ExpectClose(w.AbutmentLoad(1)(4), 200 * sideLoad(800, 25, 500, 162));
         // Barrier SF 0 passes its arch load in full.
         ExpectClose(w.BarrierTransfer(1)(3), w.ArchShedLoad(1)(1) + w.BarrierAbutLoad(1)(1));
       }},
      {"development stage: front abutment and every remnant quantity of the half base are 0",
       [](VornaData&) {},
       [](const PillarModels& m, const VornaData&) {
         // The driver ran development then retreat; rerun the development stage on its own.
         PillarModels dev = m;
         dev.AnalysisStage = 1;
         dev.vorna.GobExtent(2) = 0;
         dev.vorna.ModelSlabCut(3) = dev.vorna.ModelSlabCut(4) = 0;
         ClearStageTables(dev.vorna, dev.shared);
         VORNA_Calc(dev, TwoSideGobCase(), 0, nullptr);
         const auto& w = dev.vorna;
         EXPECT_EQ(w.FrontHalfBase, 0.0);
         EXPECT_EQ(w.AbutmentLoad(1)(2), 0.0);
         EXPECT_EQ(w.SideAbutmentLoad(2), 0.0);
         EXPECT_EQ(w.RemnantLoad(1)(1), 0.0);
         EXPECT_EQ(w.RemnantCapacity(1), 0.0);
         EXPECT_EQ(w.RemnantTransferZone(1)(3), 0.0);
         EXPECT_EQ(w.RemnantToBarrier(1)(1), 0.0);
       }},
      {"slab cut of the whole barrier: remnant SF 0, passes 1.5 x 0.67 of the shares",
       [](VornaData& v) { v.SideGob1.SlabCut = 100; },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         EXPECT_EQ(w.RemnantBarrierWidth(1), 0.0);
         EXPECT_EQ(w.RemnantSF(1), 0.0);
         const double t = (10 + 100) * w.SideAbutmentLoad(2) * w.AMZRFactor - w.SlabCutLoad(2)(1);
         ExpectClose(w.RemnantToBarrier(2)(1), 1.5 * 0.67 * t);
         ExpectClose(w.RemnantTransferZone(2)(3) / (w.ActiveArea / w.AMZArea),
                     w.ActiveSideShare(2)(1));
       }},
      {"H / W of exactly 2.7 takes the second arch rule",
       [](VornaData& v) {
         v.DepthCover = 864;  // 864 / 320 = 2.7
         v.AutoArch = 0;
         v.ArchFactor = 0.5f;
       },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         const double second = 0.25 * w.AbutmentLoad(1)(2) +
                               (0.37 * 864 / 320) * 0.139 * w.DevelopmentLoad +
                               (w.RemnantTransferZone(1)(3) + w.AbutmentLoad(1)(3)) * 0.5;
         ExpectClose(w.ArchShedLoad(1)(1), second);
       }},
      {"H / W above 2.7 takes the first rule",
       [](VornaData& v) {
         v.DepthCover = 865;
         v.AutoArch = 0;
         v.ArchFactor = 0.5f;
       },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         const double first = 0.25 * (w.DevelopmentLoad + w.AbutmentLoad(1)(2)) +
                              (w.RemnantTransferZone(1)(3) + w.AbutmentLoad(1)(3)) * 0.5;
         ExpectClose(w.ArchShedLoad(1)(1), first);
       }},
      {"both half widths supercritical: the flat-topped front abutment",
       [](VornaData& v) {
         v.DepthCover = 300;
         v.ActiveGob = {1200, 21};
         v.SideGob1.SlabCut = 0;
         v.LoadingCondition = 1;
         v.PillarsLeft = {};
       },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         const double c = 300 * std::tan(21 * 0.017453292519943278);  // 115 ft < 160 and 600
         EXPECT_NEAR(w.FrontHalfBase, c, 1e-12);
         const double v1 = ((320 - 2 * c) * 300 * c) / 2 * 162, v2 = (c * 300 * c) / 3 * 162;
         ExpectClose(w.AbutmentLoad(2)(2), (2 * v2 + v1) * w.AMZRFactor);
       }},
      {"a panel wider than the gob: the trapezoid shape",
       [](VornaData& v) {
         v.ActiveGob = {200, 21};
         v.SideGob1.SlabCut = 0;
         v.LoadingCondition = 1;
         v.PillarsLeft = {};
       },
       [](const PillarModels& m, const VornaData&) {
         const auto& w = m.vorna;
         EXPECT_EQ(w.FrontHalfBase, 100.0);  // b = E / 2, X = 320 >= 200
         const double tb = std::tan(21 * 0.017453292519943278);
         const double b = 100, h2 = b / tb, h1 = 800 - h2, mid = 120;
         const double load = (2 * ((b * h1 * b) / 2 * 162 + (b * h2 * b) / 3 * 162) +
                              (mid * h1 * b * 162 + (mid * h2 * b) / 2 * 162)) *
                             w.AMZRFactor;
         ExpectClose(w.AbutmentLoad(2)(2), load);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    VornaData v = TwoSideGobCase();
    c.edit(v);
    const AnalysisRun run = f.run(v);
    ASSERT_TRUE(run.ok()) << run.errorDescription;
    c.expect(*f.models, v);
  }
}

TEST(PillarLoadModel, RemnantPassesLoadBelowOneAndAHalf) {
  const struct {
    double sf;
    bool toZone;
    double expected;
  } cases[] = {
      {1.5, true, 0.0},  // exactly 1.5 passes nothing (0 x 0.67)
      {1.5, false, 0.0},
      {0.0, true, 1.5 * 0.67 * 1000},
      {0.0, false, 1.5 * 0.67 * 1000},
      {1.0, true, 0.5 * 0.67 * 1000},
      {1.6, true, 0.0},
      {1.6, false, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RemnantPassedShare(c.sf, 1000, c.toZone), c.expected) << c.sf;
  }
}

TEST(PillarLoadModel, AbutmentExtentInFeetAndMetres) {
  EXPECT_NEAR(AbutmentExtentOf(500, 0), 207.954, 0.0005);
  // 300 m is 984.251953125 ft as a 32-bit float.
  EXPECT_EQ(AbutmentExtentOf(300, 1), 9.3 * std::sqrt(984.251953125) / 3.280839895013123);
  EXPECT_NEAR(AbutmentExtentOf(300, 1), 88.9306, 0.00005);
}

// Inputs the checks let through but the formulas cannot take: the run stops with an error that
// names the input, no result is NaN or infinite, and the previous results stay as they were.
struct FaultCase {
  const char* name;
  std::function<void(VornaData&)> edit;
  const char* descriptionPart;
};

TEST(PillarLoadModel, ArithmeticFaultsStopTheRunAndKeepThePreviousResults) {
  const FaultCase cases[] = {
      {"arch factor 0",
       [](VornaData& v) {
         v.AutoArch = 0;
         v.ArchFactor = 0;
         v.LoadingCondition = 0;
       },
       "pressure-arch factor"},
      {"all rows left",
       [](VornaData& v) {
         v.LoadingCondition = 1;
         for (int i = 1; i <= 4; ++i) v.PillarsLeft.PillarLeft(i) = 1;
       },
       "every row"},
      {"depth not a number", [](VornaData& v) { v.DepthCover = std::nan(""); }, ""},
      {"overflow",
       [](VornaData& v) {
         v.DepthCover = 1e200;
         v.AutoArch = 0;
       },
       "Overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ASSERT_TRUE(f.run(TwoSideGobCase()).ok());
    const PillarModels before = *f.models;
    VornaData v = TwoSideGobCase();
    c.edit(v);
    const AnalysisRun run = f.run(v);
    EXPECT_EQ(run.status, AnalysisRunStatus::Failed);
    EXPECT_NE(run.errorDescription.find(c.descriptionPart), std::string::npos)
        << run.errorDescription;
    EXPECT_TRUE(run.errorNumber == 5 || run.errorNumber == 6);
    EXPECT_EQ(f.models->results.StageSF(1), before.results.StageSF(1));
    EXPECT_EQ(f.models->results.StageSF(2), before.results.StageSF(2));
    EXPECT_EQ(f.models->vorna.StageLoad(2)(4), before.vorna.StageLoad(2)(4));
    EXPECT_EQ(f.models->shared.CoverDepth, before.shared.CoverDepth);
  }
}

// An abutment angle of 0 gives a side gob or panel no abutment load, with or without extent;
// the active gob's geometry divides by the tangent of its angle, so its 0 is refused by the
// model's check, naming the angle, before anything is computed.
TEST(PillarLoadModel, AbutmentAnglesOfZero) {
  for (double extent : {500.0, 0.0}) {
    SCOPED_TRACE(extent);
    Fixture f;
    VornaData v = TwoSideGobCase();
    v.SideGob2.AbutmentAngle = 0;
    v.SideGob2.Extent = extent;
    ASSERT_TRUE(f.run(v).ok());
    EXPECT_EQ(f.models->vorna.SideAbutmentLoad(4), 0.0);
    EXPECT_EQ(f.models->vorna.AbutmentLoad(2)(4), 0.0);
    EXPECT_GT(f.models->results.StageSF(2), 0.0);
  }
  Fixture f;
  ASSERT_TRUE(f.run(TwoSideGobCase()).ok());
  const double sf = f.models->results.StageSF(2);
  VornaData v = TwoSideGobCase();
  v.ActiveGob.AbutmentAngle = 0;
  EXPECT_EQ(f.run(v).status, AnalysisRunStatus::Refused);
  EXPECT_EQ(f.port.last().prompt, "Invalid abutment angle of active gob");
  EXPECT_EQ(f.models->results.StageSF(2), sf);
}

TEST(PillarLoadModel, RefusedInputComputesNothing) {
  Fixture f;
  ASSERT_TRUE(f.run(TwoSideGobCase()).ok());
  const double sf = f.models->results.StageSF(2);
  VornaData v = TwoSideGobCase();
  v.NumberEntries = 1;
  EXPECT_EQ(f.run(v).status, AnalysisRunStatus::Refused);
  EXPECT_EQ(f.port.last().prompt, "Invalid number of entries (2-10)");
  EXPECT_EQ(f.models->results.StageSF(2), sf);
}

TEST(PillarLoadModel, SameResultsRunOnceOrManyTimes) {
  Fixture once;
  ASSERT_TRUE(once.run(TwoSideGobCase()).ok());
  Fixture many;
  VornaData other = TwoSideGobCase();
  other.LoadingCondition = 2;
  other.DepthCover = 450;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(many.run(TwoSideGobCase()).ok());
    ASSERT_TRUE(many.run(other).ok());
  }
  ASSERT_TRUE(many.run(TwoSideGobCase()).ok());
  EXPECT_EQ(many.models->results.StageSF(1), once.models->results.StageSF(1));
  EXPECT_EQ(many.models->results.StageSF(2), once.models->results.StageSF(2));
  for (int st = 1; st <= 2; ++st) {
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(many.models->vorna.StageLoad(st)(k), once.models->vorna.StageLoad(st)(k));
    for (int s = 1; s <= 2; ++s)
      EXPECT_EQ(many.models->shared.BarrierSF(st)(s), once.models->shared.BarrierSF(st)(s));
  }
}

}  // namespace
}  // namespace tesk
