// The multiple-seam run of both analyses: through the real solver library to the report pages,
// a metric project against the same project in English units, and every way a run can fail
// (each tells the user, restores records, row geometry and units exactly, leaves no page and
// removes the work copy).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "analysis/PillarModelWork.h"
#include "laminated/LaminatedState.h"
#include "multiseam/MultiSeamRun.h"
#include "multiseam/RunCases.h"
#include "multiseam/YorbCalc.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each CRLF as written, so the text can be compared byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stands in for the window behind a run and keeps its calls in order. Message pumping goes into a
// separate count, because how often a run pumps would otherwise break the exact comparison of the
// event list.
class RecordingHost : public MultiSeamRunHost {
 public:
  void ProcessPendingMessages() override { ++messages; }
  void ShowBusy() override { events.push_back("busy"); }
  void MoveProgressCaretToEnd() override { events.push_back("caret"); }
  // The outcome is recorded as text, so a test can read it from the last event.
  void FinishRun(bool succeeded) override { events.push_back(succeeded ? "done" : "failed"); }
  std::vector<std::string> events;
  int messages = 0;
};

// Gives each test a private work folder, a port that catches message boxes, and recorders for
// progress and host calls. The program's state is global, so it is reset before and after each
// test.
class MultiSeamRun : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // Must follow Reset, which puts the settings back. With 3 the run's work files land in the
    // shared folder set below; the nofolder case uses 7 to get a path error.
    settings().iOptDir = 3;
    savedShared_ = Folders().SharedTempPath;
    Folders().SharedTempPath = dir.path().string() + "/";
  }
  void TearDown() override {
    Folders().SharedTempPath = savedShared_;
    Reset();
  }
  // Also called inside tests that run several cases in a row. It resets the settings too, so such
  // a test must set iOptDir again afterwards.
  static void Reset() {
    Project().reset();
    Plan().reset();
    Laminated().reset();
    Models() = PillarModels{};
    Yorb().reset();
    Units().reset();
    ResetSettings();
  }

  // The saved records become the working set, as the parameter form's Results command does.
  static void Load(const char* name, bool development, bool metric) {
    // The project's base name becomes the name of the work files: devms gives devms.grid,
    // devms.in2 and devms.yo1. The metric flag sets the unit system alone and converts no values,
    // so a metric case calls ToMetric before Load. Edits to the form data must also come before
    // Load, edits to the working records after it.
    ProjectState& p = Project();
    p.CurrentFileName = std::string("/projects/") + name + ".TKR";
    Units().UnitSystem = metric ? 1 : 0;
    test::LoadWorkingRecords(development);
  }

  std::string Work(const std::string& name, const char* ext) const {
    return (dir.path() / (name + ext)).string();
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
  test::RecordingProgress progress;
  RecordingHost host;

 private:
  std::string savedShared_;
};

// No solver function is passed, so the run uses the real library. The test follows one run from
// its result through the pages, the progress lines and the files left on disk.
TEST_F(MultiSeamRun, DevelopmentRunThroughTheSolverLibrary) {
  test::DevelopmentMultiSeam(Project());
  Load("devms", true, false);
  const MultiSeamRunResult r = VORNA_SolveMultiSeam(&progress, &host);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_TRUE(port.boxes().empty());
  const ProjectState& p = Project();
  EXPECT_EQ(p.OutBufLastPage, 6);
  EXPECT_EQ(p.YorbInput.RunStatus, 1);
  // Page 0 counts too, so seven pages are checked. The word boundaries keep words such as
  // "information" from matching, and ignoring case also catches "NaN".
  for (int page = 0; page <= 6; ++page) {
    EXPECT_FALSE(p.OutBuf(page).empty()) << page;
    EXPECT_FALSE(
        std::regex_search(p.OutBuf(page), std::regex("\\b(nan|inf)\\b", std::regex::icase)))
        << page;
  }
  // Searching backwards from position 0 can match at the start alone, so this is a starts-with
  // test.
  EXPECT_EQ(p.OutBuf(1).rfind("[TESK Output]\r\n\r\n[MULTIPLE SEAM PILLAR STABILITY FACTORS]", 0),
            0u);
  // A development run reports a retreat stage; the longwall run below expects false here.
  EXPECT_TRUE(Yorb().YorbHasRetreat);
  EXPECT_EQ(Yorb().YorbMetric, 0);

  // Progress lines of the run before the model's own.
  ASSERT_GE(progress.lines.size(), 8u);
  const std::vector<std::string> first(progress.lines.begin(), progress.lines.begin() + 5);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "Checking parameters ...", "Creating Grid for Multiple Seam ...",
                       "Saving Temporary Files ...", "Invoking Multiple Seam Calculations ...",
                       "Reading Multi Seam Stress ..."}));
  const IndexedArray<float, 1, 3>& avg = Models().results.AvgStresses;
  EXPECT_EQ(progress.lines[5], "avgSingleSeamStress = " + DecimalPointText(avg(1)));
  EXPECT_EQ(progress.lines[6].rfind("avgMultiSeamStress = ", 0), 0u);
  EXPECT_GT(Laminated().Grid.OneMinusER, 0);
  EXPECT_EQ(progress.lines[7], "avgMultiSeamStress adjusted= " + DecimalPointText(avg(2)));
  EXPECT_EQ(host.events.back(), "done");

  // The work copy is gone; the grid file holds the two code rows; the solver's files stay.
  EXPECT_FALSE(fs::exists(WorkCopyPath()));
  // Each code row holds one character per grid element, so the file is exactly two lines of n
  // characters, each ended by CRLF.
  const int n = Laminated().Grid.NumElements;
  EXPECT_EQ(ReadFile(Work("devms", ".grid")),
            Laminated().Codes.row(1) + "\r\n" + Laminated().Codes.row(2) + "\r\n");
  EXPECT_EQ(Laminated().Codes.row(1).size(), size_t(n));
  EXPECT_TRUE(fs::exists(Work("devms", ".in2")) && fs::exists(Work("devms", ".yo1")));
}

