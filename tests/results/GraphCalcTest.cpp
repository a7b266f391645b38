// The graph generator of both analyses: sweep values, the curves of each kind and analysis, points
// left out, the stress profiles of the last multiple-seam run, and that a sweep leaves records,
// report pages and solver work files as a plain run with the entered inputs does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include "analysis/ModelCases.h"
#include "analysis/MultiSeamUnits.h"
#include "support/FormRunRecords.h"
#include "laminated/LaminatedState.h"
#include "multiseam/RunCases.h"
#include "multiseam/YorbCalc.h"
#include "results/GraphData.h"
#include "results/GraphSolves.h"
#include "services/DataFolders.h"
#include "services/GraphDefaults.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/LongwallHiddenFields.h"
#include "support/PageNumbers.h"
#include "support/ProjectRuns.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that line ends compare byte for byte. A file that cannot be opened gives an
// empty string, so a missing file and an empty one look alike to the callers.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Points count from 1 and stop at GraphNumPoints, not at the capacity of GraphData, which can be
// larger. Series 0 holds the x values and the curves start at series 1.
std::vector<float> Series(int series) {
  std::vector<float> v;
  for (int i = 1; i <= Graph().GraphNumPoints; ++i) v.push_back(Graph().GraphData(series, i));
  return v;
}

bool Calc(bool development, int16_t kind, GraphHost& host) {
  return development ? VORNA_GraphCalc(kind, host) : FENU_GraphCalc(kind, host);
}

