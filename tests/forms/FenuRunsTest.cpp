// The longwall form's run over the working records: the single-seam report against figures worked
// out by hand, a run that cannot be made, and a multiple-seam run that prints what a fresh start
// prints whatever single-seam run came before it.
#include "forms/FenuRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "multiseam/RunCases.h"
#include "project/ProjectState.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "support/ProjectRuns.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

// The number printed after `label` and its dot leader, thousands separators skipped; NaN when the
// page has no such label.
double PrintedValue(const std::string& page, const std::string& label) {
  const size_t at = page.find(label + ".");
  if (at == std::string::npos) return std::nan("");
  std::string number;
  for (size_t i = page.find_first_not_of(". ", at + label.size());
       i < page.size() && std::string("0123456789.,E+-").find(page[i]) != std::string::npos; ++i)
    if (page[i] != ',') number += page[i];
  return std::stod(number);
}

class FenuRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetRunState();
    savedShared_ = Folders().SharedTempPath;
  }
  void TearDown() override {
    Folders().SharedTempPath = savedShared_;
    test::ResetRunState();
  }
  // The multiple-seam project of the run tests as the form would hand it over, work files here.
  void LoadMultipleSeam() {
    settings().iOptDir = 3;
    Folders().SharedTempPath = dir.path().string() + "/";
    test::LongwallMultiSeam(Project());
    Project().CurrentFileName = "/projects/lwms.TKR";
    test::LoadWorkingRecords(false);
  }
  static std::vector<std::string> Pages() {
    std::vector<std::string> pages;
    for (int16_t page = 0; page <= 6; ++page) pages.push_back(Project().OutBuf(page));
    return pages;
  }
  test::ScriptedMessagePort port;
  test::TempDir dir;
  std::string savedShared_;
};

// A small gate system worked out by hand from the model's formulas, apart from the run: 3 entries
// 20 ft wide on 80 ft centres, crosscuts 100 ft apart at right angles, an 8 ft seam of 900 psi
// coal under 1000 ft of 160 pcf cover, a 200 ft zone breadth, arch factor 1 (nothing shed), one
// panel of 1000 ft with a 21 degree abutment angle and no barrier. The report gives the
// development, headgate and bleeder stability factors and the pillar figures these come from.
TEST_F(FenuRunsTest, SingleSeamReportGivesTheHandWorkedLongwallFigures) {
  ProjectState& p = Project();
  p.TeskFormData = {1, 0, 1, 0};
  FenuData& f = p.FenuFormData;
  f = FenuData{};
  f.EntryHeight = 8;
  f.DepthCover = 1000;
  f.EntryWidth = 20;
  f.XcutSpacing = 100;
  f.XcutAngle = 90;
  f.NumberEntries = 3;
  f.EntryCenters(1) = 80;
  f.EntryCenters(2) = 80;
  f.CoalStrength = 900;
  f.UnitWeight = 160;
  f.BreadthAMZ = 200;
  f.ArchFactor = 1;
  f.LoadingSelection = 2;
  f.CMRR = 50;
  f.SuggestedTailgateSF = 1;
  f.ActiveGob = {0, 21};
  f.SideGob1 = {1000, 21, 0, 0};
  test::LoadWorkingRecords(false);

  // Pillars 60 ft wide (80 ft centres less the entry) and 80 ft long (the crosscut spacing less the
  // entry): strength S1 (0.64 + 0.54 w / h - 0.18 w^2 / (h L)), two rows of B / X = 2 pillars each
  // in the zone. Loads in lb, printed in tons a foot of gate entry.
  const double strengthPsi = 900 * (0.64 + 0.54 * 60 / 8 - 0.18 * 60 * 60 / (8 * 80));  // 3309.75
  const double capacity = 2 * 2 * strengthPsi * 144 * 60 * 80;
  // Tributary load over the zone: gamma H B W. The panel is supercritical (500 ft > H tan 21), so
  // its side load is gamma H^2 tan 21 / 2 a foot; with no barrier and one panel it is reduced by
  // R = 1 - ((D - W) / D)^3, D = 9.3 sqrt(H), and the headgate takes half of that.
  const double development = 160.0 * 1000 * 200 * 160;
  const double sideFoot = 160.0 * 1000 * 1000 * std::tan(21 * std::acos(-1.0) / 180) / 2;
  const double d = 9.3 * std::sqrt(1000.0);
  const double side = sideFoot * 200 * (1 - std::pow((d - 160) / d, 3));
  const double perFoot = 1.0 / (200 * 2000);  // lb over the breadth -> tons a foot

  ASSERT_TRUE(FENU_Solve());
  EXPECT_TRUE(port.boxes().empty());
  const std::string& sf = Project().OutBuf(1);
  EXPECT_NEAR(PrintedValue(sf, "Development Loading"), capacity / development, 0.005);  // 1.79
  EXPECT_NEAR(PrintedValue(sf, "Headgate Loading"), capacity / (development + side / 2), 0.005);
  EXPECT_NEAR(PrintedValue(sf, "Bleeder Loading"), capacity / (development + side), 0.005);
  EXPECT_EQ(sf.find("TAILGATE Loading"), std::string::npos) << "one panel: three stages";

  const std::string& system = Project().OutBuf(2);
  EXPECT_NEAR(PrintedValue(system, "First Side Abutment Load"), sideFoot / 2000, 0.5);
  const std::string loads = system.substr(system.find("[DESIGN LOADINGS"));
  const struct {
    const char* stage;
    double lb;
  } stages[] = {{"Development Loading", development},
                {"Headgate Loading", development + side / 2},
                {"Bleeder Loading", development + side}};
  for (const auto& stage : stages)
    EXPECT_NEAR(PrintedValue(loads, stage.stage), stage.lb * perFoot, 0.5) << stage.stage;
  EXPECT_EQ(loads.find("Tailgate Loading"), std::string::npos) << "one panel: three stages";

  const std::string& pillars = Project().OutBuf(3);
  EXPECT_NE(pillars.find("  3309.75  "), std::string::npos) << "strength " << strengthPsi;
  EXPECT_NEAR(PrintedValue(pillars, "Total Load"), capacity * perFoot, 0.005e4);
}

