// The multiple-seam report page through VORNA_MultiSeamCalc / FENU_MultiSeamCalc on set working
// records and model results: golden pages (checked line by line against the page's layout when
// they were made), and the page's rules that the golden cases do not show on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "project/BatchResults.h"
#include "analysis/MultiSeamUnits.h"
#include "analysis/PillarModelWork.h"
#include "multiseam/YorbCalc.h"
#include "multiseam/YorbReport.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF line ends that the page uses, so the comparison is byte for byte. A
// file that cannot be opened gives an empty string, and the golden test then reports a difference.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The page functions read their input from process-wide state and leave the page in OutBuf, so
// each test fills the working records and the model results directly and then calls Page1.
// Clearing that state before and after each test keeps the order of tests from mattering.
class YorbPage : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Static and separate from SetUp because table-driven tests call it between rows. Batch() is not
  // included; a test that reads the batch slots must reset them itself.
  static void Reset() {
    Project().reset();
    Models() = PillarModels{};
    Yorb().reset();
    Units().reset();
    ResetSettings();
  }

  // English development case: depth 900 ft, W = 240 ft, Fpa 0.9, overmining 80 ft under a gob.
  static void Development(int16_t loading, int16_t retreat) {
    // At 900 ft the suggested factor is 1.5 - 0.2 x 250 / 350 = 1.357, so the development factor
    // 1.424 lies above it and the retreat factor 1.206 below. The four barrier factors all exceed
    // 2, so whichever is picked, the reduced value applies.
    ProjectState& p = Project();
    VornaData& v = p.VornaInput;
    v.DepthCover = 900;
    v.EntryHeight = 7;
    v.NumberEntries = 4;
    for (int i = 1; i <= 3; ++i) v.EntryCenters(i) = 80;
    v.ArchFactor = 0.9f;
    v.LoadingCondition = loading;
    v.PillarRecovery = retreat;
    v.ActiveGob.Extent = 300;
    YorbData& y = p.YorbInput;
    y.Vertical = 0;
    y.PrevMining = 0;
    y.Interburden = 80;
    y.SeamThickness = 6;
    y.CMRR = 45;
    PillarModelResults& r = Models().results;
    // Stresses are in psi before the arch factor: 1200 is reported as 0.9 x 1200 = 1080.
    r.SFResults.SingleSeamDevStress = 1200;
    r.SFResults.DevAbutmentStress = 150;
    r.SFResults.TotalDevStress = 1750;
    r.SFResults.RetreatAbutmentStress = 600;
    r.SFResults.TotalRetreatStress = 2350;
    r.AvgStresses(2) = 400;
    r.SingleSeamResults(1) = 1.424;
    r.SingleSeamResults(2) = 1.206;
    Models().shared.BarrierSF(1)(1) = 2.8;
    Models().shared.BarrierSF(1)(2) = 3.1;
    Models().shared.BarrierSF(2)(1) = 2.4;
    Models().shared.BarrierSF(2)(2) = 2.2;
  }

  // Metric development case: 480 m deep (over the 450 m of the database), undermining 12 m below
  // a remnant pillar 120 m wide, CMRR 78.
  static void DevelopmentMetric(int16_t loading, int16_t retreat) {
    // Starting from the English case keeps its stresses and factors; only the record lengths are
    // replaced. The model results stay in psi in a metric run too.
    Development(loading, retreat);
    // The unit system and the multiple-seam metric switch are separate state and have to agree.
    Units().UnitSystem = 1;
    Yorb().YorbMetric = 1;
    VornaData& v = Project().VornaInput;
    v.DepthCover = 480;
    v.EntryHeight = 2.2;
    for (int i = 1; i <= 3; ++i) v.EntryCenters(i) = 30;
    v.ActiveGob.Extent = 90;
    YorbData& y = Project().YorbInput;
    y.Vertical = 1;
    y.PrevMining = 1;
    y.Interburden = 12;
    y.SeamThickness = 2;
    y.RemnantWidth = 120;
    y.CMRR = 78;
    // Above the metric stress limit of about 3626 psi even after the arch factor: 0.9 x 4100 =
    // 3690.
    Models().results.SFResults.TotalRetreatStress = 4100;
  }

  // English longwall case: 1200 ft deep, overmining 45 ft over a remnant pillar, CMRR 35.
  static void Longwall(bool metric) {
    ProjectState& p = Project();
    FenuData& f = p.FenuInput;
    // The metric figures are rounded, not exact conversions (365 m is 1197.5 ft), so the two
    // longwall pages are separate cases and their numbers need not match.
    f.DepthCover = metric ? 365 : 1200;
    f.EntryHeight = metric ? 2.4 : 8;
    f.NumberEntries = 3;
    f.ArchFactor = 0.85f;
    YorbData& y = p.FenuYorbInput;
    y.Vertical = 0;
    y.PrevMining = 1;
    y.Interburden = metric ? 14 : 45;
    y.SeamThickness = metric ? 1.5f : 5;
    y.RemnantWidth = metric ? 30 : 100;
    y.CMRR = 35;
    PillarModelResults& r = Models().results;
    r.SFResults.SingleSeamDevStress = 1500;
    r.SFResults.DevAbutmentStress = 250;
    r.SFResults.TotalDevStress = 2250;
    r.AvgStresses(2) = 500;
    r.FenuSingleSeamResults(1) = 1.236;
    if (metric) {
      Units().UnitSystem = 1;
      Yorb().YorbMetric = 1;
    }
  }

  // Errors pass through to the caller, and OutBuf(1) then still holds what it held before the
  // call.
  static std::string Page1(bool development) {
    int16_t page = 1;
    if (development)
      VORNA_MultiSeamCalc(page);
    else
      FENU_MultiSeamCalc(page);
    return Project().OutBuf(1);
  }
};

