// Stage drivers of both analyses, the pressure-arch factor, the multiple-seam pass and the
// state a run leaves for the reports.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ModelCases.h"
#include "analysis/ReportUnits.h"
#include "analysis/StageDrivers.h"
#include "analysis/TraditionalAnalysis.h"
#include "project/ProjectState.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessagePort.h"

namespace tesk {
namespace {

using test::LongwallCase;
using test::TwoSideGobCase;

void ExpectClose(double actual, double expected, double rel = 1e-12) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << "expected " << expected;
}

// ---- Pressure-arch factor --------------------------------------------------------------------

struct ArchCase {
  const char* name;
  int16_t autoArch;
  float entered;
  double depth;
  std::vector<double> centres;  // entry centre distances of the rows
  float expected;
};

TEST(ArchFactor, EnteredOrComputedFromDepthAndWidth) {
  const ArchCase cases[] = {
      {"entered factor whatever the geometry", 0, 0.75f, 1000, {100, 100}, 0.75f},
      {"1 - 0.28 ln 5 = 0.5494 -> 0.55", 1, 1, 1000, {100, 100}, 0.55f},
      {"W above H - 80: 1", 1, 1, 250, {100, 100}, 1.0f},
      {"negative formula value: 0.28", 1, 1, 20000, {50, 50}, 0.28f},
      {"no rows: 1", 1, 1, 1000, {}, 1.0f},
      {"depth of 25 or less: 1", 1, 1, 25, {10}, 1.0f},
      {"metric single-seam run, 100 m over 50 m: 1 (50 > 20)", 1, 1, 100, {25, 25}, 1.0f},
      // The same project's multiple-seam run in ft: 1 - 0.28 ln 2 = 0.806 -> 0.81.
      {"metric multiple-seam run in ft",
       1,
       1,
       100 * 3.280839895013123,
       {25 * 3.280839895013123, 25 * 3.280839895013123},
       0.81f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PillarModels models;
    models.shared.CoverDepth = c.depth;
    models.vorna.ModelEntries = static_cast<int16_t>(c.centres.size() + 1);
    models.fenu.ModelEntries = models.vorna.ModelEntries;
    for (size_t i = 0; i < c.centres.size(); ++i) {
      models.vorna.RowEntryCenters(int(i) + 1) = c.centres[i];
      models.fenu.RowEntryCenters(int(i) + 1) = c.centres[i];
    }
    VornaData v;
    v.AutoArch = c.autoArch;
    v.ArchFactor = c.entered;
    FenuData f;
    f.AutoArch = c.autoArch;
    f.ArchFactor = c.entered;
    EXPECT_EQ(VORNA_CalcArchFactor(models, v), c.expected);
    EXPECT_EQ(FENU_CalcArchFactor(models, f), c.expected);
  }
}

// ---- Longwall stages -------------------------------------------------------------------------

struct Runner {
  test::ScriptedMessagePort port;
  std::unique_ptr<PillarModels> models = std::make_unique<PillarModels>();
  AnalysisRun fenu(const FenuData& f, SeamPass pass = SeamPass::SingleSeam,
                   ProgressSink* progress = nullptr) {
    return RunFenuAnalysis(*models, f, test::EnglishTons(), pass, progress);
  }
  AnalysisRun vorna(const VornaData& v, SeamPass pass = SeamPass::SingleSeam,
                    ProgressSink* progress = nullptr) {
    return RunVornaAnalysis(*models, v, test::EnglishTons(), pass, progress);
  }
};

// Worked by hand from the formulas (and re-checked with an independent script).
TEST(LongwallStages, FiveStagesCheckedByHand) {
  Runner r;
  ASSERT_TRUE(r.fenu(LongwallCase()).ok());
  const PillarModels& m = *r.models;
  // Arch factor 1 - 0.28 ln(900 / 200) = 0.5789 -> 0.58.
  EXPECT_EQ(m.fenu.ModelArchFactor, 0.58f);
  // Pillars 80 x 130 ft: 129,600 x (0.64 + 0.54 x 80/7 - 0.18 x 6400/910) = 718,696 psf, x 10,400
  // ft2, x 200/150 per row, two rows.
  ExpectClose(m.fenu.SystemCapacity, 19931838171.42857);
  // Development: 0.58 x 162 x 900 x 200 x 200 = 3.38256e9 lb.
  ExpectClose(m.results.FenuStageSF(1), 5.892530729672312);
  ExpectClose(m.fenu.FenuDesignLoad(1), 16912799.513339996);
  // Panel gob 1040 ft at 22 deg (520 > c = 363.6 ft): 900^2 tan 22 x 162 / 2 = 26.508e6 lb/ft.
  // Headgate: no barrier, one gob: x 200 x (1 - (79 / 279)^3) = 5.1813e9, halved by the side
  // fraction; H/W = 4.5 > 2.7, so the arch sheds 0.21 x development load + 0.42 x side load,
  // which the barrier (SF 0) passes on in full.
  ExpectClose(m.results.FenuStageSF(2), 2.769112123899553);
  ExpectClose(m.fenu.FenuDesignLoad(2), 35989583.08585915);
  // Bleeder: the same with the full side load.
  ExpectClose(m.results.FenuStageSF(3), 2.036239431420879);
  ExpectClose(m.fenu.FenuDesignLoad(3), 48942766.415048294);
  // Isolated: two gobs, both side loads 200 x 26.508e6 in full.
  ExpectClose(m.results.FenuStageSF(5), 1.2127482614818175);
  ExpectClose(m.fenu.FenuDesignLoad(5), 82176321.35408922);
  // Tailgate: the second gob's side load at 0.7, the first in full.
  ExpectClose(m.results.FenuStageSF(4), 1.3426837896039279);
  ExpectClose(m.fenu.FenuDesignLoad(4), 74223872.83497393);
  ExpectClose(m.fenu.AbutmentLoad(1)(3), 5301632135.408922);
  ExpectClose(m.fenu.AbutmentLoad(1)(4), 0.7f * 5301632135.408922);

  // State after the run: the tailgate stage was computed last.
  EXPECT_EQ(m.LoadingStage, 4);
  EXPECT_EQ(m.SideLoadFraction, 0.7f);
  EXPECT_EQ(m.fenu.GobLayout, 4);
  EXPECT_EQ(m.AnalysisStage, 1);
  EXPECT_EQ(m.fenu.GobExtent(2), 0.0);
  EXPECT_EQ(m.fenu.ModelSlabCut(3), 0.0);
  EXPECT_EQ(m.fenu.ArchPassFlag, 0);
}

TEST(LongwallStages, MultipleSeamProjectStopsAfterHeadgate) {
  Runner r;
  FenuData f = LongwallCase();
  ASSERT_TRUE(r.fenu(f).ok());
  const PillarModels all = *r.models;
  f.MultipleSeam = 1;
  f.DepthCover = 1000;
  r.models->results.AvgStresses(2) = 500;
  test::RecordingProgress progress;
  ASSERT_TRUE(r.fenu(f, SeamPass::SingleSeam, &progress).ok());
  EXPECT_TRUE(progress.lines.empty());  // the longwall single-seam run shows no stress lines
  EXPECT_NE(r.models->results.FenuStageSF(2), all.results.FenuStageSF(2));
  for (int ls = 3; ls <= 5; ++ls)
    EXPECT_EQ(r.models->results.FenuStageSF(ls), all.results.FenuStageSF(ls));
  EXPECT_EQ(r.models->LoadingStage, 2);
}

TEST(LongwallStages, MultipleSeamRunComputesTheDevelopmentStageTwice) {
  Runner r;
  ASSERT_TRUE(r.fenu(LongwallCase()).ok());
  const PillarModels single = *r.models;
  FenuData f = LongwallCase();
  f.MultipleSeam = 1;
  r.models->results.AvgStresses(2) = 1000;
  test::RecordingProgress progress;
  ASSERT_TRUE(r.fenu(f, SeamPass::MultipleSeam, &progress).ok());
  const PillarModels& m = *r.models;
  // Development stage only, one stress line per pass; slots 2 to 5 keep the earlier run.
  EXPECT_EQ(progress.lines.size(), 2u);
  EXPECT_EQ(m.results.FenuStageSF(1), single.results.FenuStageSF(1));
  for (int ls = 2; ls <= 5; ++ls)
    EXPECT_EQ(m.results.FenuStageSF(ls), single.results.FenuStageSF(ls));
  // Tributary stress: 162 x 900 / (1 - e) / 144 with e = 1 - 2 x 10,400 / (200 x 150) ... in psi,
  // recorded by the first pass; the retreat and tailgate values are never written (zeroed).
  const double e = m.fenu.ExtractionRatio;
  EXPECT_NEAR(m.results.SFResults(4), 162.0 * 900 / (1 - e) / 144, 0.001);
  EXPECT_EQ(m.results.SFResults(3), float(1000 + double(m.results.SFResults(4))));
  EXPECT_EQ(m.results.SFResults.RetreatAbutmentStress, 0.0f);
  EXPECT_EQ(m.results.SFResults.TotalRetreatStress, 0.0f);
  EXPECT_EQ(m.results.SFResults.DevAbutmentStress, 0.0f);
  // The final pass's stress carries the arch factor: r = 0.58 S / (0.58 x 1000 + 0.58 S).
  const double s = m.results.SFResults(4);
  EXPECT_NEAR(m.results.FenuSingleSeamResults(1), s / (1000 + s) * m.results.FenuStageSF(1), 1e-5);
  EXPECT_EQ(m.LoadingStage, 1);
  EXPECT_EQ(m.SideLoadFraction, 1.0f);
  EXPECT_EQ(m.fenu.GobLayout, 1);
}

// ---- Development multiple-seam pass ----------------------------------------------------------

// Values from the independent script of the model's formulas. The first stress is the tributary
// stress: 162 x 800 / (1 - 0.4) / 144 = 1500 psi.
TEST(DevelopmentMultipleSeam, TwoPassesRecordTheSingleSeamStresses) {
  Runner r;
  for (int i = 1; i <= 5; ++i)
    r.models->results.SFResults(i) = 77.0f;  // stale values of another run
  r.models->results.AvgStresses(2) = 1234.5f;
  VornaData v = TwoSideGobCase();
  v.MultipleSeam = 1;
  test::RecordingProgress progress;
  ASSERT_TRUE(r.vorna(v, SeamPass::MultipleSeam, &progress).ok());
  const PillarModelResults& res = r.models->results;
  EXPECT_EQ(res.SFResults.SingleSeamDevStress, 1500.0f);
  EXPECT_EQ(res.SFResults.DevAbutmentStress, 420.6943359375f);
  EXPECT_EQ(res.SFResults.TotalDevStress, 3155.1943359375f);
  EXPECT_EQ(res.SFResults.RetreatAbutmentStress, 466.37042236328125f);
  EXPECT_EQ(res.SFResults.TotalRetreatStress, 3621.564697265625f);
  EXPECT_EQ(res.SFResults(2), res.SFResults.TotalRetreatStress);
  EXPECT_EQ(res.ModelResultArrays(1)(1), 2734.5f);
  EXPECT_EQ(res.ModelResultArrays(2)(4), 3241.10791015625f);
  ExpectClose(res.SingleSeamResults(1), 1.3260507028735693, 1e-9);
  ExpectClose(res.SingleSeamResults(2), 1.2671612135199908, 1e-9);
  // The second pass used the computed factor and its stage SFs are the single-seam ones.
  ExpectClose(res.StageSF(1), 2.417390335808377);
  ExpectClose(res.StageSF(2), 1.8440500736205736);
  EXPECT_EQ(r.models->vorna.VornaArchPassFlag, 0);
  // Four stress lines per stage and pass.
  ASSERT_EQ(progress.lines.size(), 16u);
  EXPECT_EQ(progress.lines[0], "SS Stress (i=1) = 1500");
  EXPECT_EQ(progress.lines[3], "SS Stress (i=4) = 1954.108");
  // History: the stage and the stress of case k, 0 until case k is reached.
  const auto history = test::HistoryLines();
  ASSERT_GE(history.size(), 4u);
  EXPECT_EQ(history[0], "1 0");
  EXPECT_EQ(history[3], "1 1954.108");
}

TEST(DevelopmentStages, RetreatStageRunsAlsoWithoutPillarRecovery) {
  Runner with, without;
  VornaData v = TwoSideGobCase();
  ASSERT_TRUE(with.vorna(v).ok());
  v.PillarRecovery = 0;
  ASSERT_TRUE(without.vorna(v).ok());
  EXPECT_EQ(without.models->results.StageSF(2), with.models->results.StageSF(2));
  EXPECT_EQ(without.models->AnalysisStage, 2);
}

TEST(DevelopmentMultipleSeam, SingleSeamRunWritesNoStresses) {
  Runner r;
  test::RecordingProgress progress;
  ASSERT_TRUE(r.vorna(TwoSideGobCase(), SeamPass::SingleSeam, &progress).ok());
  EXPECT_TRUE(progress.lines.empty());
  EXPECT_EQ(r.models->results.SFResults(4), 0.0f);
}

// ---- Runs one after another ------------------------------------------------------------------

TEST(AnalysisRuns, NoValueOfOneAnalysisLeaksIntoTheOther) {
  // Longwall after a development run = longwall on fresh models, for everything it reports.
  Runner fresh;
  ASSERT_TRUE(fresh.fenu(LongwallCase()).ok());
  Runner after;
  VornaData v = TwoSideGobCase();
  v.MultipleSeam = 1;
  after.models->results.AvgStresses(2) = 900;
  ASSERT_TRUE(after.vorna(v, SeamPass::MultipleSeam).ok());
  ASSERT_TRUE(after.fenu(LongwallCase()).ok());
  const PillarModels& a = *after.models;
  const PillarModels& b = *fresh.models;
  for (int ls = 1; ls <= 5; ++ls) {
    EXPECT_EQ(a.results.FenuStageSF(ls), b.results.FenuStageSF(ls));
    EXPECT_EQ(a.fenu.FenuDesignLoad(ls), b.fenu.FenuDesignLoad(ls));
  }
  for (int i = 1; i <= a.fenu.ModelRows; ++i) {
    EXPECT_EQ(a.shared.PillarStrength(i), b.shared.PillarStrength(i));
    EXPECT_EQ(a.shared.PillarCapacity(i), b.shared.PillarCapacity(i));
  }
  EXPECT_EQ(a.shared.BarrierSF, b.shared.BarrierSF);
  EXPECT_EQ(a.shared.CoverDepth, b.shared.CoverDepth);
  EXPECT_EQ(a.fenu.StageLoad, b.fenu.StageLoad);

  // And the development results after a longwall run equal a fresh development run.
  Runner devFresh;
  ASSERT_TRUE(devFresh.vorna(TwoSideGobCase()).ok());
  ASSERT_TRUE(after.vorna(TwoSideGobCase()).ok());
  EXPECT_EQ(after.models->results.StageSF, devFresh.models->results.StageSF);
  EXPECT_EQ(after.models->vorna.StageLoad, devFresh.models->vorna.StageLoad);
  EXPECT_EQ(after.models->shared.BarrierSF, devFresh.models->shared.BarrierSF);
}

TEST(AnalysisRuns, LongwallTwiceGivesIdenticalResults) {
  Runner r;
  ASSERT_TRUE(r.fenu(LongwallCase()).ok());
  const PillarModels first = *r.models;
  ASSERT_TRUE(r.fenu(LongwallCase()).ok());
  EXPECT_EQ(r.models->results.FenuStageSF, first.results.FenuStageSF);
  EXPECT_EQ(r.models->fenu.FenuDesignLoad, first.fenu.FenuDesignLoad);
  EXPECT_EQ(r.models->fenu.StageLoad, first.fenu.StageLoad);
}

TEST(AnalysisRuns, FailedLongwallStageKeepsThePreviousResults) {
  Runner r;
  ASSERT_TRUE(r.fenu(LongwallCase()).ok());
  const PillarModels before = *r.models;
  FenuData f = LongwallCase();
  f.AutoArch = 0;
  f.ArchFactor = 0;  // every stage load is 0
  const AnalysisRun run = r.fenu(f);
  EXPECT_EQ(run.status, AnalysisRunStatus::Failed);
  EXPECT_NE(run.errorDescription.find("pressure-arch factor 0"), std::string::npos);
  EXPECT_EQ(r.models->results.FenuStageSF, before.results.FenuStageSF);
  EXPECT_EQ(r.models->fenu.FenuDesignLoad, before.fenu.FenuDesignLoad);
  EXPECT_EQ(r.models->LoadingStage, before.LoadingStage);
}

TEST(AnalysisRuns, ProcessWideRunReadsTheWorkingRecordsAndSettings) {
  test::ScriptedMessagePort port;
  Models().reset();
  Project().reset();
  Units().reset();
  settings().OutputStrGradUnits = 0;
  settings().RoundTESKSF = 1;
  Project().VornaInput = TwoSideGobCase();
  Project().FenuInput = LongwallCase();
  ASSERT_TRUE(RunVornaAnalysis(SeamPass::SingleSeam, nullptr).ok());
  ASSERT_TRUE(RunFenuAnalysis(SeamPass::SingleSeam, nullptr).ok());
  ExpectClose(Models().results.StageSF(2), 1.8440500736205736);
  ExpectClose(Models().results.FenuStageSF(4), 1.3426837896039279);
  EXPECT_EQ(Models().vorna.LoadUnitsOption, 0);
  EXPECT_EQ(RoundSF(1.8440500736205736), 1.84f);  // truncated
  VORNA_SetLoadUnits(Models(), Units().UnitSystem, settings().OutputStrUnits);
  EXPECT_EQ(Models().vorna.LoadUnitLabel, " (lbs)");
  EXPECT_EQ(Models().vorna.StressUnitLabel, " (psi)");
  settings().OutputStrGradUnits = 1;
  settings().RoundTESKSF = 0;
  Models().reset();
  Project().reset();
}

}  // namespace
}  // namespace tesk