// The longwall counterpart ends at page 4 instead of 6, leaves RunStatus at 0 and opens page 1
// with the other header.
TEST_F(MultiSeamRun, LongwallRunThroughTheSolverLibrary) {
  test::LongwallMultiSeam(Project());
  Load("lwms", false, false);
  const MultiSeamRunResult r = FENU_SolveMultiSeam(&progress, &host);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_TRUE(port.boxes().empty());
  const ProjectState& p = Project();
  EXPECT_EQ(p.OutBufLastPage, 4);
  EXPECT_EQ(p.FenuYorbInput.RunStatus, 0);
  for (int page = 0; page <= 4; ++page) EXPECT_FALSE(p.OutBuf(page).empty()) << page;
  EXPECT_EQ(p.OutBuf(1).rfind("[YORB Output]\r\n", 0), 0u);
  EXPECT_NE(p.OutBuf(1).find("[SUGGESTED CRITICAL INTERBURDEN AND STRESS]"), std::string::npos);
  EXPECT_FALSE(Yorb().YorbHasRetreat);
  EXPECT_FALSE(fs::exists(WorkCopyPath()));
}

TEST_F(MultiSeamRun, MetricProjectGivesTheEnglishResults) {
  for (const bool development : {true, false}) {
    SCOPED_TRACE(development ? "development" : "longwall");
    // Runs one project from a clean state in the chosen units, checks that the run left its inputs
    // alone, and hands back page 1 and the results for comparison.
    const auto run = [&](bool metric) {
      Reset();
      settings().iOptDir = 3;
      if (development)
        test::DevelopmentMultiSeam(Project());
      else
        test::LongwallMultiSeam(Project());
      // Conversion comes before Load, because Load copies the saved records into the working set.
      if (metric) test::ToMetric(Project());
      Load("twin", development, metric);
      // Taken after Load and compared without tolerance: converting to other units and back could
      // change the last digits, so a run has to put back the original values.
      const ProjectState before = Project();
      const RowGeomRec geom = development ? Plan().VornaRowGeom : Plan().FenuRowGeom;
      const MultiSeamRunResult r =
          development ? VORNA_SolveMultiSeam(&progress) : FENU_SolveMultiSeam(&progress);
      // This check cannot be an ASSERT, since those return without a value and the lambda returns
      // one.
      EXPECT_TRUE(r.ok()) << r.message;
      // The working records and row geometry are exactly what they were.
      if (development)
        EXPECT_EQ(Project().VornaInput, before.VornaInput);
      else
        EXPECT_EQ(Project().FenuInput, before.FenuInput);
      EXPECT_EQ((development ? Plan().VornaRowGeom : Plan().FenuRowGeom), geom);
      EXPECT_EQ(Units().UnitSystem, metric ? 1 : 0);
      // The pair holds copies, so the English results survive the Reset that starts the metric
      // run.
      return std::make_pair(Project().OutBuf(1), Yorb().YorbResults);
    };
    const auto [english, englishResults] = run(false);
    const auto [metric, metricResults] = run(true);
    for (int k = 0; k <= 1; ++k) {
      // Both sides are compared without conversion, so a metric run must hold its critical
      // interburdens in the same unit as the English one. A value of 100 ft kept as 30.48 m would
      // fail.
      EXPECT_NEAR(metricResults.CritInterburdenDev[k], englishResults.CritInterburdenDev[k], 0.01);
      EXPECT_NEAR(metricResults.CritInterburdenRet[k], englishResults.CritInterburdenRet[k], 0.01);
    }
    test::ExpectSamePrintedResults(english, metric);
  }
}

