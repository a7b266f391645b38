// The program's side of the laminated library: work-file paths, the input line, the binding, the
// result-file reader, the report pages and the whole laminated road with stand-in and real
// libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/PillarModelWork.h"
#include "laminated/SolverCall.h"
#include "laminated/VORNARuv2D.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "solver/vorq/VorqModel.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, so pages and input lines are compared with their line ends. A missing
// golden file reads as an empty string, which cannot match pages that carry "=== page" lines.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Work files in a fresh folder (mode 3), a clean project, settings and models.
class LaminatedLink : public testing::Test {
 protected:
  // The project, models, settings, units and folders are reached through global accessors and
  // outlive a single test, so each test starts by resetting them.
  void SetUp() override {
    Project().reset();
    Models() = PillarModels{};
    ResetSettings();
    Units().reset();
    // The copy has to be taken before UserTempPath changes on the next line, since TearDown puts
    // it back.
    saved = Folders();
    // The closing slash is part of the folder text, as in the folders used by PathsByFolderMode.
    Folders().UserTempPath = dir.path().string() + "/";
    // Mode 3 places the work files in UserTempPath, so Work(name) is where the tests find them.
    settings().iOptDir = 3;
  }
  void TearDown() override {
    // Without this, later tests would keep a path into a temporary folder that goes away with the
    // fixture.
    Folders() = saved;
    Models() = PillarModels{};
    Project().reset();
    Units().reset();
  }
  fs::path Work(const std::string& name) const { return dir.path() / name; }

  test::TempDir dir;
  DataFolders saved;
};

// Three entries, one active section and one side gob; unused centre 5 holds a stray value.
VornaData ThreeEntries() {
  VornaData v;
  v.EntryHeight = 6.5;
  v.DepthCover = 800;
  v.EntryWidth = 20;
  v.XcutSpacing = 100;
  v.XcutAngle = 90;
  // Three entries have two centre distances. EntryCenters(5) is beyond them but still reaches the
  // input line, where the expected text shows it as 12.
  v.NumberEntries = 3;
  v.EntryCenters(1) = 80;
  v.EntryCenters(2) = 75.25;
  v.EntryCenters(5) = 12;
  v.LoadingCondition = 2;
  v.ActiveGob = {500, 21};
  v.SideGob1 = {400, 21, 100, 10};
  v.CoalStrength = 900;
  v.UnitWeight = 162;
  // More digits than the line carries: the expected text has 141.42135623731, which is this value
  // at 15 significant digits with the trailing zero dropped.
  v.BreadthAMZ = 141.4213562373095;
  return v;
}

