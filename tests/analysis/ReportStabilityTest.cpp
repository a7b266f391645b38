// Stability-factor pages of both analyses: stage lines, barrier section, case-history warnings
// and database-default notes, against pages written out by hand from the layout rules.
#include <functional>

#include "ReportFixture.h"
#include "analysis/VornaReportNotes.h"
#include "analysis/VornaReportStability.h"
#include "services/AppError.h"

namespace tesk::test {
namespace {

// Development inputs shared by the cases: 4 entries at 60 ft, 20 ft entries, 10 ft high (ratio
// 4.0), 500 ft of cover, the data-base defaults.
void DevelopmentBase(ProjectState& p, PillarModels& m) {
  VornaData& v = p.VornaInput;
  v.DepthCover = 500;
  v.NumberEntries = 4;
  // Four entries have three centre distances. A 60 ft centre less the 20 ft entry leaves a 40 ft
  // pillar, and 40 / 10 is the ratio of 4.0.
  for (int i = 1; i <= 3; ++i) v.EntryCenters(i) = 60;
  v.EntryWidth = 20;
  v.EntryHeight = 10;
  v.CoalStrength = 900;
  v.UnitWeight = 162;
  v.AutoAMZ = 1;
  v.AutoArch = 1;
  v.ArchFactor = 1.0f;
  v.ActiveGob.AbutmentAngle = v.SideGob1.AbutmentAngle = v.SideGob2.AbutmentAngle = 21;
  m.vorna.LoadingCase = 1;
  // More decimals than the page prints: it shows 1.23, while the batch slot must hold 1.234.
  m.results.StageSF(1) = 1.234;
  m.results.StageSF(2) = 1.9;
}

void RetreatTwoGobs(ProjectState& p, PillarModels& m) {
  // Changes what differs from the development case and relies on DevelopmentBase having run before
  // it: the number of entries, the entry width, the coal strength and the side gob angles of 21
  // come from there.
  VornaData& v = p.VornaInput;
  v.PillarRecovery = 1;
  v.LoadingCondition = 3;
  // The loading case is what the model would leave behind, so it is set beside the inputs it
  // belongs to, here recovery with a gob on both sides.
  m.vorna.LoadingCase = 4;
  v.ActiveGob.Extent = 500;
  v.ActiveGob.AbutmentAngle = 25;
  v.DepthCover = 1200;
  v.EntryCenters(1) = 60;
  v.EntryCenters(2) = 70;
  v.EntryCenters(3) = 80;
  v.EntryHeight = 8;
  v.UnitWeight = 160;
  v.AutoArch = 0;
  v.ArchFactor = 0.9f;
  m.results.StageSF(1) = 1.6;
  m.results.StageSF(2) = 1.2;
  // The first index is the stage and the second the side. The four values differ, so a swapped
  // stage or side changes the page; the lowest, 0.95, is the second side during retreat.
  m.shared.BarrierSF(1)(1) = 2.5;
  m.shared.BarrierSF(1)(2) = 1.4;
  m.shared.BarrierSF(2)(1) = 1.8;
  m.shared.BarrierSF(2)(2) = 0.95;
}

struct DevPageCase {
  // Name of the expected page in the test data folder; the setup below is applied on top of
  // DevelopmentBase and may be empty.
  const char* expected;
  std::function<void(ProjectState&, PillarModels&)> setup;
};

// Taking ReportTest as a base gives each parameter its own SetUp, so a case that switches to
// metric units does not carry over into the next one.
class DevStabilityPage : public ReportTest, public ::testing::WithParamInterface<DevPageCase> {};

TEST_P(DevStabilityPage, MatchesTheExpectedPage) {
  DevelopmentBase(project, models);
  // Runs after the base values, so whatever a case sets here wins over them.
  GetParam().setup(project, models);
  VORNA_WriteStabilityFactors(1);
  EXPECT_EQ(project.OutBuf(1), ReadExpectedPage(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DevStabilityPage,
    ::testing::Values(
        // Development only: one line, warning A (and the rules read the unshown retreat SF).
        DevPageCase{"stability_dev_flag1.txt", [](ProjectState&, PillarModels&) {}},
        // Two side gobs and an active gob: notes under both stage lines, both barrier stages,
        // paragraphs C, the barrier warning, bursts, 9, 11, 12, 13 and 14 in table order.
        DevPageCase{"stability_retreat_two_gobs.txt", RetreatTwoGobs},
        // Metric multiple-seam page: no [TESK Output]; paragraph B names 250 m, 1.40 and 130 m;
        // breadth set by hand (8) and a metric coal strength of 6.2 (10).
        DevPageCase{"stability_metric_paragraph_b.txt",
                    [](ProjectState& p, PillarModels& m) {
                      // Switching the unit system converts nothing in the inputs. The depth, the
                      // centres, the opening sizes, the unit weight and the coal strength all have
                      // to be given again in metric figures, or the base values in feet and psi
                      // would be read as metric ones.
                      Units().UnitSystem = 1;
                      VornaData& v = p.VornaInput;
                      v.MultipleSeam = 1;
                      v.DepthCover = 250;
                      v.NumberEntries = 3;
                      v.EntryCenters(1) = v.EntryCenters(2) = 150;
                      v.EntryWidth = 6;
                      v.EntryHeight = 2;
                      v.UnitWeight = 25.45;
                      v.CoalStrength = 6.2;
                      v.AutoAMZ = 0;
                      v.ArchFactor = 0.9f;
                      // In this region an arch factor below 1 brings no pressure arch note, so the
                      // 0.9 above adds no paragraph for it; the ArchBelowOne cases further down
                      // check that rule by itself.
                      p.YorbInput.CMRRRegion = 1;
                      m.results.StageSF(1) = 1.4;
                      m.results.StageSF(2) = 1.4;
                    }},
        // Nothing due: no [WARNINGS], the page ends with three empty lines.
        DevPageCase{"stability_no_warnings.txt", [](ProjectState& p, PillarModels& m) {
                      p.VornaInput.MultipleSeam = 1;
                      m.results.StageSF(1) = m.results.StageSF(2) = 2.5;
                    }}));

TEST_F(ReportTest, DevelopmentLineOfAnSFOf1234IsFiftyOneCharacters) {
  DevelopmentBase(project, models);
  VORNA_WriteStabilityFactors(1);
  // The name takes 11 characters, the dots 34 and the number 6 with its two leading spaces, which
  // makes 51 before the line end.
  const std::string line = "Development" + std::string(34, '.') + "  1.23\r\n";
  EXPECT_NE(project.OutBuf(1).find(line), std::string::npos);
}

TEST_F(ReportTest, AnSFOfAThousandIsPrintedWithAllItsDigits) {
  DevelopmentBase(project, models);
  models.results.StageSF(1) = 1234.5;
  // 1234.50 needs seven characters where the number field has six. The line grows to 52 characters
  // and no digit is cut off.
  VORNA_WriteStabilityFactors(1);
  EXPECT_NE(project.OutBuf(1).find("Development" + std::string(34, '.') + "1234.50\r\n"),
            std::string::npos);
}

TEST_F(ReportTest, BatchSlotsHoldTheUnroundedStageFactors) {
  DevelopmentBase(project, models);
  // Slot 13 is given by number here and by name below, so the check also ties BatchSingleSeamSFRet
  // to that number. The 7 has to survive, as a development page must not touch the retreat slot.
  Batch().BatchResults(13) = 7.0f;
  VORNA_WriteStabilityFactors(1);
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchSingleSeamSFDev), 1.234f);
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchSingleSeamSFRet), 7.0f)
      << "only the development line is shown";

