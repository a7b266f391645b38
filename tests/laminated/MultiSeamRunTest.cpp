// A development and a longwall multiple-seam case from the working records to the grid, the
// solver input, the real solver library loaded by name, and back to the averages and the stress
// profile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "analysis/PillarModelWork.h"
#include "laminated/LaminatedState.h"
#include "laminated/SolverCall.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "support/CommaLocale.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

class MultiSeamRun : public testing::Test {
 protected:
  void SetUp() override {
    Project().reset();
    Plan().reset();
    Laminated().reset();
    Models() = PillarModels{};
    ResetSettings();
    settings().CellSizeEnglish = 2;
    // Work files in the shared temporary folder, here a fresh one.
    settings().iOptDir = 3;
    savedShared = Folders().SharedTempPath;
    Folders().SharedTempPath = dir.path().string() + "/";
  }
  void TearDown() override {
    Folders().SharedTempPath = savedShared;
    Models() = PillarModels{};
    Project().reset();
    Plan().reset();
    Laminated().reset();
  }

  // The run's road through the work files of the project named `name`.
  void SolveAndRead(const std::string& name, int16_t caller) {
    Project().CurrentFileName = "/projects/" + name + ".TKR";
    const std::string input = GetWorkFileName(Project().CurrentFileName, ".in2");
    if (settings().iOptDir == 3) {
      EXPECT_EQ(input, dir.path().string() + "/" + name + ".in2");
    }
    ASSERT_TRUE(WriteRuv2DInputFile(input));
    ASSERT_TRUE(RunYorbRuv(input, caller)) << "solver failed";
    avg = ReadCriticalStresses(GetWorkFileName(Project().CurrentFileName, ".yo1"));
    ReadSolverSeamResults();
    ReadSolverStressProfile();
  }

  // What every solved case must show: finite values, stress-free openings, loaded pillars, and
  // x coordinates at the elements' right edges.
  void CheckProfile() {
    const GridParams& g = Laminated().Grid;
    const StressProfile& p = Laminated().Profile;
    for (float v : avg) EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(avg[0], 0);
    ASSERT_EQ(p.Elements(), g.NumElements);
    const int active = g.CriticalSeam;
    int pillars = 0;
    for (int e = 1; e <= g.NumElements; ++e) {
      EXPECT_FLOAT_EQ(p.X(e), g.ElementWidth * e);
      for (int v = 1; v <= kSeamResultValues; ++v) {
        ASSERT_TRUE(std::isfinite(p.SeamResult(1, v, e)) && std::isfinite(p.SeamResult(2, v, e)));
      }
      const char code = Laminated().Codes(active, e);
      if (code == kCodeOpening) {
        EXPECT_EQ(p.Profile(2, e), 0) << e;
      } else {
        EXPECT_GT(p.Profile(2, e), 0) << e;
        EXPECT_GT(p.SeamResult(active, 2, e), 0) << e;
        ++pillars;
      }
    }
    EXPECT_GT(pillars, 0);
  }

  test::ScriptedMessagePort port;
  test::TempDir dir;
  std::array<float, 3> avg{};
  std::string savedShared;
  const RowSpacingTable& modelRows = Models().shared.RowXcutSpacing;
};

// Development working records: four entries 20 ft wide at 80 ft centres and crosscut spacing,
// 800 ft deep, 60 ft above a 500 ft gob.
void SetDevelopmentCase() {
  ProjectState& p = Project();
  p.TeskInput.Method = 0;
  VornaData& v = p.VornaInput;
  v.EntryHeight = 7;
  v.DepthCover = 800;
  v.EntryWidth = 20;
  v.XcutSpacing = 80;
  v.XcutAngle = 90;
  v.NumberEntries = 4;
  for (int k = 1; k <= 3; ++k) {
    v.EntryCenters(k) = 80;
    Plan().VornaRowGeom.RowXcutSpacing(k) = 80;
    Plan().VornaRowGeom.RowXcutAngle(k) = 90;
  }
  YorbData& y = p.YorbInput;
  y.PrevMining = 0;
  y.Vertical = 0;
  y.Interburden = 60;
  y.SeamThickness = 6;
  y.GobWidth = 500;
}

TEST_F(MultiSeamRun, DevelopmentCaseOverAGob) {
  SetDevelopmentCase();
  ASSERT_TRUE(CreateMultiSeamGrid());
  EXPECT_EQ(Laminated().Grid.NumElements, 450);
  EXPECT_EQ(Laminated().Grid.CriticalSeam, 1);
  EXPECT_EQ(modelRows(3), 80);
  SolveAndRead("devcase", kCallerDevelopmentForm);
  EXPECT_TRUE(port.boxes().empty());
  CheckProfile();
  // Over the gob edge the pillar carries more than it would alone.
  EXPECT_GT(avg[2], avg[0]);
}