struct Golden {
  const char* file;
  std::function<void()> set;
  bool development;
  bool hasRetreat;
};

TEST_F(YorbPage, GoldenPages) {
  const Golden cases[] = {
      {"dev_lc0_english.txt", [] { Development(0, 0); }, true, false},
      {"dev_lc1_english.txt", [] { Development(1, 0); }, true, true},
      {"dev_lc3_english.txt",
       [] {
         Development(3, 1);
         // Suggested 1.5 at 600 ft; retreat 1.4 with strong barriers and a narrow system: the
         // narrow-panel alternative; 150 ft is GREEN for development, YELLOW for retreat.
         Project().VornaInput.DepthCover = 600;
         // Critical interburden without support is 340 - 105 ln(45 - 20) + 83 S. S = 0.9 x 1.75
         // ksi gives about 133 ft for development and S = 0.9 x 2.35 ksi about 178 ft for retreat,
         // so 150 ft falls between them.
         Project().YorbInput.Interburden = 150;
         Models().results.SingleSeamResults(2) = 1.4;
       },
       true, true},
      {"dev_lc0_metric.txt", [] { DevelopmentMetric(0, 0); }, true, false},
      {"dev_lc1_metric.txt",
       [] {
         DevelopmentMetric(1, 1);
         Project().VornaInput.ActiveGob.Extent =
             0;  // one factor row, retreat stresses all the same
       },
       true, true},
      {"dev_lc3_metric.txt", [] { DevelopmentMetric(3, 1); }, true, true},
      {"longwall_english.txt", [] { Longwall(false); }, false, false},
      {"longwall_metric.txt", [] { Longwall(true); }, false, false},
  };
  for (const Golden& g : cases) {
    SCOPED_TRACE(g.file);
    Reset();
    g.set();
    // Preset to the opposite of the expected value, so the check after the run passes only if the
    // run itself wrote the flag.
    Yorb().YorbHasRetreat = !g.hasRetreat;
    const std::string page = Page1(g.development);
    const fs::path expected = fs::path(TESK_TEST_DATA) / g.file;
    if (page != ReadFile(expected)) {
      const fs::path actual = fs::path(TESK_BIN_DIR) / (std::string(g.file) + ".actual");
      // The differing page goes to the build directory, never over the golden file, so the two can
      // be compared before a golden is replaced.
      std::ofstream(actual, std::ios::binary) << page;
      ADD_FAILURE() << "page differs from " << expected << "; written to " << actual;
    }
    EXPECT_EQ(Yorb().YorbHasRetreat, g.hasRetreat);
  }
}

TEST_F(YorbPage, EqualFactorGetsNoComparisonLine) {
  // At the default 900 ft the suggested value is not a round number; 600 ft makes it exactly 1.5,
  // so the factor can equal it and neither "exceeds" nor "less than" applies.
  Development(0, 0);
  Project().VornaInput.DepthCover = 600;  // suggested 1.5
  Models().results.SingleSeamResults(1) = 1.5;
  const std::string page = Page1(true);
  EXPECT_EQ(page.find("suggested value"), std::string::npos);
}