TEST_F(LaminatedLink, PathsByFolderMode) {
  Folders().AppPath = "/opt/tesk/";
  Folders().UserTempPath = "/home/u/MyHalvard/TESK-RUV/Temp/";
  // Asked for at run time, so the expected paths follow whatever folder the function returns.
  const std::string priv = PrivateTempFolder();
  struct Case {
    const char* project;
    int16_t mode;
    std::string input, result;
  };
  // The project name is cut at its first dot, so North.Panel.TKR gives North and A.B.TKR gives A.
  // The result name puts _VORQ before its extension. Mode 2 places both files directly under the
  // root, and mode 4 gives empty paths.
  const Case cases[] = {
      {"/mines/North.Panel.TKR", 0, "/opt/tesk/North.VORQ",
       "/opt/tesk/North_VORQ.CSV"},  // beside it
      {"Untitled", 1, priv + "Untitled.VORQ", priv + "Untitled_VORQ.CSV"},
      {"/mines/A.B.TKR", 2, "/A.VORQ", "/A_VORQ.CSV"},
      {"/mines/North.TKR", 3, "/home/u/MyHalvard/TESK-RUV/Temp/North.VORQ",
       "/home/u/MyHalvard/TESK-RUV/Temp/North_VORQ.CSV"},
      {"/mines/North.TKR", 4, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(GetVORQFileName(c.project, ".VORQ", c.mode), c.input);
    EXPECT_EQ(GetVORQCsvFileName(c.project, ".CSV", c.mode), c.result);
  }
}

TEST_F(LaminatedLink, InputLines) {
  VornaData metric = ThreeEntries();
  // Metric figures go into the line as entered; besides these numbers only the units field
  // changes, from 0 to 1.
  metric.EntryHeight = 1.9812;
  metric.DepthCover = 243.84;
  metric.CoalStrength = 6.2;
  metric.UnitWeight = 25.4;
  VornaData left = ThreeEntries();
  left.PillarsLeft.PillarLeft(1) = 1;
  left.PillarsLeft.PillarLeft(2) = 1;  // row n - 1
  left.PillarsLeft.PillarLeft(3) = 7;  // beyond the rows: not written
  left.PillarsLeft.RowA = 1;
  left.PillarsLeft.RibToRibA = 40.5f;
  // 12.3f widened to double is about 12.3000002, yet the line must say 12.3, so float fields have
  // to be written with float precision.
  left.PillarsLeft.RibToRibB = 12.3f;
  left.PillarsLeft.FirstRowLeft = 1;  // the saved-set flags are not what the line carries
  left.PillarsLeft.WidthA = 99;
  struct Case {
    const char* name;
    VornaData v;
    int16_t units;
    const char* line;
  };
  // The blanks after some commas belong to the line and are compared too. In the third case the
  // tail 1,1,1,0,40.5,12.3 holds the two pillar rows, RowA, an unset field and the two rib
  // distances; neither the 7 in row 3 nor the 99 in WidthA appears.
  const Case cases[] = {
      {"english, nothing left", ThreeEntries(), 0,
       "0,0,6.5,800,20,100,90,3,80,75.25,0,0,12,0,0,0,0,3,500,400,0,100,0,10,0, 0,0,0, 0,0,0, "
       "0,0,0, "
       "0,1,0,0,900,162,141.42135623731,21,21,0,0,0,0,0,0,0,0,0\r\n"},
      {"metric, unconverted", metric, 1,
       "0,0,1.9812,243.84,20,100,90,3,80,75.25,0,0,12,0,0,0,0,3,500,400,0,100,0,10,0, 0,0,0, "
       "0,0,0, 0,0,0, "
       "0,1,0,1,6.2,25.4,141.42135623731,21,21,0,0,0,0,0,0,0,0,0\r\n"},
      {"pillars left", left, 0,
       "0,0,6.5,800,20,100,90,3,80,75.25,0,0,12,0,0,0,0,3,500,400,0,100,0,10,0, 0,0,0, 0,0,0, "
       "0,0,0, "
       "0,1,0,0,900,162,141.42135623731,21,21,0,1,1,1,0,40.5,12.3,0,0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = VORNARuvInputLine(c.v, c.units);
    EXPECT_EQ(line, c.line);
    // 51 commas make 52 fields, whichever values are filled in.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 51);
  }
}

TEST_F(LaminatedLink, InputFileReplacesALinkAndWriteFailureGoesToTheClassifier) {
  const fs::path target = Work("victim.txt");
  std::ofstream(target) << "keep";
  fs::create_symlink(target, Work("case.VORQ"));
  // Writing through the link would change victim.txt. The writer has to drop the link and leave an
  // ordinary file in its place, which the next three checks confirm from both sides.
  ASSERT_TRUE(WriteVORNARuvInput(Work("case.VORQ").string(), ThreeEntries(), 0));
  EXPECT_FALSE(fs::is_symlink(Work("case.VORQ")));
  EXPECT_EQ(ReadAll(Work("case.VORQ")), VORNARuvInputLine(ThreeEntries(), 0));
  EXPECT_EQ(ReadAll(target), "keep");

  test::ScriptedMessagePort port;  // Cancel on the Retry/Cancel box
  // A folder under the output's name makes the write fail without depending on file permissions.
  fs::create_directory(Work("folder.VORQ"));
  EXPECT_FALSE(WriteVORNARuvInput(Work("folder.VORQ").string(), ThreeEntries(), 0));
  EXPECT_EQ(port.boxes().size(), 1u);
}

TEST_F(LaminatedLink, BindingNamesTheLibraryAndIsKept) {
  const VornaRunFunction first = BindVORNARuv(TESK_BIN_DIR);
  EXPECT_EQ(BindVORNARuv(TESK_BIN_DIR), first);
  struct Case {
    const char* file;
    int number;
    const char* description;
  };
  // The first library loads but has no such function; the second does not exist. Each description
  // names the file that was asked for.
  const Case cases[] = {
      {"libYorbRuvNoEntry.so", 453,
       "Can't find DLL entry point VORNA_Run_RUV in libYorbRuvNoEntry.so"},
      {"libNoSuchVorna.so", 53, "File not found: libNoSuchVorna.so"},
  };
  for (const Case& c : cases) {
    try {
      BindVORNARuv(TESK_BIN_DIR, c.file);
      // ADD_FAILURE records the miss and lets the remaining case run, where FAIL would end the
      // test.
      ADD_FAILURE() << c.file;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_EQ(e.description(), c.description);
    }
  }
}

TEST_F(LaminatedLink, ResultFileReader) {
  std::string numbers;
  // Numbers are parted by blanks, with a lone CR after every seventh and no LF anywhere. A reader
  // that knows only LF would take the whole file for its heading line.
  for (int i = 1; i <= 44; ++i) numbers += std::to_string(i) + (i % 7 == 0 ? "\r" : " ");
  struct Case {
    const char* name;
    std::string text;
    std::string reason;  // empty: read
  };
  // The first line never counts towards the 44 numbers, hence "0 of 44" for a file with a heading
  // alone. 1E999 is beyond the largest double, about 1.8E308, and stands first so that it is met
  // before the valid numbers.
  const Case cases[] = {
      {"lone CR line ends", "head\r" + numbers, ""},
      {"header only", "head\r\n", "ends after 0 of 44 numbers"},
      {"beyond a double", "head\n1E999," + numbers, "out of range"},
      {"text", "head\n1,2,x", "number 3 of the result file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file name serves every case; opening it for writing cuts off the text of the case
    // before.
    std::ofstream(Work("r.CSV"), std::ios::binary) << c.text;
    VorqNumbers read;
    const LaminatedStep step = ReadVorqResultFile(Work("r.CSV").string(), read);
    if (c.reason.empty()) {
      EXPECT_TRUE(step.ok()) << step.reason;
      // Numbers are indexed from 1. The tenth lies past the first CR and the 44th is the last, so
      // together they show that line ends neither drop nor repeat a number.
      EXPECT_EQ(read(10), 10);
      EXPECT_EQ(read(44), 44);
    } else {
      EXPECT_EQ(step.status, LaminatedStatus::SolutionFailed);
      EXPECT_NE(step.reason.find(c.reason), std::string::npos) << step.reason;
    }
  }
}

// Report pages 1 to 4 from the hand-written result file, against the golden pages beside it.
struct PageCase {
  const char* golden;
  int16_t loadingCondition;
  double activeExtent;
  int16_t units;
  bool withTraditional;
};

// LaminatedLink already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LaminatedPages : public LaminatedLink, public testing::WithParamInterface<PageCase> {};

TEST_P(LaminatedPages, MatchGolden) {
  const PageCase& c = GetParam();
  // A reference into the global project: the page writers take no arguments and find their input
  // there.
  VornaData& v = Project().VornaInput;
  v.NumberEntries = 5;
  v.EntryWidth = 20;
  // Five entries need four centre distances; two different values keep the pillars distinguishable
  // on the pages.
  for (int i = 1; i <= 4; ++i) v.EntryCenters(i) = i <= 2 ? 80 : 75.5;
  v.LoadingCondition = c.loadingCondition;
  v.ActiveGob.Extent = c.activeExtent;
  Units().UnitSystem = c.units;
  PillarModels& m = Models();
  // The results of the other models are set by hand, so the pages rest on fixed numbers and no
  // model has to run first.
  m.results.StageSF(1) = 2.2912;
  m.results.StageSF(2) = 1.7441;
  m.shared.BarrierSF(1)(1) = 3.1;
  m.shared.BarrierSF(2)(1) = 2.904;
  m.shared.BarrierSF(1)(2) = 2.2;
  m.shared.BarrierSF(2)(2) = 2.1;
  m.vorna.RemnantSF(1) = 1.6;
  m.vorna.RemnantSF(2) = 1.55;
  // Old text in all seven buffers tells two things apart: pages 1 to 4 must replace it, while 0, 5
  // and 6 must still hold it at the end.
  for (int p = 0; p <= 6; ++p) Project().OutBuf(p) = "earlier";
  // The accessor returns a reference, and the page writers read the result file from this stored
  // path.
  VorqResultPath() = TESK_TEST_DATA "/hand_VORQ.CSV";

  const LaminatedStep step =
      c.withTraditional ? VORNARuv_WriteResultsWithTrad() : VORNARuv_WriteResults();
  ASSERT_TRUE(step.ok()) << step.reason;
  std::string pages;
  for (int p = 1; p <= 4; ++p)
    pages += "=== page " + std::to_string(p) + " ===\n" + Project().OutBuf(p);
  const fs::path golden = fs::path(TESK_TEST_DATA) / c.golden;
  // With TESK_WRITE_GOLDEN set, the golden file is replaced before it is read, so the comparison
  // below holds whatever the pages contain. The stream is closed at the end of the statement,
  // before ReadAll opens the file.
  if (std::getenv("TESK_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << pages;
  EXPECT_EQ(pages, ReadAll(golden));
  for (int p : {0, 5, 6}) EXPECT_EQ(Project().OutBuf(p), "earlier");
}

// The cases cover loading conditions 0 to 3, an active gob of zero extent, metric units, and the
// comparison with the traditional model both without side gobs and with two.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaminatedPages,
    testing::Values(PageCase{"pages_development.txt", 0, 600, 0, false},
                    PageCase{"pages_active_extent_zero.txt", 1, 0, 0, false},
                    PageCase{"pages_one_side_gob.txt", 2, 600, 0, false},
                    PageCase{"pages_two_side_gobs_metric.txt", 3, 600, 1, false},
                    PageCase{"pages_compared_two_side_gobs.txt", 3, 600, 0, true},
                    PageCase{"pages_compared_development.txt", 0, 600, 0, true}));

// The road with a stand-in library failing in each way the program must catch: the message, no
// page of this or an earlier run, the old result file gone, the last page unchanged.
TEST_F(LaminatedLink, FailedSolutionsLeaveNoPages) {
  struct Case {
    const char* title;
    const char* library;
    LaminatedStatus status;
    std::string message;
  };
  const std::string csv = "_VORQ.CSV";
  const Case cases[] = {
      {"fail", "libVornaRuvStandIn.so", LaminatedStatus::SolutionFailed,
       "Laminated solution failed: the library reported a failure: Input refused: stand-in says "
       "no"},
      {"nofile", "libVornaRuvStandIn.so", LaminatedStatus::SolutionFailed,
       "Laminated solution failed: the result file cannot be read: File not found: " +
           Work("nofile" + csv).string()},
      {"empty", "libVornaRuvStandIn.so", LaminatedStatus::SolutionFailed,
       "Laminated solution failed: the result file " + Work("empty" + csv).string() + " is empty"},
      {"short", "libVornaRuvStandIn.so", LaminatedStatus::SolutionFailed,
       "Laminated solution failed: the result file " + Work("short" + csv).string() +
           " ends after 10 of 44 numbers"},
      {"nan", "libVornaRuvStandIn.so", LaminatedStatus::SolutionFailed,
       "Laminated solution failed: number 12 of the result file " + Work("nan" + csv).string() +
           " is not a number: \"nan\""},
      {"noentry", "libYorbRuvNoEntry.so", LaminatedStatus::RunTimeError,
       "Error VORNAParm: Can't find DLL entry point VORNA_Run_RUV in libYorbRuvNoEntry.so"},
      {"nolibrary", "libNoSuchVorna.so", LaminatedStatus::RunTimeError,
       "Error VORNAParm: File not found: libNoSuchVorna.so"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    test::ScriptedMessagePort port;
    Project().CurrentFileName = std::string("/projects/") + c.title + ".TKR";
    Project().VornaInput = ThreeEntries();
    for (int p = 0; p <= 6; ++p) Project().OutBuf(p) = "earlier";
    Project().OutBufLastPage = 3;
    // A complete result file of an earlier run is placed where this run's output belongs. If the
    // program did not remove it, a library that writes nothing would appear to have succeeded.
    fs::copy_file(TESK_TEST_DATA "/hand_VORQ.CSV", Work(c.title + csv),
                  fs::copy_options::overwrite_existing);

    // The first argument 1 asks for the laminated model alone; RealLibraryRoads uses 2 for the
    // comparison.
    const LaminatedStep step = RunLaminatedModel(1, nullptr, c.library);
    EXPECT_EQ(step.status, c.status);
    EXPECT_EQ(step.message(), c.message);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(Project().OutBuf(p), "") << p;
    // The page texts are cleared, but the last-page number keeps the 3 set above.
    EXPECT_EQ(Project().OutBufLastPage, 3);
    if (c.status == LaminatedStatus::RunTimeError || std::string(c.title) == "fail" ||
        std::string(c.title) == "nofile") {
      EXPECT_FALSE(fs::exists(Work(c.title + csv)));  // the earlier run's file is never read
    }
    EXPECT_TRUE(port.boxes().empty());  // the caller shows message()
  }
}

TEST_F(LaminatedLink, UnwritableInputNeverCallsTheLibrary) {
  test::ScriptedMessagePort port;
  Project().CurrentFileName = "/projects/failing.TKR";
  Project().VornaInput = ThreeEntries();
  // The folder takes the input file's name, so the input cannot be written and the run has to stop
  // before the solver call.
  fs::create_directory(Work("failing.VORQ"));
  const LaminatedStep step = RunLaminatedModel(1, nullptr, "libVornaRuvStandIn.so");
  EXPECT_EQ(step.status, LaminatedStatus::InputNotWritten);
  // The user has already seen the box for the failed write, so the message is empty and a caller
  // that shows message() has nothing to repeat.
  EXPECT_EQ(step.message(), "");
  EXPECT_EQ(port.boxes().size(), 1u);                  // the classifier's
  EXPECT_FALSE(fs::exists(Work("failing_VORQ.log")));  // the stand-in would have written it
}

// A side-gob extent typed far too large gives, through the real library, the pages of a gob as
// wide as the library's reach, and the project keeps the extent as entered.
TEST_F(LaminatedLink, AVeryWideSideGobGivesThePagesOfItsReach) {
  test::ScriptedMessagePort port;
  // Captured by reference: after a call of pages, v still holds the extent of that call. The input
  // line built further down relies on this.
  VornaData v = ThreeEntries();
  const auto pages = [&](double extent) {
    v.SideGob1.Extent = extent;
    // The whole input is set again for each run, because a run can change the project's input, as
    // MultipleSeam in the next test shows.
    Project().VornaInput = v;
    Project().CurrentFileName = "/projects/wide.TKR";
    const LaminatedStep step = RunLaminatedModel(1, nullptr);
    EXPECT_TRUE(step.ok()) << step.message();
    EXPECT_EQ(Project().VornaInput.SideGob1.Extent, extent);
    std::vector<std::string> out;
    // The pages are copied out, since the second run writes to the same buffers.
    for (int i = 1; i <= 4; ++i) out.push_back(Project().OutBuf(i));
    return out;
  };
  const std::vector<std::string> wide = pages(54300);
  // Here v has the extent 54300 from the call above. Reading the program's own line back gives the
  // library's view of the input, from which SideGobReach finds the widest extent that still
  // matters.
  const vorq::VorqParse parsed = vorq::ParseVorqLine(VORNARuvInputLine(v, 0));
  ASSERT_TRUE(parsed.ok) << parsed.reason;
  EXPECT_EQ(wide, pages(vorq::SideGobReach(parsed.input)));
  // Guards the comparison above: two runs with empty pages would also be equal.
  EXPECT_NE(wide[2], "");
  EXPECT_TRUE(port.boxes().empty());
}

// The real library on a test project: laminated alone, then compared with the traditional model.
TEST_F(LaminatedLink, RealLibraryRoads) {
  test::ScriptedMessagePort port;
  ASSERT_TRUE(FileOpen(Project(), TESK_ANALYSIS_DATA "/dev_retreat_two_gobs.tkr",
                       NewProjectOptionsFromSettings()));
  // Set to 1 so that the 0 checked after the run can only come from the run itself.
  Project().VornaInput.MultipleSeam = 1;

  LaminatedStep step = RunLaminatedModel(1, nullptr);
  ASSERT_TRUE(step.ok()) << step.message();
  EXPECT_EQ(Project().VornaInput.MultipleSeam, 0);
  EXPECT_EQ(Project().OutBufLastPage, 4);
  // rfind with position 0 can match only at the very start, so a result of 0 means that the page
  // begins with this text.
  EXPECT_EQ(Project().OutBuf(1).rfind("[TESK-RUV STABILITY FACTORS]\r\n\r\nDevelopment....", 0),
            0u);
  EXPECT_NE(Project().OutBuf(3).find("Second Side"), std::string::npos);
  EXPECT_EQ(Project().OutBuf(5), "");
  // The port is shared by both runs. No box up to here means that the single one counted at the
  // end belongs to the comparison.
  EXPECT_TRUE(port.boxes().empty());

  // The comparison adds a fifth page to the four laminated ones and changes the heading of page 1
  // to two columns.
  step = RunLaminatedModel(2, nullptr);
  ASSERT_TRUE(step.ok()) << step.message();
  EXPECT_EQ(Project().OutBufLastPage, 5);
  EXPECT_EQ(Project().OutBuf(1).rfind("[VORNA STABILITY FACTORS]\r\n" + std::string(45, ' ') +
                                          "TESK-RUV   TESK-TRADITIONAL\r\n",
                                      0),
            0u);
  EXPECT_NE(Project().OutBuf(5), "");  // the traditional remnant page
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.last().prompt,
            "Results from the Traditional Overburden VORNA will be included in the results without "
            "any warnings. "
            "Results should be used with caution.");
}

}  // namespace
}  // namespace tesk