YorbRuvFunction StandIn() { return BindYorbRuv(TESK_BIN_DIR, "libYorbRuvStandIn.so"); }

struct Failure {
  const char* name;  // project name; "codeN" makes the stand-in solver return N
  bool development;
  bool metric;
  // A plain function pointer, so the change captures nothing. It runs after Load and therefore
  // acts on the working records or settings, not on the form data.
  void (*change)();     // the fault
  bool standIn;         // the stand-in solver (else the real library)
  const char* message;  // start of the box shown
  bool logged;          // the box went through ShowMessage (history)
};

TEST_F(MultiSeamRun, EveryFailureTellsRestoresAndLeavesNoPage) {
  const Failure failures[] = {
      {"code12", true, true, [] {}, true,
       "Error in Solution Module: SOR-> Maximum Number of Iterations Reached", true},
      {"code12", false, true, [] {}, true,
       "Error in Solution Module: SOR-> Maximum Number of Iterations Reached", true},
      {"code7", true, false, [] {}, true, "Error in Solution Module: return code 7", true},
      {"nostress", true, true, [] {}, true, "Error VORNAParm: File not found", false},
      {"nostress", false, false, [] {}, true, "Error FENUParm: File not found", false},
      {"badcmrr", true, true, [] { Project().YorbInput.CMRR = 20; }, false,
       "Error VORNAParm: Invalid procedure call or argument", false},
      {"badcmrr", false, false, [] { Project().FenuYorbInput.CMRR = 15; }, false,
       "Error FENUParm: Invalid procedure call or argument", false},
      {"nointerburden", true, false, [] { Project().YorbInput.Interburden = 0; }, false,
       "Error VORNAParm: Invalid procedure call or argument", false},
      {"grid", true, true, [] { Project().VornaInput.NumberEntries = 1; }, false,
       "Grid Generation Error: Invalid number of entries", true},
      {"nofolder", true, true, [] { settings().iOptDir = 7; }, false,
       "Error VORNAParm: Path not found", false},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(std::string(f.name) + (f.development ? " development" : " longwall") +
                 (f.metric ? " metric" : ""));
    Reset();
    settings().iOptDir = 3;
    if (f.development)
      test::DevelopmentMultiSeam(Project());
    else
      test::LongwallMultiSeam(Project());
    if (f.metric) test::ToMetric(Project());
    Load(f.name, f.development, f.metric);
    f.change();
    // Old text on the pages makes the later check for empty pages mean something: a failed run
    // must clear them, not merely write nothing.
    for (int page = 0; page <= 6; ++page) Project().OutBuf(page) = "stale";
    // Copied after the change, so the faulty value itself is what must come back. In the
    // nointerburden case the interburden stays 0.
    const ProjectState before = Project();
    const PlanState plan = Plan();
    // A new port for each case starts its count at zero, so exactly one box can be demanded.
    test::ScriptedMessagePort boxes;
    RecordingHost failedHost;
    progress.lines.clear();
    const YorbRuvFunction solver = f.standIn ? StandIn() : nullptr;
    const MultiSeamRunResult r = f.development
                                     ? VORNA_SolveMultiSeam(&progress, &failedHost, solver)
                                     : FENU_SolveMultiSeam(&progress, &failedHost, solver);
    EXPECT_EQ(r.status, MultiSeamRunStatus::Failed);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last().prompt.rfind(f.message, 0), 0u) << boxes.last().prompt;
    const std::vector<std::string> history = test::HistoryLines();
    // Looks at the last history line alone, so an unlogged case relies on the line before it not
    // containing the same message.
    const bool logged = !history.empty() && history.back().find(f.message) != std::string::npos;
    EXPECT_EQ(logged, f.logged);
    EXPECT_EQ(failedHost.events.back(), "failed");
    // Records, row geometry and unit system exactly as before; no page; no work copy.
    const ProjectState& p = Project();
    // (The work copy holds an empty record of the other analysis with one entry, as every file
    // does.)
    if (f.development) {
      EXPECT_EQ(p.VornaInput, before.VornaInput);
      EXPECT_EQ(p.YorbInput.Interburden, before.YorbInput.Interburden);
      EXPECT_EQ(p.YorbInput.GobWidth, before.YorbInput.GobWidth);
    } else {
      EXPECT_EQ(p.FenuInput, before.FenuInput);
      EXPECT_EQ(p.FenuYorbInput.Interburden, before.FenuYorbInput.Interburden);
      EXPECT_EQ(p.FenuYorbInput.GobWidth1, before.FenuYorbInput.GobWidth1);
    }
    // Both row geometries are compared whichever analysis ran, so a run may not disturb the other
    // one's either.
    EXPECT_EQ(Plan().VornaRowGeom, plan.VornaRowGeom);
    EXPECT_EQ(Plan().FenuRowGeom, plan.FenuRowGeom);
    EXPECT_EQ(Units().UnitSystem, f.metric ? 1 : 0);
    for (int page = 1; page <= 6; ++page) EXPECT_TRUE(p.OutBuf(page).empty()) << page;
    EXPECT_FALSE(fs::exists(WorkCopyPath()));
  }
}