class GraphCalcTest : public testing::Test {
 protected:
  // The shared folder is redirected after Reset() and put back before the closing Reset(). Reset()
  // itself leaves the folder alone, so tests can call it between cases and still write into dir.
  void SetUp() override {
    Reset();
    savedShared_ = Folders().SharedTempPath;
    Folders().SharedTempPath = dir.path().string() + "/";
  }
  void TearDown() override {
    Folders().SharedTempPath = savedShared_;
    Reset();
  }
  // Puts the program's global records back to their starting state, because they outlive a test
  // and each case of a table must start without the results of the one before. ResetSettings() has
  // to come before iOptDir is set, or the folder choice would be lost. The message port and the
  // files in dir are not touched.
  static void Reset() {
    Project().reset();
    Plan().reset();
    Laminated().reset();
    Models() = PillarModels{};
    Yorb().reset();
    Units().reset();
    ResetSettings();
    settings().iOptDir = 3;  // work files in the test's own folder, where WorkFiles reads them
    Graph().reset();
    Graphs().reset();
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;

 private:
  std::string savedShared_;
};

// ---------------------------------------------------------------------------------------------
// Sweep values

struct RangeCase {
  const char* name;
  // The entered depth, of which the range limits below are percentages: 50 and 150 of 700 run from
  // 350 to 1050.
  double value;
  float rangeMin, rangeMax;
  std::vector<float> xs;  // empty: only count and ends are checked
  int count;
  // Points that GraphData has room for, which is one more than the solved count in these cases: 7
  // for 6 points and 2 for 1.
  int capacity;
};

// The range is split into five equal steps: 700 at 50 to 150 percent gives 350 to 1050 in steps of
// 140. With limits swapped the step is -140 and the same values come in reverse. An entered value
// of 0 makes both ends 0, and the sweep shrinks to one point.
TEST_F(GraphCalcTest, SweepValuesAreComputedFromTheRange) {
  const RangeCase cases[] = {
      {"default range", 700, 50, 150, {350, 490, 630, 770, 910, 1050}, 6, 7},
      {"value 0", 0, 50, 150, {0}, 1, 2},
      {"min above max runs down", 700, 150, 50, {1050, 910, 770, 630, 490, 350}, 6, 7},
      // Adding the step six times in 32 bits lands beyond 1165.5 and would lose the last point.
      {"summed x would miss its end", 777, 50, 150, {}, 6, 7},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    settings().PlotRangeMin = c.rangeMin;
    settings().PlotRangeMax = c.rangeMax;
    Project().VornaInput.DepthCover = c.value;
    test::RecordingGraphHost host(true);
    host.solve = [] {
      Models().results.StageSF(1) = Project().VornaInput.DepthCover / 100;
      return true;
    };
    ASSERT_TRUE(VORNA_GraphCalc(0, host));
    EXPECT_EQ(Graph().GraphNumPoints, c.count);
    EXPECT_EQ(Graph().GraphData.Points(), c.capacity);
    EXPECT_EQ(Graph().GraphData.LastSeries(), 6);
    const std::vector<float> xs = Series(0);
    if (!c.xs.empty()) {
      ASSERT_EQ(xs.size(), c.xs.size());
      for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_FLOAT_EQ(xs[i], c.xs[i]);
        EXPECT_FLOAT_EQ(Graph().GraphData(1, int(i) + 1), c.xs[i] / 100);
      }
    } else {
      // For 777 the ends are 388.5 and 1165.5. The last point may be off by rounding, but together
      // with the count of 6 this check shows that it was not dropped.
      EXPECT_FLOAT_EQ(xs.front(), float(c.value * c.rangeMin / 100));
      EXPECT_NEAR(xs.back(), c.value * c.rangeMax / 100, 1e-3);
    }
    // An exact comparison: the sweep overwrites this field for its points and must put the entered
    // value back, not one recomputed from the range.
    EXPECT_EQ(Project().VornaInput.DepthCover, c.value);
    EXPECT_EQ(host.solves, c.count + 1) << "one solve per point and the final one";
    EXPECT_EQ(host.events, (std::vector<std::string>{"busy", "idle", "show 0", "main pointer"}));
    EXPECT_EQ(Graph().GraphKind, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Curves per kind, analysis and seam

struct CurveCase {
  const char* name;
  bool development;
  int16_t kind;
  std::function<void(ProjectState&)> setup;
  std::array<double, 4> expected;  // series 1..4 of the first point
};

// Gives the result fields distinct values, so that a number found in a curve tells which field it
// came from. FenuStageSF(4) is 3.4, for example. In BarrierSF the first index picks the curve and
// the second the barrier: 5.21 is the second curve of the first barrier, and 5.12 the first curve
// of the second.
void SetAllResults() {
  PillarModelResults& r = Models().results;
  r.StageSF(1) = 1.1;
  r.StageSF(2) = 1.2;
  r.SingleSeamResults(1) = 2.1;
  r.SingleSeamResults(2) = 2.2;
  for (int i = 1; i <= 5; ++i) r.FenuStageSF(i) = 3 + i / 10.0;
  r.FenuSingleSeamResults(1) = 4.1;
  r.AvgStresses(2) = 1500;
  StageSideTable& b = Models().shared.BarrierSF;
  b(1)(1) = 5.11;
  b(2)(1) = 5.21;
  b(1)(2) = 5.12;
  b(2)(2) = 5.22;
  Yorb().YorbResults.CritInterburdenDev = {100, 80};
  Yorb().YorbResults.CritInterburdenRet = {120, 90};
}

TEST_F(GraphCalcTest, CurvesFollowTheKindTheAnalysisAndTheSeam) {
  // These two inputs together bring the second development curve into play. Cases that leave them
  // out expect 0 in series 2, although SetAllResults() fills the result behind it.
  const auto devRetreat = [](ProjectState& p) {
    p.VornaInput.PillarRecovery = 1;
    p.VornaInput.LoadingCondition = 3;
  };
  // A side gob with an extent and loading selection 3 give the longwall its second curve, read
  // from stage 4. With selection 0 the same panels leave one curve.
  const auto lwPanels = [](ProjectState& p) {
    p.FenuInput.SideGob1.Extent = 1000;
    p.FenuInput.LoadingSelection = 3;
  };
  // Kept as a float and widened in the expected values, so that the test multiplies by the same
  // rounded 0.8 that is stored in the arch factor.
  const float arch = 0.8f;
  const CurveCase cases[] = {
      {"development single seam", true, 0, devRetreat, {1.1, 1.2, 0, 0}},
      {"development without retreat", true, 1, [](ProjectState&) {}, {1.1, 0, 0, 0}},
      {"development multiple seam",
       true,
       2,
       [&](ProjectState& p) {
         devRetreat(p);
         p.VornaInput.MultipleSeam = 1;
       },
       {2.1, 2.2, 0, 0}},
      {"longwall single seam", false, 0, lwPanels, {3.1, 3.4, 0, 0}},
      {"longwall development loading only",
       false,
       1,
       [&](ProjectState& p) {
         lwPanels(p);
         p.FenuInput.LoadingSelection = 0;
       },
       {3.1, 0, 0, 0}},
      {"longwall multiple seam",
       false,
       2,
       [&](ProjectState& p) {
         lwPanels(p);
         // The multiple-seam flag outweighs the loading here: lwPanels alone would give two
         // curves, but with the flag one curve remains, taken from FenuSingleSeamResults(1).
         p.FenuInput.MultipleSeam = 1;
       },
       {4.1, 0, 0, 0}},
      {"first barrier",
       true,
       3,
       [](ProjectState& p) { p.VornaInput.LoadingCondition = 2; },
       {5.11, 5.21, 0, 0}},
      {"second barrier, development load", true, 4, [](ProjectState&) {}, {5.12, 0, 0, 0}},
      {"development critical interburden", true, 5, devRetreat, {100, 80, 120, 90}},
      {"development critical interburden, no gob", true, 5, [](ProjectState&) {}, {100, 80, 0, 0}},
      {"development critical interburden, metric",
       true,
       5,
       [&](ProjectState& p) {
         devRetreat(p);
         // The results are stored in feet whatever the unit system, so the metric graph must
         // divide: a critical interburden of 100 ft is expected as 100 / FtPerM, about 30.5 m.
         Units().UnitSystem = 1;
       },
       {100 / FtPerM, 80 / FtPerM, 120 / FtPerM, 90 / FtPerM}},
      {"longwall critical interburden", false, 5, lwPanels, {100, 80, 0, 0}},
      {"development multiple-seam stress",
       true,
       10,
       [&](ProjectState& p) { p.VornaInput.ArchFactor = arch; },
       {1500 * double(arch), 0, 0, 0}},
      {"longwall multiple-seam stress, metric",
       false,
       11,
       [&](ProjectState& p) {
         p.FenuInput.ArchFactor = arch;
         Units().UnitSystem = 1;
       },
       {1500 * double(arch) / PsiPerMPa, 0, 0, 0}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    ProjectState& p = Project();
    // The quantities that the various kinds sweep are given nonzero values for both analyses. One
    // left at 0 would collapse its sweep to a single point and fail the count of 6 below.
    p.VornaInput.DepthCover = p.FenuInput.DepthCover = 500;
    p.VornaInput.EntryHeight = p.FenuInput.EntryHeight = 7;
    p.VornaInput.XcutSpacing = p.FenuInput.XcutSpacing = 100;
    p.VornaInput.SideGob1.BarrierWidth = p.VornaInput.SideGob2.BarrierWidth = 100;
    p.YorbInput.Interburden = p.FenuYorbInput.Interburden = 60;
    p.YorbInput.RemnantWidth = p.FenuYorbInput.RemnantWidth = 120;
    // The case's own setup runs last, since it may change the common values and the unit system,
    // which Reset() has just cleared.
    c.setup(p);
    test::RecordingGraphHost host(c.development);
    host.solve = [] {
      SetAllResults();
      return true;
    };
    ASSERT_TRUE(Calc(c.development, c.kind, host));
    ASSERT_EQ(Graph().GraphNumPoints, 6);
    for (int s = 1; s <= 4; ++s)
      EXPECT_FLOAT_EQ(Graph().GraphData(s, 1), float(c.expected[size_t(s) - 1])) << s;
    // The stored table reaches to series 6, but a kind has at most four curves, so the last two
    // must stay at 0.
    EXPECT_EQ(Graph().GraphData(5, 1), 0);
    EXPECT_EQ(Graph().GraphData(6, 1), 0);
  }
}

// Kinds 3 and 4 are the barrier sweeps and belong to the development analysis, while -1 and 12 lie
// outside the range of kinds. A refusal must come before anything is touched: no solve, no busy
// pointer, and the kind of the graph shown earlier stays at 2.
TEST_F(GraphCalcTest, LongwallOffersNoBarrierSweeps) {
  test::RecordingGraphHost host(false);
  host.solve = [] { return true; };
  Graph().GraphKind = 2;
  for (int16_t kind : {3, 4, -1, 12}) EXPECT_FALSE(FENU_GraphCalc(kind, host)) << kind;
  EXPECT_EQ(host.solves, 0);
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(Graph().GraphKind, 2);
}

TEST_F(GraphCalcTest, CurveCountsOfTheGraphWindows) {
  struct Case {
    const char* name;
    std::function<void(ProjectState&)> setup;
    // 1 stands for development and 0 for longwall, and the counts that follow are indexed by the
    // graph kind, 0 to 11.
    int analysis;
    std::array<int, 12> counts;
  } cases[] = {
      {"development, two side gobs",
       [](ProjectState& p) {
         p.VornaInput.LoadingCondition = 3;
         p.VornaInput.ActiveGob.Extent = 600;
       },
       1,
       {2, 2, 2, 2, 2, 4, 2, 2, 2, 2, 1, 1}},
      // Kind 5 under development loading draws the two curves it has.
      {"development load",
       [](ProjectState& p) { p.VornaInput.ActiveGob.Extent = 600; },
       1,
       {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1}},
      {"development without active gob",
       [](ProjectState& p) { p.VornaInput.LoadingCondition = 1; },
       1,
       {1, 1, 1, 1, 1, 4, 2, 2, 2, 2, 1, 1}},
      {"longwall, all stages",
       [](ProjectState& p) {
         p.FenuInput.LoadingSelection = 3;
         p.FenuInput.SideGob2.Extent = 1000;
       },
       0,
       {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1}},
      {"longwall multiple seam",
       [](ProjectState& p) {
         p.FenuInput.LoadingSelection = 3;
         p.FenuInput.SideGob2.Extent = 1000;
         p.FenuInput.MultipleSeam = 1;
       },
       0,
       {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1}},
      {"longwall without panels",
       [](ProjectState& p) { p.FenuInput.LoadingSelection = 3; },
       0,
       {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is worked out from the project's inputs alone, so clearing the project is enough
    // between these cases and no solve is needed.
    Project().reset();
    c.setup(Project());
    for (int k = 0; k < 12; ++k)
      EXPECT_EQ(GraphCurveCount(k, c.analysis), c.counts[size_t(k)]) << "kind " << k;
  }
}

// A point is dropped when its run is refused or its result is not a number. The remaining points
// close up: losing 630 leaves five points in a row, not six with a hole. Even a sweep that loses
// all its points counts as done and returns true.
TEST_F(GraphCalcTest, FailedAndNonNumericPointsAreLeftOut) {
  struct Case {
    const char* name;
    std::function<bool(double)> solve;  // by depth
    std::vector<float> xs;
  } cases[] = {
      {"refused run", [](double d) { return d != 630; }, {350, 490, 770, 910, 1050}},
      {"result not a number",
       [](double d) {
         if (d == 490) Models().results.StageSF(1) = std::numeric_limits<double>::quiet_NaN();
         return true;
       },
       {350, 630, 770, 910, 1050}},
      {"every run refused", [](double) { return false; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Project().VornaInput.DepthCover = 700;
    test::RecordingGraphHost host(true);
    host.solve = [&] {
      // The good result is written anew for every solve before the case may spoil it. Otherwise
      // the NaN set at depth 490 would stay in the record and remove the later points too.
      Models().results.StageSF(1) = 1.5;
      return c.solve(Project().VornaInput.DepthCover);
    };
    ASSERT_TRUE(VORNA_GraphCalc(0, host));
    EXPECT_EQ(Series(0), c.xs);
    for (float y : Series(1)) EXPECT_EQ(y, 1.5f);
    // Refused points still cost a solve, so the total stays at six points plus the final run with
    // the entered inputs.
    EXPECT_EQ(host.solves, 7);
    EXPECT_EQ(Project().VornaInput.DepthCover, 700);
  }
}

TEST_F(GraphCalcTest, AFaultDuringASweepPutsEverythingBack) {
  // 700.1 has no exact 32-bit form, so a restore that went through a float would fail the exact
  // comparison below.
  Project().VornaInput.DepthCover = 700.1;
  Project().YorbInput.Interburden = 60.3f;
  // These values play the part of a graph already on screen. They are set before the copy is
  // taken, so that the comparison at the end covers them.
  Graph().GraphKind = 4;
  Graph().GraphNumPoints = 3;
  Graphs().CurveName = {"a", "b", "c", "d"};
  const GraphResults before = Graph();
  test::RecordingGraphHost host(true);
  host.solve = [&] {
    // The fault is tied to one value of the counter. The solve that follows it, with the entered
    // inputs, therefore runs through and brings the count to 4.
    if (host.solves == 3) throw AppError(11, "Division by zero");
    return true;
  };
  EXPECT_FALSE(VORNA_GraphCalc(10, host));
  EXPECT_EQ(Project().VornaInput.DepthCover, 700.1);
  EXPECT_EQ(Project().YorbInput.Interburden, 60.3f);
  EXPECT_EQ(host.solves, 4) << "the inputs are solved again after the fault";
  // The busy state ends and the pointer is put back as after a good sweep, but there is no "show"
  // event, so the window is not redrawn with half a sweep.
  EXPECT_EQ(host.events, (std::vector<std::string>{"busy", "idle", "main pointer"}));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_NE(port.last().prompt.find("Division by zero"), std::string::npos);
  EXPECT_TRUE(Graph() == before) << "the graph window still shows what it showed";
  EXPECT_EQ(Graphs().CurveName[0], "a");
}

// ---------------------------------------------------------------------------------------------
// Barrier sweeps and restoring a plain run (the traditional model, both unit systems)

class SingleSeamSweep : public GraphCalcTest {
 protected:
  // Entered values that a 32-bit float cannot hold, so a rounded restore would show.
  static void Development(bool metric) {
    ProjectState& p = Project();
    p.TeskFormData = {0, 1, 0, 0};
    p.VornaFormData = test::TwoSideGobCase();
    p.VornaFormData.DepthCover = 800.1;
    p.VornaFormData.EntryHeight = 7.3;
    p.VornaFormData.XcutSpacing = 100.7;
    p.VornaFormData.SideGob1.BarrierWidth = 100.3;
    // Conversion comes after the English values are typed in, and the working records are loaded
    // last, so that they take over the converted form data. The sweeps change these working
    // records, not the form data.
    if (metric) test::ToMetric(p);
    Units().UnitSystem = metric ? 1 : 0;
    test::LoadWorkingRecords(true);
  }
  static void Longwall(bool metric) {
    ProjectState& p = Project();
    p.TeskFormData = {1, 0, 0, 0};
    p.FenuFormData = test::LongwallCase();
    p.FenuFormData.DepthCover = 900.1;
    p.FenuFormData.EntryHeight = 7.3;
    if (metric) test::ToMetric(p);
    Units().UnitSystem = metric ? 1 : 0;
    test::LoadWorkingRecords(false);
  }
};

// A width equal to the slab cut is skipped as well: with a cut of 90 the points 50, 70 and 90 go
// and 110, 130 and 150 stay. A cut of 150 leaves none, and the request still succeeds.
TEST_F(SingleSeamSweep, BarrierSweepsSkipWidthsUpToTheSlabCut) {
  struct Case {
    double slabCut;
    std::vector<float> xs;
  } cases[] = {{0, {50, 70, 90, 110, 130, 150}}, {90, {110, 130, 150}}, {150, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slabCut);
    Reset();
    Development(false);
    // The width is set straight in the working record, replacing the 100.3 that Development()
    // entered, so that the expected points are round numbers.
    Project().VornaInput.SideGob1.BarrierWidth = 100;
    Project().VornaInput.SideGob1.SlabCut = c.slabCut;
    test::RecordingGraphHost host(true);
    ASSERT_TRUE(VORNA_GraphCalc(3, host));
    EXPECT_EQ(Series(0), c.xs);
    // Skipped widths are not solved at all, unlike refused runs: a slab cut of 90 costs three
    // solves and the final one.
    EXPECT_EQ(host.solves, int(c.xs.size()) + 1);
    for (float sf : Series(1)) EXPECT_GT(sf, 0);
    // A wider barrier stands better.
    const std::vector<float> sf = Series(1);
    // Compares neighbours, so it has nothing to do when the list is empty, as in the case with a
    // cut of 150.
    for (size_t i = 1; i < sf.size(); ++i) EXPECT_GT(sf[i], sf[i - 1]);
  }
}

TEST_F(SingleSeamSweep, EveryKindLeavesRecordsAndPagesAsAPlainRun) {
  for (bool metric : {false, true}) {
    for (bool development : {true, false}) {
      for (int16_t kind : {0, 1, 2, 3, 4}) {
        // Kinds 3 and 4 would be turned down for the longwall, and the assertion on Calc() would
        // then fail.
        if (!development && kind >= 3) continue;
        SCOPED_TRACE(std::string(development ? "development" : "longwall") +
                     (metric ? " metric" : " english") + " kind " + std::to_string(kind));
        Reset();
        development ? Development(metric) : Longwall(metric);
        // A plain run comes first, so that the pages and records copied below are those the sweep
        // has to reproduce.
        ASSERT_TRUE(test::SingleSeamSolve(development));
        ProjectState& p = Project();
        // Marks the project as having unsaved changes. The sweep writes to the inputs and restores
        // them, and must not turn this flag to saved on the way.
        p.ProjectSaved = false;
        // This has to be a copy, because p refers to the live project that the sweep is about to
        // change.
        const ProjectState before = p;
        test::RecordingGraphHost host(development);
        ASSERT_TRUE(Calc(development, kind, host));
        EXPECT_EQ(Graph().GraphNumPoints, 6);
        EXPECT_TRUE(p.VornaInput == before.VornaInput);
        EXPECT_TRUE(p.FenuInput == before.FenuInput);
        EXPECT_TRUE(p.YorbInput == before.YorbInput && p.FenuYorbInput == before.FenuYorbInput);
        EXPECT_TRUE(p.VornaFormData == before.VornaFormData &&
                    p.FenuFormData == before.FenuFormData);
        EXPECT_FALSE(p.ProjectSaved);
        EXPECT_EQ(p.OutBufLastPage, before.OutBufLastPage);
        for (int page = 0; page <= 6; ++page)
          EXPECT_EQ(p.OutBuf(page), before.OutBuf(page)) << "page " << page;
        if (kind == 0 && !metric) {
          const std::vector<float> sf = Series(1);  // deeper cover, lower stability factor
          for (size_t i = 1; i < sf.size(); ++i) EXPECT_LT(sf[i], sf[i - 1]);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Multiple-seam sweeps through the real solver library

class MultiSeamSweep : public GraphCalcTest {
 protected:
  static void Load(bool development, bool metric) {
    ProjectState& p = Project();
    // The project's name decides the names of the work files: devgraph.in2 or lwgraph.in2 and so
    // on, which WorkFiles() reads back.
    p.CurrentFileName = development ? "/projects/devgraph.TKR" : "/projects/lwgraph.TKR";
    development ? test::DevelopmentMultiSeam(p) : test::LongwallMultiSeam(p);
    // Breadth and arch factor as entered: derived at every depth, they would follow each unit
    // system's own rounding and arch-factor rule (80 ft or 80 m), and the English and metric
    // depth sweeps would part at the shallow points.
    p.VornaFormData.AutoAMZ = p.VornaFormData.AutoArch = 0;
    p.FenuFormData.AutoAMZ = p.FenuFormData.AutoArch = 0;
    if (metric) test::ToMetric(p);
    Units().UnitSystem = metric ? 1 : 0;
    test::LoadWorkingRecords(development);
  }
  // Collects the contents of the six work files by extension. A file that does not exist is
  // entered as empty text, so a comparison of two maps also notices a file that gains content
  // during the sweep.
  std::map<std::string, std::string> WorkFiles(bool development) const {
    std::map<std::string, std::string> files;
    for (const char* ext : {".in2", ".grid", ".yo1", ".out", ".dat", ".yo2"})
      files[ext] =
          ReadFile(dir.path() / ((development ? "devgraph" : "lwgraph") + std::string(ext)));
    return files;
  }
};

TEST_F(MultiSeamSweep, SweepsLeaveRecordsPagesAndWorkFilesAsAPlainRun) {
  struct Case {
    bool development;
    int16_t kind;
    double yPerMetricY;  // English y per metric y: ft per m or psi per MPa
  } cases[] = {
      {true, 5, FtPerM}, {true, 10, PsiPerMPa}, {false, 5, FtPerM}, {false, 11, PsiPerMPa}};
  for (const Case& c : cases) {
    // Kept outside the unit loop, because the English pass runs first and leaves its curve here
    // for the metric pass to be measured against.
    std::vector<float> englishX, englishY;
    for (bool metric : {false, true}) {
      SCOPED_TRACE(std::string(c.development ? "development" : "longwall") +
                   (metric ? " metric" : " english") + " kind " + std::to_string(c.kind));
      Reset();
      Load(c.development, metric);
      ASSERT_TRUE(test::FormSolve(c.development));
      ProjectState& p = Project();
      const ProjectState before = p;
      // Read before the sweep, which overwrites the same files at its points. The final solve with
      // the entered inputs has to bring them back byte for byte.
      const auto files = WorkFiles(c.development);
      test::RecordingGraphHost host(c.development);
      ASSERT_TRUE(Calc(c.development, c.kind, host));
      EXPECT_TRUE(port.boxes().empty()) << port.last().prompt;
      EXPECT_EQ(Graph().GraphNumPoints, 6);
      EXPECT_TRUE(p.VornaInput == before.VornaInput && p.FenuInput == before.FenuInput);
      EXPECT_TRUE(p.YorbInput == before.YorbInput && p.FenuYorbInput == before.FenuYorbInput);
      EXPECT_TRUE(p.YorbFormData == before.YorbFormData &&
                  p.FenuYorbFormData == before.FenuYorbFormData);
      EXPECT_EQ(p.ProjectSaved, before.ProjectSaved);
      for (int page = 0; page <= 6; ++page)
        EXPECT_EQ(p.OutBuf(page), before.OutBuf(page)) << "page " << page;
      EXPECT_EQ(WorkFiles(c.development), files);
      if (!metric) {
        englishX = Series(0);
        englishY = Series(1);
        continue;
      }
      // The same project in metric units: lengths in m, stresses in MPa.
      const std::vector<float> x = Series(0), y = Series(1);
      ASSERT_EQ(x.size(), englishX.size());
      for (size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(x[i] * FtPerM, englishX[i], 1e-3 * englishX[i]);
        // The tolerance is 0.2 percent plus a fixed 0.05, which keeps it from vanishing near zero.
        // For 1500 psi it comes to 3.05 psi.
        EXPECT_NEAR(y[i] * c.yPerMetricY, englishY[i], 2e-3 * std::abs(englishY[i]) + 0.05);
      }
    }
  }
}

TEST_F(MultiSeamSweep, ProfilesReadTheFilesOfTheLastRunAfterSaveAs) {
  Load(false, true);
  ASSERT_TRUE(test::FormSolve(false));
  // The name changes after the run, so a profile that built its file name from the current project
  // would look for renamed.yo2 and find nothing. The paths must come from the record of the last
  // run.
  Project().CurrentFileName = "/elsewhere/renamed.TKR";  // Save As: the work files keep their names
  test::RecordingGraphHost host(false);
  ASSERT_TRUE(FENU_GraphCalc(8, host));
  // Profiles are read from files of the finished run, so no solve takes place, in contrast to the
  // sweeps.
  EXPECT_EQ(host.solves, 0);
  const GridParams& grid = Laminated().LastRun.Grid;
  ASSERT_EQ(Graph().GraphNumPoints, grid.NumElements);
  for (int i = 1; i <= Graph().GraphNumPoints; ++i)
    EXPECT_FLOAT_EQ(Graph().GraphData(0, i), float(double(grid.ElementWidth) * i / FtPerM)) << i;
  // Kind 8 above reads the profile file and kind 6 the results file, so the two requests together
  // cover both stored paths.
  ASSERT_TRUE(FENU_GraphCalc(6, host));
  EXPECT_EQ(Graph().GraphNumPoints, grid.NumElements);
  EXPECT_TRUE(port.boxes().empty());
}

// ---------------------------------------------------------------------------------------------
// Depth sweeps with "Set automatically" ticked: the form derives the breadth of the pillar system
// and the arch factor from the depth typed, so every point must be the run of the project with
// that depth entered (the retreat curve differed by up to 7.5 % while the sweep kept the breadth
// of the entered depth).

void RetreatProject(ProjectState& p) {
  // Fills the saved form data and nothing else. FormResults() then loads the working records from
  // it, as it does for the other projects of the table.
  p.TeskFormData = {0, 1, 0, 0};
  p.VornaFormData = test::RetreatExampleCase();
}

void LongwallProject(ProjectState& p) {
  p.TeskFormData = {1, 0, 0, 0};
  p.FenuFormData = test::LongwallCase();
  // Ticks the automatic breadth, so that it has to follow the depth at each point of the sweep.
  p.FenuFormData.AutoAMZ = 1;
}

class AutomaticValuesSweep : public GraphCalcTest {
 protected:
  // The saved records as the parameter form's Results command runs them.
  static bool FormResults(bool development) {
    test::LoadWorkingRecords(development);  // the plan's row geometry
    test::FormRunRecords(Project(), Units().UnitSystem);
    return test::FormSolve(development);
  }
  // What a point of `kind` records from the run just made.
  static std::vector<float> PointOf(bool development, int16_t kind) {
    // Returns the curves in graph order, element 0 being series 1. Values are divided and narrowed
    // to float here so that they can be compared exactly with the graph's. Critical interburdens
    // are stored in feet and need the metric division, while stability factors have no unit.
    const PillarModelResults& r = Models().results;
    if (kind == 5) {
      const YorbResultsRec& y = Yorb().YorbResults;
      const double f = Units().UnitSystem != 0 ? FtPerM : 1.0;
      std::vector<float> v{float(y.CritInterburdenDev[0] / f), float(y.CritInterburdenDev[1] / f)};
      if (development) {
        v.push_back(float(y.CritInterburdenRet[0] / f));
        v.push_back(float(y.CritInterburdenRet[1] / f));
      }
      return v;
    }
    if (!development) {
      if (Project().FenuInput.MultipleSeam != 0) return {float(r.FenuSingleSeamResults(1))};
      return {float(r.FenuStageSF(1)), float(r.FenuStageSF(4))};
    }
    // Development with a second seam reads its two factors from SingleSeamResults, otherwise from
    // StageSF, the same choice that the curves of the sweep must make.
    const auto& sf = Project().VornaInput.MultipleSeam != 0 ? r.SingleSeamResults : r.StageSF;
    return {float(sf(1)), float(sf(2))};
  }
};

TEST_F(AutomaticValuesSweep, EveryDepthIsTheRunOfTheProjectWithThatDepthEntered) {
  struct Case {
    const char* name;
    bool development;
    void (*project)(ProjectState&);
    bool metric;
    std::vector<int16_t> kinds;
  } cases[] = {
      {"retreat", true, RetreatProject, false, {0}},
      {"retreat, metric", true, RetreatProject, true, {0}},
      {"longwall", false, LongwallProject, false, {0}},
      {"multiple seam", true, test::DevelopmentMultiSeam, false, {0, 5}},
      {"multiple seam, metric", true, test::DevelopmentMultiSeam, true, {0, 5}},
      {"longwall multiple seam, metric", false, test::LongwallMultiSeam, true, {0, 5}},
  };
  for (const Case& c : cases) {
    for (int16_t kind : c.kinds) {
      SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(kind));
      // Builds the project from scratch and runs it as the form would. Without a depth the project
      // keeps its own, which gives the baseline. The depth is put in after the metric conversion,
      // because it comes from the graph and is already in the project's units. Converting
      // afterwards would scale it twice.
      const auto load = [&](std::optional<float> depth) {
        Reset();
        c.project(Project());
        if (c.metric) test::ToMetric(Project());
        Units().UnitSystem = c.metric ? 1 : 0;
        if (depth) {
          // The depth goes into the saved form record, before the working records are loaded, so
          // that the breadth and arch factor are derived from it as if it had been typed.
          double& d = c.development ? Project().VornaFormData.DepthCover
                                    : Project().FenuFormData.DepthCover;
          d = *depth;
        }
        return FormResults(c.development);
      };
      ASSERT_TRUE(load(std::nullopt));
      const ProjectState before = Project();
      test::RecordingGraphHost host(c.development);
      ASSERT_TRUE(Calc(c.development, kind, host));
      EXPECT_TRUE(port.boxes().empty()) << port.last().prompt;
      ASSERT_EQ(Graph().GraphNumPoints, 6);
      // Entered and derived values, and the pages, are those of the entered depth again.
      const ProjectState& p = Project();
      EXPECT_TRUE(p.VornaInput == before.VornaInput && p.FenuInput == before.FenuInput);
      for (int page = 0; page <= 6; ++page)
        EXPECT_EQ(p.OutBuf(page), before.OutBuf(page)) << "page " << page;

      // A copy is needed, because load() calls Reset(), which clears the live graph before the
      // first point is compared.
      const GraphResults sweep = Graph();
      for (int i = 1; i <= sweep.GraphNumPoints; ++i) {
        const float depth = sweep.GraphData(0, i);
        // Feeds the x value of the point back in as an entered depth. The comparison below has no
        // tolerance, so a sweep that kept any value derived from the original depth would show up.
        ASSERT_TRUE(load(depth)) << depth;
        const std::vector<float> run = PointOf(c.development, kind);
        for (size_t s = 0; s < run.size(); ++s)
          EXPECT_EQ(sweep.GraphData(int(s) + 1, i), run[s])
              << "depth " << depth << " curve " << s + 1;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Fields a longwall project file may store that no box of the longwall form shows: the panels'
// barrier widths and slab cuts and the active gob's abutment angle. The road of report-dump (and
// of the form's Results after File > Print Preview, which copies the whole saved record into the
// working one) and every sweep of the graphs give the example's pages and points whatever they
// hold, and no page holds a negative number. The windows' side is in ExampleFormsTest.

const fs::path kExamples =
    fs::path(TESK_TEST_DATA).parent_path().parent_path().parent_path() / "examples";

TEST_F(GraphCalcTest, HiddenLongwallFieldsChangeNoPageAndNoGraph) {
  // The pages of the Results run, then the points of the depth, entry height and crosscut
  // spacing sweeps.
  const auto run = [&](const fs::path& file, const test::HiddenFieldsCase& c) {
    Reset();
    EXPECT_TRUE(test::OpenProjectFile(file.string()));
    // The hidden fields are changed in the saved record before it is copied into the working one,
    // so that the odd values really reach the run.
    c.edit(Project().FenuFormData);
    test::LoadWorkingRecords(false);
    test::FormRunRecords(Project(), Units().UnitSystem);
    std::vector<std::string> out;
    EXPECT_TRUE(test::FormSolve(false)) << port.last().prompt;
    for (int page = 0; page <= Project().OutBufLastPage; ++page)
      out.push_back(Project().OutBuf(page));
    for (int16_t kind : {0, 1, 2}) {
      test::RecordingGraphHost host(false);
      EXPECT_TRUE(Calc(false, kind, host));
      // Starts at series 0, so the x values are compared along with the curves.
      for (int series = 0; series <= GraphCurveCount(kind, 0); ++series) {
        // The points are turned into text so that pages and series fit in one list. The stream
        // prints six significant digits by default, so a difference beyond those does not show.
        std::ostringstream points;
        for (float v : Series(series)) points << v << ' ';
        out.push_back(points.str());
      }
    }
    EXPECT_TRUE(port.boxes().empty()) << port.last().prompt;
    return out;
  };
  for (const char* example : {"1C/Gate-Five-Stages", "1C/Gate-Metric", "1C/Gate-Three-Stages"}) {
    const fs::path file = kExamples / (std::string(example) + ".tes");
    // The first entry of the table serves as the reference for the others. The loop below runs it
    // again too, which shows that a repeated run gives the same output.
    const std::vector<std::string> stored = run(file, test::kHiddenLongwallFields[0]);
    for (const test::HiddenFieldsCase& c : test::kHiddenLongwallFields) {
      SCOPED_TRACE(std::string(example) + ", " + c.name);
      const std::vector<std::string> out = run(file, c);
      // The sizes must agree before the loop indexes both lists, and a differing page count is
      // reported here.
      ASSERT_EQ(out.size(), stored.size());
      for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i], stored[i]) << "page or series " << i;
        EXPECT_EQ(test::NegativeNumberIn(out[i]), "") << "page or series " << i;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Stress profiles from result files of known content

class ProfileGraph : public GraphCalcTest {
 protected:
  // 100 elements of 2 ft, critical element 40 in seam 2, 1 - ER 0.5. Seam 2 element e: pillar
  // average 1000 + e, induced 100, so the laminated single-seam stress is 800 + e; elements 1..5
  // lie outside the pillars (all 0). Seam 1 holds 7 everywhere. Profile: single 500 + e, final
  // 900 + e.
  void WriteRun(int critical = 40) {
    const int n = 100;
    std::string dat = "case\r\n";
    // With the case line this makes 32 lines ahead of the data. Then come 100 lines for seam 1, a
    // blank line and 100 lines for seam 2, so a reader that miscounts picks up the 7s of seam 1 or
    // shifts the curve by an element.
    for (int k = 2; k <= 32; ++k) dat += "heading\r\n";
    // A line has nine values, of which the fourth is the pillar average and the fifth the induced
    // stress. The rest are 7, so reading a wrong column stands out. For element 40 the values 1040
    // and 100 give 1040 - 100 / 0.5 = 840 as the laminated single-seam stress.
    const auto line = [](double avg, double induced) {
      std::string s;
      for (int v = 1; v <= 9; ++v) {
        s += std::to_string(v == 4 ? avg : v == 5 ? induced : 7.0);
        s += v < 9 ? ", " : "\r\n";
      }
      return s;
    };
    for (int e = 1; e <= n; ++e) dat += line(7, 7);
    dat += "\r\n";
    for (int e = 1; e <= n; ++e) dat += e <= 5 ? line(0, 0) : line(1000 + e, 100);
    std::string yo2;
    // One line per element, single-seam stress first and final stress second: element 40 is
    // written as 540 and 940. The graph shows them the other way round, with the final stress as
    // curve 1.
    for (int e = 1; e <= n; ++e)
      yo2 += std::to_string(500 + e) + ", " + std::to_string(900 + e) + "\r\n";
    std::ofstream(dir.path() / "run.dat", std::ios::binary) << dat;
    std::ofstream(dir.path() / "run.yo2", std::ios::binary) << yo2;
    LastMultiSeamRun& run = Laminated().LastRun;
    // Takes the place of a real multiple-seam run: the profiles find their grid and file paths in
    // this record, not through the project name.
    run.Valid = true;
    run.Grid.ElementWidth = 2;
    run.Grid.NumElements = n;
    run.Grid.CriticalElement = static_cast<int16_t>(critical);
    run.Grid.CriticalSeam = 2;
    run.Grid.OneMinusER = 0.5f;
    run.ResultsFile = (dir.path() / "run.dat").string();
    run.ProfileFile = (dir.path() / "run.yo2").string();
    // The traditional single-seam stress is one number for the whole profile, 1200 times the arch
    // factor 0.75, so 900 is expected at the elements inside the pillars.
    Models().results.SFResults.SingleSeamDevStress = 1200;
    Project().VornaInput.ArchFactor = 0.75f;
  }
};

// Checks which elements are shown and which columns feed the two curves. The detail kinds 7 and 9
// show a window around the critical element: 21 to 60 for element 40, and 46 to 100 for element
// 90, where the file ends. For element 1 a single point is left.
TEST_F(ProfileGraph, PointsSeriesAndUnits) {
  struct Case {
    const char* name;
    int16_t kind;
    int16_t ssStress;
    bool metric;
    int critical;
    int first, last;                            // elements shown
    std::function<double(int)> curve1, curve2;  // by element, English units
  } cases[] = {
      {"average stress, traditional single seam", 6, 0, false, 40, 1, 100,
       [](int e) { return e <= 5 ? 0 : 1000 + e; }, [](int e) { return e <= 5 ? 0 : 1200 * 0.75; }},
      {"average stress, laminated single seam", 6, 1, false, 40, 1, 100,
       [](int e) { return e <= 5 ? 0 : 1000 + e; }, [](int e) { return e <= 5 ? 0 : 800 + e; }},
      {"metric laminated single seam takes no arch factor", 6, 1, true, 40, 1, 100,
       [](int e) { return e <= 5 ? 0 : 1000 + e; }, [](int e) { return e <= 5 ? 0 : 800 + e; }},
      {"detail around element 40", 7, 0, false, 40, 21, 60, [](int e) { return 1000 + e; },
       [](int) { return 1200 * 0.75; }},
      {"detail of element 1", 7, 1, false, 1, 1, 1, [](int) { return 0; }, [](int) { return 0; }},
      {"detail stops at the last element", 9, 0, false, 90, 46, 100, [](int e) { return 900 + e; },
       [](int e) { return 500 + e; }},
      {"stress profile, metric", 8, 1, true, 40, 1, 100, [](int e) { return 900 + e; },
       [](int e) { return 500 + e; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    WriteRun(c.critical);
    // The choice of single-seam stress and the unit system are set after Reset(), which would
    // clear them.
    settings().PlotSSstress = c.ssStress;
    Units().UnitSystem = c.metric ? 1 : 0;
    const double length = c.metric ? FtPerM : 1, stress = c.metric ? PsiPerMPa : 1;
    test::RecordingGraphHost host(true);
    ASSERT_TRUE(VORNA_GraphCalc(c.kind, host));
    EXPECT_EQ(host.solves, 0);
    // A profile table ends at series 2, where the sweeps keep six series.
    EXPECT_EQ(Graph().GraphData.LastSeries(), 2);
    ASSERT_EQ(Graph().GraphNumPoints, c.last - c.first + 1);
    for (int i = 1; i <= Graph().GraphNumPoints; ++i) {
      // Turns the point number back into an element: in the window from 21, point 1 is element 21
      // and its x is 42 ft with elements of 2 ft.
      const int e = c.first + i - 1;
      EXPECT_FLOAT_EQ(Graph().GraphData(0, i), float(2.0 * e / length)) << e;
      EXPECT_FLOAT_EQ(Graph().GraphData(1, i), float(c.curve1(e) / stress)) << e;
      EXPECT_FLOAT_EQ(Graph().GraphData(2, i), float(c.curve2(e) / stress)) << e;
    }
    EXPECT_EQ(Graphs().CurveName[0], "Vertical Stress");
    EXPECT_EQ(Graphs().CurveName[1], "Single Seam Stress");
  }
}

TEST_F(ProfileGraph, MissingOrShortFilesEndTheRequestInOrder) {
  struct Case {
    const char* name;
    int16_t kind;
    std::function<void(const fs::path&)> spoil;
    const char* named;  // what the message names
  } cases[] = {
      {"no run yet", 6, [](const fs::path&) { Laminated().LastRun = {}; }, "no multiple-seam run"},
      {"results file gone", 7, [](const fs::path& d) { fs::remove(d / "run.dat"); }, "run.dat"},
      {"profile file short", 8,
       [](const fs::path& d) { std::ofstream(d / "run.yo2", std::ios::binary) << "1, 2\r\n"; },
       "run.yo2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Writes both files afresh, so the file removed or cut short by one case is whole again for
    // the next, and the case then spoils one thing.
    WriteRun();
    c.spoil(dir.path());
    // Stands for the graph shown before the request. It is set after Reset() and before the copy,
    // and must survive the failure together with its curve names.
    Graph().GraphKind = 1;
    Graphs().CurveName = {"Development", "Retreat", "", ""};
    const GraphResults before = Graph();
    test::RecordingGraphHost host(true);
    // The port is shared by the cases and Reset() does not empty it, so one new box is counted
    // from here.
    const size_t boxes = port.boxes().size();
    EXPECT_FALSE(VORNA_GraphCalc(c.kind, host));
    ASSERT_EQ(port.boxes().size(), boxes + 1);
    EXPECT_NE(port.last().prompt.find(c.named), std::string::npos) << port.last().prompt;
    // A failed profile ends like a failed sweep, with the pointer restored and no "show" event.
    EXPECT_EQ(host.events, (std::vector<std::string>{"busy", "idle", "main pointer"}));
    EXPECT_TRUE(Graph() == before);
    EXPECT_EQ(Graphs().CurveName[1], "Retreat");
  }
}

}  // namespace
}  // namespace tesk