  // Builds on the base values set above, and the batch slot still holds 7 at this point, so the
  // value found below must come from the second write.
  RetreatTwoGobs(project, models);
  // Four decimals, where rounding to the page's two would leave 1.23 in the slot.
  models.results.StageSF(2) = 1.2345;
  VORNA_WriteStabilityFactors(1);
  EXPECT_FLOAT_EQ(Batch().BatchResults(BatchSingleSeamSFRet), 1.2345f);
}

TEST_F(ReportTest, StabilityPageLogsOneHistoryLineAndLeavesTheLoopIndexAfterTheRules) {
  DevelopmentBase(project, models);
  VORNA_WriteStabilityFactors(1);
  EXPECT_NE(History().Text.find("Single Seam stability factors calculated"), std::string::npos);
  // RowIndex is shared working state: the pillar parameters page leaves its own loop end in the
  // same field, so its value depends on which page was written last.
  EXPECT_EQ(models.vorna.RowIndex, 3);
}

TEST_F(ReportTest, PageOutsideTheReportIsASubscriptError) {
  DevelopmentBase(project, models);
  // One page number past the end and one below the start. Both writers must raise the error and
  // not write outside the page buffers.
  EXPECT_THROW(VORNA_WriteStabilityFactors(7), AppError);
  EXPECT_THROW(FENU_WriteStabilityFactors(-1), AppError);
}