// Pins the whole order of host calls on a solver failure: the caret moves to the end before the
// run is finished as failed.
TEST_F(MultiSeamRun, SolverFailureEndsTheProgressWithAbort) {
  test::DevelopmentMultiSeam(Project());
  Load("code12", true, false);
  const MultiSeamRunResult r = VORNA_SolveMultiSeam(&progress, &host, StandIn());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(progress.lines.back(), "Calculations aborted ...");
  EXPECT_EQ(host.events, (std::vector<std::string>{"busy", "busy", "caret", "failed"}));
}

TEST_F(MultiSeamRun, InterburdenAtTheDepthIsRefusedBeforeTheGrid) {
  for (const bool development : {true, false}) {
    Reset();
    settings().iOptDir = 3;
    if (development) {
      test::DevelopmentMultiSeam(Project());
      Project().YorbFormData.Vertical = 1;
      // Equal to the depth is already too much, since the interburden must be less. The value goes
      // into the form data before Load carries it into the working records.
      Project().YorbFormData.Interburden = 800;  // the depth of cover
    } else {
      test::LongwallMultiSeam(Project());
      Project().FenuYorbFormData.Interburden = 950;
    }
    Load("deep", development, false);
    test::ScriptedMessagePort boxes;
    RecordingHost refusedHost;
    const MultiSeamRunResult r = development ? VORNA_SolveMultiSeam(&progress, &refusedHost)
                                             : FENU_SolveMultiSeam(&progress, &refusedHost);
    // A refusal has its own status, apart from Failed, yet the host is still told that the run did
    // not succeed.
    EXPECT_EQ(r.status, MultiSeamRunStatus::Refused);
    EXPECT_EQ(refusedHost.events,
              std::vector<std::string>{"failed"});  // never disabled; enabled state kept
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, "Interburden must be less than the depth of cover");
    EXPECT_FALSE(fs::exists(Work("deep", ".grid")));
    EXPECT_FALSE(fs::exists(WorkCopyPath()));
  }
}

TEST_F(MultiSeamRun, NegativeMultipleSeamAverageReadsAsZero) {
  // The stand-in solver writes nothing; the critical-stress file is the one left here.
  test::DevelopmentMultiSeam(Project());
  Load("given", true, false);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // run reads it. Its first value is the single-seam average and its second, -35, the
  // multiple-seam one.
  std::ofstream(Work("given", ".yo1"), std::ios::binary) << "1200.5,-35,1500\r\n";
  const MultiSeamRunResult r = VORNA_SolveMultiSeam(&progress, &host, StandIn());
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(progress.lines[5], "avgSingleSeamStress = 1200.5");
  // The -35 is already zero before the adjustment, and the adjusted value stays 0.
  EXPECT_EQ(progress.lines[6], "avgMultiSeamStress = 0");
  EXPECT_EQ(progress.lines[7], "avgMultiSeamStress adjusted= 0");
  EXPECT_EQ(Models().results.AvgStresses(2), 0);
}

}  // namespace
}  // namespace tesk