TEST_F(FenuRunsTest, RunThatCannotBeMadeTellsAndClearsPagesOneToSix) {
  struct Case {
    const char* name;
    void (*records)();
    const char* message;  // start of the one box shown
    bool logged;          // the box went to the history pane
  };
  const Case cases[] = {
      {"empty records (refused by the model's check)", [] {}, "", true},
      {"arch factor 0 (a fault in the model)",
       [] {
         ASSERT_TRUE(test::OpenAndRun("longwall_five_stages.tkr"));
         Project().FenuInput.AutoArch = 0;
         Project().FenuInput.ArchFactor = 0;  // every stage load is 0
       },
       "Error FENUParm: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetRunState();
    c.records();
    test::ScriptedMessagePort boxes;
    History().clear();
    for (int16_t page = 1; page <= 6; ++page) Project().OutBuf(page) = "earlier run";
    EXPECT_FALSE(FENU_Solve());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last().prompt.rfind(c.message, 0), 0u) << boxes.last().prompt;
    EXPECT_EQ(!test::HistoryLines().empty(), c.logged);
    for (int16_t page = 1; page <= 6; ++page) EXPECT_TRUE(Project().OutBuf(page).empty()) << page;
  }
}

TEST_F(FenuRunsTest, MultipleSeamRunAfterATwoPanelRunPrintsAsAfterAFreshStart) {
  LoadMultipleSeam();
  ASSERT_TRUE(FENU_Solve());
  EXPECT_EQ(Project().OutBufLastPage, 4);
  const std::vector<std::string> fresh = Pages();

  // Both side panels and all five stages: every stage value of the data page is filled.
  ASSERT_TRUE(test::OpenAndRun("longwall_five_stages.tkr"));
  LoadMultipleSeam();
  ASSERT_TRUE(FENU_Solve());
  const std::vector<std::string> after = Pages();
  // (Page 0 names the earlier project's title; the pages of results are those of a fresh start.)
  for (int page = 1; page <= 4; ++page) EXPECT_EQ(after[page], fresh[page]) << "page " << page;
  EXPECT_TRUE(port.boxes().empty());
}

// The stage names (lower-case first words) of the lines of `page` from the line after `head` to
// the first line that does not start with a stage: the stability factors, or the design loadings.
std::vector<std::string> StagesListed(const std::string& page, const std::string& head) {
  static const std::vector<std::string> known = {"development", "headgate", "bleeder", "tailgate",
                                                 "isolated"};
  std::vector<std::string> stages;
  size_t at = page.find(head);
  if (at == std::string::npos) return stages;
  at = page.find_first_not_of("\r\n", page.find('\n', at));
  while (at != std::string::npos && at < page.size()) {
    const size_t end = page.find("\r\n", at);
    std::string word;
    for (size_t i = page.find_first_not_of("* ", at); i < end && std::isalpha(page[i]); ++i)
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(page[i])));
    if (std::find(known.begin(), known.end(), word) == known.end()) break;
    stages.push_back(word);
    at = end == std::string::npos ? end : end + 2;
  }
  return stages;
}

// The design loadings of the pillar-system page list exactly the stages whose stability factors
// the report gives: a one-panel layout has no tailgate or isolated load to offer.
TEST_F(FenuRunsTest, DesignLoadingsListTheStagesOfTheStabilityFactors) {
  const struct {
    const char* name;
    double panel1, panel2;
    int16_t loading, multipleSeam;
    std::vector<std::string> stages;
  } cases[] = {
      {"no panel", 0, 0, 3, 0, {"development"}},
      {"development loading only", 1000, 1000, 0, 0, {"development"}},
      {"one panel", 1000, 0, 3, 0, {"development", "headgate", "bleeder"}},
      {"two panels",
       1000,
       1000,
       3,
       0,
       {"development", "headgate", "bleeder", "tailgate", "isolated"}},
      {"second panel alone",
       0,
       1000,
       3,
       0,
       {"development", "headgate", "bleeder", "tailgate", "isolated"}},
      {"multiple seam", 1000, 1000, 3, 1, {"development"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetRunState();
    LoadMultipleSeam();
    FenuData& f = Project().FenuFormData;
    f.SideGob1.Extent = c.panel1;
    f.SideGob2.Extent = c.panel2;
    f.LoadingSelection = c.loading;
    f.MultipleSeam = c.multipleSeam;
    f.CMRR = 45;
    f.SuggestedTailgateSF = 1.2f;
    test::LoadWorkingRecords(false);
    ASSERT_TRUE(FENU_Solve());
    // A multiple-seam report puts its own page first.
    const int16_t first = c.multipleSeam != 0 ? 2 : 1;
    EXPECT_EQ(StagesListed(Project().OutBuf(first), "[TESK PILLAR STABILITY FACTORS]"), c.stages);
    EXPECT_EQ(StagesListed(Project().OutBuf(first + 1), "[DESIGN LOADINGS"), c.stages);
  }
  EXPECT_TRUE(port.boxes().empty());
}

}  // namespace
}  // namespace tesk