// Another user made the per-user temporary folder first: the run works in a fresh private folder
// and leaves that one alone.
TEST_F(MultiSeamRun, RunsWhenAnotherUserOwnsThePerUserFolder) {
  const test::ScopedEnv tmpdir("TMPDIR", dir.path().string());
  const fs::path foreign = dir.path() / ("tesk-ruv-" + std::to_string(::getuid()));
  test::PlantForeignFolder(foreign);
  settings().iOptDir = 1;
  SetDevelopmentCase();
  ASSERT_TRUE(CreateMultiSeamGrid());
  SolveAndRead("devcase", kCallerDevelopmentForm);
  EXPECT_TRUE(port.boxes().empty());
  CheckProfile();
  const fs::path input = GetWorkFileName(Project().CurrentFileName, ".in2");
  EXPECT_TRUE(fs::is_regular_file(input));
  EXPECT_EQ(input.parent_path().parent_path(), dir.path());
  EXPECT_EQ(input.parent_path().filename().string().rfind(foreign.filename().string() + "-", 0),
            0u);
  EXPECT_TRUE(fs::is_empty(fs::canonical(foreign))) << "nothing written into the foreign folder";
}

TEST_F(MultiSeamRun, LongwallCaseUnderARemnantPillar) {
  ProjectState& p = Project();
  p.TeskInput.Method = 1;
  FenuData& f = p.FenuInput;
  f.EntryHeight = 8;
  f.DepthCover = 900;
  f.EntryWidth = 18;
  f.XcutSpacing = 120;
  f.XcutAngle = 90;
  f.NumberEntries = 3;
  f.AdvancedGeometry = 1;
  f.EntryCenters(1) = 100;
  f.EntryCenters(2) = 100;
  Plan().FenuRowGeom.RowXcutSpacing(1) = 120;
  Plan().FenuRowGeom.RowXcutSpacing(2) = 140;
  YorbData& y = p.FenuYorbInput;
  y.PrevMining = 1;
  y.Vertical = 1;
  y.Interburden = 80;
  y.SeamThickness = 6;
  y.GobWidth1 = 400;
  y.RemnantWidth = 120;
  y.GobWidth2 = 400;

  ASSERT_TRUE(CreateMultiSeamGrid());
  const GridParams& g = Laminated().Grid;
  EXPECT_EQ(g.CriticalSeam, 2);
  EXPECT_EQ(g.SeamDepth(1), 820);
  EXPECT_EQ(modelRows(2), 140);
  SolveAndRead("lwcase", kCallerLongwallForm);
  EXPECT_TRUE(port.boxes().empty());
  CheckProfile();
  // The other seam's gob carries less than the remnant pillar above it.
  const StressProfile& pr = Laminated().Profile;
  const int remnantMiddle = 100 + 200 + 30;  // gob 1 and side 200 elements, remnant 60
  const int gobMiddle = 100 + 100;
  EXPECT_EQ(Laminated().Codes(1, remnantMiddle), kCodeOtherCoal);
  EXPECT_EQ(Laminated().Codes(1, gobMiddle), kCodeGob);
  EXPECT_GT(pr.SeamResult(1, 2, remnantMiddle), pr.SeamResult(1, 2, gobMiddle));
  // Under the remnant's edge the pillar carries more than it would alone.
  EXPECT_GT(avg[2], avg[0]);
}

TEST_F(MultiSeamRun, CommaLocaleChangesNothing) {
  SetDevelopmentCase();
  ASSERT_TRUE(CreateMultiSeamGrid());
  SolveAndRead("pointcase", kCallerDevelopmentForm);
  const auto plain = avg;
  const float plainProfile = Laminated().Profile.Profile(1, 200);
  test::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma locale";
  SolveAndRead("commacase", kCallerDevelopmentForm);
  EXPECT_EQ(avg, plain);
  EXPECT_EQ(Laminated().Profile.Profile(1, 200), plainProfile);
}

TEST_F(MultiSeamRun, WorkOptionWithoutAFolderIsAnError) {
  settings().iOptDir = 7;
  try {
    ReadSolverStressProfile();
    FAIL() << "expected an error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 76);
    EXPECT_EQ(e.description(),
              "Path not found: no folder is chosen for the work files. Choose one under "
              "\"Temporary file location\" in Utilities > Options.");
  }
}

}  // namespace
}  // namespace tesk
