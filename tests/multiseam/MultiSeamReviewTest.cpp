// Page texts that the golden pages do not reach: the English database warnings, the undermining
// and ultra-close warnings of both unit systems, and the retreat GREEN line with its place
// between the development GREEN line and the warnings.
#include <gtest/gtest.h>

#include <string>

#include "multiseam/YorbModel.h"
#include "multiseam/YorbReport.h"

namespace tesk {
namespace {

constexpr double kFtPerM = 3.280839895013123;

// A development case with no warning of its own: 600 ft deep, 100 ft of interburden over a gob,
// CMRR 50, both stages GREEN.
YorbModelInput QuietCase() {
  YorbModelInput in;
  in.ArchFactor = 1;
  in.TotalDevStress = 1000;
  in.TotalRetreatStress = 1000;
  in.CMRR = 50;
  in.InterburdenFt = 100;
  in.OtherThicknessFt = 4;
  in.EntryHeightFt = 4;
  in.DepthFt = 600;
  in.SystemWidthFt = 240;
  in.SF = {1.5, 1.5};
  return in;
}

std::string Page(const YorbModelInput& in) {
  YorbResultsRec r;
  ComputeYorbResults(in, r);
  const bool metric = in.Metric;
  return WriteYorbPage(in, r, AssessYorb(in, r), metric ? " (m)" : " (ft)",
                       metric ? " (MPa)" : " (psi)")
      .Text;
}

// The warning block between its heading and the development-analysis barrier note.
std::string Warnings(const std::string& page) {
  const std::string head = "[WARNING MESSAGES]\r\n";
  const size_t from = page.find(head) + head.size();
  return page.substr(from, page.find("The TESK pillar calculations assume", from) - from);
}

TEST(MultiSeamReview, WarningTextsOutsideTheGoldenPages) {
  const std::string notValid = "  The TESK predictions may not be valid.\r\n\r\n";
  const std::string fewCases = "The TESK multiple seam data base contains few cases where the \r\n";
  const std::string stacking =
      "is possible.  Consider stacking the pillars and assessing the stability of the "
      "interburden.\r\n\r\n";
  struct Case {
    const char* what;
    void (*set)(YorbModelInput&);
    std::string expected;
  };
  const Case cases[] = {
      {"remnant wider than 5 sqrt(H)",
       [](YorbModelInput& i) {
         i.PrevMining = 1;
         i.RemnantWidthFt = 130;  // 5 x sqrt(600) = 122.5
       },
       "The width of the remnant pillar is greater than 5*SQRT(H).  \r\n"
       "Consider conducting analysis as gob-solid boundary.\r\n\r\n"},
      {"deeper than 1500 ft", [](YorbModelInput& i) { i.DepthFt = 1600; },
       fewCases + "depth of cover exceeds 1500 ft." + notValid},
      {"second stage over 3500 psi", [](YorbModelInput& i) { i.TotalRetreatStress = 3600; },
       "The TESK multiple seam data base contains few cases where the total \r\n"
       "vertical stress is greater than 3500 psi." +
           notValid},
      {"undermining under 30 ft",
       [](YorbModelInput& i) {
         i.Vertical = 1;
         i.InterburdenFt = 29;
         i.EntryHeightFt = 2;
       },
       fewCases +
           "interburden thickness is less than 30 ft. The TESK predictions may not be "
           "valid.\r\n\r\n" +
           "When the interburden is less than 30 ft, an ultra-close interaction \r\n" + stacking},
      {"undermining under 10 m",
       [](YorbModelInput& i) {
         i.Metric = true;
         i.Vertical = 1;
         i.InterburdenFt = static_cast<float>(9.5 * kFtPerM);
         i.EntryHeightFt = 0.9 * kFtPerM;  // 10 x 0.9 m stays under the interburden
       },
       fewCases +
           "interburden thickness is less than 10 m. The TESK predictions may not be "
           "valid.\r\n\r\n" +
           "When the interburden is less than 10 m, an ultra-close interaction \r\n" + stacking},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YorbModelInput in = QuietCase();
    c.set(in);
    EXPECT_EQ(Warnings(Page(in)), c.expected);
  }
  EXPECT_EQ(Warnings(Page(QuietCase())), "");
}

TEST(MultiSeamReview, RetreatGreenLineFollowsTheDevelopmentGreenLine) {
  YorbModelInput in = QuietCase();
  in.LoadingCondition = 1;
  in.PillarRecovery = 1;
  EXPECT_NE(Page(in).find("[PREDICTED CONDITIONS]\r\n"
                          "Development: GREEN:  A major interaction is unlikely.\r\n\r\n"
                          "Retreat: GREEN:  A major interaction is unlikely.\r\n\r\n"
                          "\r\n[WARNING MESSAGES]\r\n"),
            std::string::npos);
  // Without the retreat flag the retreat stage is never called GREEN.
  in.PillarRecovery = 0;
  EXPECT_EQ(Page(in).find("Retreat: GREEN"), std::string::npos);
}

}  // namespace
}  // namespace tesk