TEST_F(YorbPage, MetricNumbers) {
  // 1450 psi with Fpa 1 prints as 10.00 MPa (9.997); a critical interburden of 100 ft as 30.5 m.
  YorbModelInput in;
  in.Metric = true;
  in.ArchFactor = 1;
  in.SingleSeamDevStress = 1450;
  YorbResultsRec r;
  r.CritInterburdenDev = {100, 50};
  // The writer is called directly with an empty assessment, so only number conversion and layout
  // are tested. The line breaks in the search strings pin whole lines, including the width of the
  // dot leader.
  const std::string page = WriteYorbPage(in, r, YorbAssessment{}, " (m)", " (MPa)").Text;
  EXPECT_NE(page.find("\r\nSingle seam development stress....................10.00 (MPa)*\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("\r\n  Critical Interburden for Development............30.5 (m)\r\n"),
            std::string::npos);
  // The label is the same as above; this is the second value of the pair, with support: 50 ft =
  // 15.24 m.
  EXPECT_NE(page.find("\r\n  Critical Interburden for Development............15.2 (m)\r\n"),
            std::string::npos);
}

TEST_F(YorbPage, BatchSlotsOnlyFromAnEnglishDevelopmentPage) {
  Batch().reset();
  Development(3, 1);
  Page1(true);
  const auto slot = [](int i) { return Batch().BatchResults(i); };
  // The product is formed in double and narrowed once, because the slots are compared exactly and
  // a float product could differ in the last bit.
  const auto fpa = [](double stress) { return static_cast<float>(double(0.9f) * stress); };
  // Stability factors go into the slots rounded to two decimals, 1.424 to 1.42 and 1.206 to 1.21,
  // while stresses and interburdens keep full float precision.
  EXPECT_EQ(slot(1), 1.42f);
  EXPECT_EQ(slot(2), 1.21f);
  EXPECT_EQ(slot(3), fpa(1200));
  EXPECT_EQ(slot(4), fpa(400));
  // The development abutment stress sits in slot 17, outside the order of the other stresses.
  EXPECT_EQ(slot(17), fpa(150));
  EXPECT_EQ(slot(5), fpa(1750));
  EXPECT_EQ(slot(6), fpa(600));
  EXPECT_EQ(slot(7), fpa(2350));
  const YorbResultsRec& r = Yorb().YorbResults;
  EXPECT_EQ(slot(8), r.CritInterburdenDev[0]);
  EXPECT_EQ(slot(9), r.CritInterburdenDev[1]);
  EXPECT_EQ(slot(10), r.CritInterburdenRet[0]);
  EXPECT_EQ(slot(11), r.CritInterburdenRet[1]);
  for (const std::function<void()>& set : std::vector<std::function<void()>>{
           [] { DevelopmentMetric(3, 1); }, [] { Longwall(false); }}) {
    Reset();
    // The slots still hold the values of the English page; without this reset the zero checks
    // below would fail.
    Batch().reset();
    set();
    // After Reset only the longwall setup gives FenuInput any entries, so a count of zero
    // identifies the development case.
    Page1(Project().FenuInput.NumberEntries == 0);
    for (int i = 1; i <= 17; ++i) EXPECT_EQ(slot(i), 0) << i;
  }
}

TEST_F(YorbPage, MetricRecordsAreReadInFeet) {
  struct Depth {
    double metres;
    double suggested;
    bool warning4;
  };
  // 305 m is just over 1000 ft: 1.3 with W = 90 m (295 ft) and no side gobs (B = 10000).
  for (const Depth d : {Depth{305, 1.3, false}, Depth{400, 1.3, false}, Depth{500, 1.3, true},
                        Depth{250, 1.5 - 0.2 * (250 * FtPerM - 650) / 350, false}}) {
    Reset();
    DevelopmentMetric(1, 0);
    Project().VornaInput.DepthCover = d.metres;
    // The input builder converts record lengths to feet once, and the model then works in feet
    // throughout. For 250 m that is 820.2 ft and a suggested factor of 1.403.
    const YorbModelInput in = VornaYorbModelInput(Project(), Models(), 1, 0);
    EXPECT_DOUBLE_EQ(in.DepthFt, d.metres * FtPerM);
    EXPECT_DOUBLE_EQ(in.SystemWidthFt, 3 * 30 * FtPerM);
    // The interburden is a float field, so the expected value is narrowed in the same way before
    // the exact comparison.
    EXPECT_EQ(in.InterburdenFt, static_cast<float>(12 * FtPerM));
    YorbResultsRec r;
    ComputeYorbResults(in, r);
    const YorbAssessment a = AssessYorb(in, r);
    EXPECT_NEAR(a.SuggestedSF, d.suggested, 1e-12) << d.metres;
    EXPECT_EQ(a.Warning[4], d.warning4) << d.metres;
    // 500 m is also over 1500 ft, yet a metric run must raise only the metric depth warning.
    EXPECT_FALSE(a.Warning[3]);
  }
}

TEST_F(YorbPage, ReportSkipComputesOnly) {
  Development(1, 0);
  Project().OutBuf(1) = "before";
  // Loading condition 1 would normally set YorbHasRetreat. With the skip flag on, the flag and the
  // page buffer stay as they were, and only the results record is filled.
  Yorb().YorbReportSkip = true;
  Yorb().YorbHasRetreat = false;
  Page1(true);
  EXPECT_EQ(Project().OutBuf(1), "before");
  EXPECT_FALSE(Yorb().YorbHasRetreat);
  EXPECT_GT(Yorb().YorbResults.CritInterburdenDev[0], 0);
}

TEST_F(YorbPage, BadPageIndexOrRoofRatingLeavesThePage) {
  Development(0, 0);
  int16_t page = 7;
  EXPECT_THROW(VORNA_MultiSeamCalc(page), AppError);
  // The page index is checked before any computation, so the results are still at their defaults.
  EXPECT_EQ(Yorb().YorbResults, YorbResultsRec{});
  Project().OutBuf(1) = "before";
  // A rating of 20 makes ln(CMRR - 20) undefined. The error arises while computing, before the
  // page is written, so the old text survives.
  Project().YorbInput.CMRR = 20;
  page = 1;
  EXPECT_THROW(VORNA_MultiSeamCalc(page), AppError);
  EXPECT_EQ(Project().OutBuf(1), "before");
}

}  // namespace
}  // namespace tesk