TEST_F(ReportTest, RecoveryWithoutActiveGobShowsOnlyTheDevelopmentBarriers) {
  DevelopmentBase(project, models);
  RetreatTwoGobs(project, models);
  // Set after RetreatTwoGobs, which would put the extent back to 500. The recovery flag stays 1
  // and the loading case 4, so the retreat parts disappear through the extent alone.
  project.VornaInput.ActiveGob.Extent = 0;
  VORNA_WriteStabilityFactors(1);
  const std::string& page = project.OutBuf(1);
  // The dots tie the search to the stage line, since the word Retreat by itself could also match a
  // heading or a paragraph.
  EXPECT_EQ(page.find("Retreat....."), std::string::npos);
  EXPECT_NE(page.find("[Development]\r\n"), std::string::npos);
  EXPECT_EQ(page.find("[Retreat]\r\n"), std::string::npos);
}

// Which paragraphs a page holds, by their first words.
struct FlagCase {
  // Becomes the last part of the test's name through the generator at the end of the list.
  // GoogleTest wants such names unique and made of letters, digits and underscores.
  const char* name;
  std::function<void(ProjectState&, PillarModels&)> setup;
  const char* paragraph;  // start of the paragraph
  bool present;
};

class DevWarningRules : public ReportTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(DevWarningRules, ParagraphPresence) {
  DevelopmentBase(project, models);
  models.results.StageSF(1) = models.results.StageSF(2) = 1.9;  // no flag 1 at 500 ft unless set
  // Comes after the neutral factors, so a case can lower one again, as the 650 ft cases do with
  // 1.4.
  GetParam().setup(project, models);
  VORNA_WriteStabilityFactors(1);
  // Compares found with expected, so one body serves the cases where the paragraph is due and
  // those where it must be missing.
  EXPECT_EQ(project.OutBuf(1).find(GetParam().paragraph) != std::string::npos, GetParam().present)
      << project.OutBuf(1);
}

// The line break inside the text is where the page wraps the paragraph. Rewording or rewrapping
// the note means changing this text too, or the search no longer finds it.
const char* const NoteWeight = "overburden unit\r\nweight of 162 pcf";
const char* const NoteStrength = "with an in situ coal\r\nstrength of 900 psi";
const char* const NoteArch = "The Pressure Arch loading model";
// The rule looks at pillar width over height. The base gives (60 - 20) / 10 = 4.0, which is not
// below the limit; an entry height of 11 gives about 3.64 and brings the paragraph.
const char* const Slender = "groups of slender pillars";

INSTANTIATE_TEST_SUITE_P(
    Rules, DevWarningRules,
    ::testing::Values(
        FlagCase{"EnglishDefaultsGiveNoWeightNote", [](ProjectState&, PillarModels&) {}, NoteWeight,
                 false},
        FlagCase{"EnglishDefaultsGiveNoStrengthNote", [](ProjectState&, PillarModels&) {},
                 NoteStrength, false},
        FlagCase{"MetricDefaultsGiveNoStrengthNote",
                 [](ProjectState& p, PillarModels&) {
                   // 25.45 and 6.21 are the data-base defaults in metric units. Without them the
                   // English 162 and 900 would be compared with the metric defaults.
                   Units().UnitSystem = 1;
                   p.VornaInput.UnitWeight = 25.45;
                   p.VornaInput.CoalStrength = 6.21;
                 },
                 NoteStrength, false},
        FlagCase{"MetricStrength62GivesTheNote",
                 [](ProjectState& p, PillarModels&) {
                   Units().UnitSystem = 1;
                   p.VornaInput.UnitWeight = 25.45;
                   // A difference of 0.01 from the default is enough for the note, so the
                   // comparison must not round to one decimal.
                   p.VornaInput.CoalStrength = 6.2;
                 },
                 NoteStrength, true},
        FlagCase{"ArchBelowOneInCentralAppalachia",
                 [](ProjectState& p, PillarModels&) {
                   p.VornaInput.ArchFactor = 0.9f;
                   // The arch factor is 0.9 here and in the next case, so the region alone
                   // decides: 1 suppresses the note and 0 lets it appear.
                   p.YorbInput.CMRRRegion = 1;
                 },
                 NoteArch, false},
        FlagCase{"ArchBelowOneInNorthernAppalachia",
                 [](ProjectState& p, PillarModels&) {
                   p.VornaInput.ArchFactor = 0.9f;
                   p.YorbInput.CMRRRegion = 0;
                 },
                 NoteArch, true},
        FlagCase{"RatioOfExactlyFourIsNotSlender", [](ProjectState&, PillarModels&) {}, Slender,
                 false},
        FlagCase{"RatioBelowFourIsSlender",
                 [](ProjectState& p, PillarModels&) { p.VornaInput.EntryHeight = 11; }, Slender,
                 true},
        // 650 ft exactly: rule A applies, rule B never.
        FlagCase{"AtSixHundredFiftyFeetRuleA",
                 [](ProjectState& p, PillarModels& m) {
                   // 650 ft is the boundary between the two rules and still belongs to rule A. The
                   // factor of 1.4 is low enough to call for the paragraph.
                   p.VornaInput.DepthCover = 650;
                   m.results.StageSF(1) = 1.4;
                 },
                 "A. Analysis", true},
        FlagCase{"AtSixHundredFiftyFeetNoRuleB",
                 [](ProjectState& p, PillarModels& m) {
                   // The same inputs as the case before, now searched for the other paragraph, so
                   // the two cases together show that A appears in place of B.
                   p.VornaInput.DepthCover = 650;
                   m.results.StageSF(1) = 1.4;
                 },
                 "B. Analysis", false},
        // Width exactly 425 ft counts as at most 425: with the SF at the suggestion no rule B.
        FlagCase{"WidthOf425AtTheSuggestedSF",
                 [](ProjectState& p, PillarModels& m) {
                   p.VornaInput.DepthCover = 700;
                   p.VornaInput.NumberEntries = 6;
                   // The width is the sum of the centre distances: 5 * 85 = 425 ft. At 700 ft the
                   // paragraph suggests 1.47 for such a width, and a factor equal to the
                   // suggestion is not below it.
                   for (int i = 1; i <= 5; ++i) p.VornaInput.EntryCenters(i) = 85;
                   m.results.StageSF(1) = 1.47;
                 },
                 "B. Analysis", false},
        FlagCase{"WidthOver425GivesRuleB",
                 [](ProjectState& p, PillarModels& m) {
                   p.VornaInput.DepthCover = 700;
                   p.VornaInput.NumberEntries = 6;
                   // 5 * 85.5 = 427.5 ft is over the limit, so the lower suggestion no longer
                   // applies and the same 1.47 now falls short of 1.5.
                   for (int i = 1; i <= 5; ++i) p.VornaInput.EntryCenters(i) = 85.5;
                   m.results.StageSF(1) = 1.47;
                 },
                 "B. Analysis", true},
        // The unshown retreat stage still counts.
        FlagCase{"UnshownRetreatStageCounts",
                 [](ProjectState&, PillarModels& m) { m.results.StageSF(2) = 1.2; }, "A. Analysis",
                 true}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST(SuggestedSFParagraph, ShortAndLongForms) {
  // This test uses no fixture, so nothing else resets the units before it; the expected texts need
  // the depth in feet.
  Units().reset();
  const std::string m = "  For more information, consult Help/Stability Factors.";
  // The depth goes in twice, as the 32-bit working value and as the whole number. At 655 ft the
  // sentence ends with 1.5, while the 700 ft form adds the lower value and its conditions.
  EXPECT_EQ(SuggestedSFParagraph(655.0f, 655, 0),
            "B. Analysis of the TESK case history data base suggests that when the depth of cover "
            "is 655 ft, the "
            "risk of pillar failure is increased when the TESK SF is less than 1.5" +
                m);
  EXPECT_EQ(SuggestedSFParagraph(700.0f, 700, 0),
            "B. Analysis of the TESK case history data base suggests that when the depth of cover "
            "is 700 ft, the "
            "risk of pillar failure is increased when the TESK SF is less than 1.5 or (1.47 if the "
            "pillar system "
            "width is less than 425 ft and the Barrier Pillar SF exceeds 2.0.)" +
                m);
}

// Longwall pages: five stages with the suggested tailgate line and the tailgate paragraph; three
// stages where 1.231 against 1.234 gives no tailgate paragraph but notes 9 and 12 are due; a
// metric project at the data-base defaults with no warnings.
struct FenuPageCase {
  const char* expected;
  std::function<void(ProjectState&, PillarModels&)> setup;
  // The layout the stability writer must leave in the working block. The longwall data page
  // chooses its side abutment lines by it, so a wrong value here would also change that page.
  int16_t reportGobLayout;
};

class FenuStabilityPage : public ReportTest, public ::testing::WithParamInterface<FenuPageCase> {};

TEST_P(FenuStabilityPage, MatchesTheExpectedPage) {
  FenuData& f = project.FenuInput;
  f.LoadingSelection = 3;
  f.SideGob1.Extent = f.SideGob2.Extent = 1000;
  f.ActiveGob.AbutmentAngle = f.SideGob1.AbutmentAngle = f.SideGob2.AbutmentAngle = 21;
  f.CMRR = 45;
  // Compared with the tailgate factor, the fourth in the list below. 1.22 is lower than 1.23 even
  // at two decimals, so the five-stage page carries the tailgate paragraph.
  f.SuggestedTailgateSF = 1.234f;
  f.AutoAMZ = f.AutoArch = 1;
  f.ArchFactor = 1.0f;
  f.UnitWeight = 162;
  f.CoalStrength = 900;
  const double sf[] = {1.5, 1.4, 1.3, 1.22, 1.1};
  for (int i = 1; i <= 5; ++i) models.results.FenuStageSF(i) = sf[i - 1];
  // The model's own layout, a different field from ReportGobLayout. It is set by hand as no model
  // runs, and a case that removes a panel has to lower it too.
  models.fenu.GobLayout = 4;
  GetParam().setup(project, models);
  FENU_WriteStabilityFactors(1);
  EXPECT_EQ(project.OutBuf(1), ReadExpectedPage(GetParam().expected));
  EXPECT_EQ(models.fenu.ReportGobLayout, GetParam().reportGobLayout);
}

INSTANTIATE_TEST_SUITE_P(Pages, FenuStabilityPage,
                         ::testing::Values(FenuPageCase{"stability_longwall_five.txt",
                                                        [](ProjectState&, PillarModels&) {}, 4},
                                           FenuPageCase{"stability_longwall_three.txt",
                                                        [](ProjectState& p, PillarModels& m) {
                                                          p.FenuInput.SideGob2.Extent = 0;
                                                          p.FenuInput.SideGob1.AbutmentAngle = 30;
                                                          p.FenuInput.UnitWeight = 165;
                                                          // 1.231 is below the suggested 1.234, but both read
                                                          // 1.23 at two decimals, so no tailgate paragraph is
                                                          // due.
                                                          m.results.FenuStageSF(4) = 1.231;
                                                          // Has to follow the removed second panel. The note
                                                          // on the changed abutment angle depends on this
                                                          // layout as well: a run that leaves it at 1 gets
                                                          // none.
                                                          m.fenu.GobLayout = 3;
                                                        },
                                                        3},
                                           FenuPageCase{"stability_longwall_metric.txt",
                                                        [](ProjectState& p, PillarModels& m) {
                                                          Units().UnitSystem = 1;
                                                          FenuData& f = p.FenuInput;
                                                          f.SideGob1.Extent = f.SideGob2.Extent =
                                                              300;
                                                          // The factors of 2.0 set below lie above this
                                                          // suggestion, so the tailgate paragraph stays out
                                                          // along with the notes on weight and strength.
                                                          f.SuggestedTailgateSF = 1.5f;
                                                          f.UnitWeight = 25.45;
                                                          f.CoalStrength = 6.21;
                                                          p.FenuYorbInput.CMRRRegion = 1;
                                                          for (int i = 1; i <= 5; ++i)
                                                            m.results.FenuStageSF(i) = 2.0;
                                                        },
                                                        4}));

TEST_F(ReportTest, LongwallMultipleSeamShowsTheDevelopmentStageOnly) {
  FenuData& f = project.FenuInput;
  f.MultipleSeam = 1;
  f.LoadingSelection = 3;
  f.SideGob1.Extent = f.SideGob2.Extent = 1000;
  f.SideGob1.AbutmentAngle = 30;  // no angle note: the multiple-seam run leaves GobLayout 1
  f.UnitWeight = 162;
  f.CoalStrength = 900;
  f.AutoAMZ = f.AutoArch = 1;
  f.ArchFactor = 1;
  models.fenu.GobLayout = 1;
  models.results.FenuStageSF(1) = 1.6;
  // Must not reach the page. The value is far from 1.60, so a tailgate line would stand out, and
  // it is above the suggested 1.0, so it calls for no paragraph.
  models.results.FenuStageSF(4) = 9;
  f.SuggestedTailgateSF = 1.0f;
  FENU_WriteStabilityFactors(2);
  // The whole page is compared, so an extra stage line or warning fails. 19 characters of name, 26
  // dots and 6 for the number give the same 51 as the development line of the other analysis.
  EXPECT_EQ(project.OutBuf(2), "[TESK PILLAR STABILITY FACTORS]\r\n\r\nDevelopment Loading" +
                                   std::string(26, '.') + "  1.60\r\n\r\n\r\n");
}

TEST_F(ReportTest, LongwallGobLayoutBySelection) {
  FenuData& f = project.FenuInput;
  f.SideGob1.Extent = 1000;
  // No selection produces 7, so finding it again proves that selection 1 wrote nothing. This check
  // has to come first, because the later selections overwrite the field.
  models.fenu.ReportGobLayout = 7;
  f.LoadingSelection = 1;
  FENU_WriteStabilityFactors(1);
  EXPECT_EQ(models.fenu.ReportGobLayout, 7) << "selection 1 keeps the previous layout";
  // From here on the same project is written again with another selection. With one panel present,
  // selection 2 gives layout 3 and selection 0 gives layout 1.
  f.LoadingSelection = 2;
  FENU_WriteStabilityFactors(1);
  EXPECT_EQ(models.fenu.ReportGobLayout, 3);
  f.LoadingSelection = 0;
  FENU_WriteStabilityFactors(1);
  EXPECT_EQ(models.fenu.ReportGobLayout, 1);
  f.LoadingSelection = 3;
  f.SideGob1.Extent = 0;
  f.SideGob2.Extent = 500;  // a second panel alone still gives five stages
  FENU_WriteStabilityFactors(1);
  EXPECT_EQ(models.fenu.ReportGobLayout, 4);
  EXPECT_NE(project.OutBuf(1).find("Isolated....."), std::string::npos);
}

}  // namespace
}  // namespace tesk::test
