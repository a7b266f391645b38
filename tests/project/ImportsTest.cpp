// The three single-method formats, read from fixtures written item by item from their tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "project/Imports.h"
#include "services/AppError.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "services/Messages.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// The folder comes from the TESK_TEST_DATA macro, and nothing here checks that the file exists. A
// mistyped name therefore shows up as the AppError that the missing.VOR test expects, not as a
// refusal.
fs::path fixture(const std::string& name) { return fs::path(TESK_TEST_DATA) / "imports" / name; }

class ImportTest : public ::testing::Test {
 protected:
  // Units() is shared by the whole process, and a metric import leaves UnitSystem at 1, so it is
  // reset before each test. The project needs no such reset, because GoogleTest builds a new
  // fixture object, and with it a new p, for each test.
  void SetUp() override {
    Units().reset();
    p.ProjFileFormat = kProjFileFormatImport;
  }
  // Returns false when the file is refused with a message. An unreadable file leaves by an
  // AppError instead, so a test for that case needs EXPECT_THROW around the call.
  bool import(ImportFormat f, const std::string& name) {
    return ImportProjectFile(p, f, fixture(name), NewProjectOptions{});
  }
  // Keeps the prompts that an import raises, so the refusal tests can compare the text of the last
  // one.
  test::ScriptedMessagePort port;
  ProjectState p;
};

TEST_F(ImportTest, DevelopmentFileFillsTheDevelopmentRecord) {
  ASSERT_TRUE(import(ImportFormat::Vorna, "dev-english.VOR"));  // tag in quotes
  const VornaData& v = p.VornaFormData;
  EXPECT_EQ(Units().UnitSystem, 0);
  EXPECT_EQ(p.ProjTitle, "Mine 7, panel \"B\" development");
  // Each kept line ends in CRLF, the last one included, and the blank line that the text mentions
  // does not come through.
  EXPECT_EQ(p.ProjDescription,
            "Four entries, one side gob.\r\nSecond line, after a blank one.\r\n");
  EXPECT_EQ(v.EntryHeight, 7);
  EXPECT_EQ(v.DepthCover, 1000);
  EXPECT_EQ(v.XcutSpacing, 80);
  EXPECT_EQ(v.NumberEntries, 4);
  // EntryCenters counts from 1 and holds one value per gap between entries, so with 4 entries
  // index 3 is the last centre.
  EXPECT_EQ(v.EntryCenters(3), 70);
  EXPECT_EQ(v.CoalStrength, 900);
  EXPECT_EQ(v.LoadingCondition, 1);
  EXPECT_EQ(v.PillarRecovery, 0);  // LC 1
  EXPECT_EQ(v.ArchFactor, 1.5f);
  EXPECT_EQ(v.SideGob1.Extent, 500);
  EXPECT_EQ(v.SideGob1.SlabCut, 5);
  EXPECT_EQ(v.PillarsLeft.FirstRowLeft, 1);  // the third of the four integers
  EXPECT_EQ(v.PillarsLeft.LastRowLeft, 0);
  EXPECT_EQ(v.PillarsLeft.WidthA, 40.0f);
  // Method is 0 for a development project and 1 for a longwall one. Here it goes with the format,
  // while a Yorb file can give either, as the multiple-seam test shows.
  EXPECT_EQ(p.TeskFormData.Method, 0);
  EXPECT_EQ(v.MultipleSeam, 0);
  // A finished import counts as saved and not empty, and it locks the units. The refusal test
  // relies on this: it clears ProjectSaved by hand, so that a refused import which set it again
  // would be caught.
  EXPECT_TRUE(p.ProjectSaved);
  EXPECT_FALSE(p.ProjectEmpty);
  EXPECT_TRUE(p.UnitsLocked);
  const auto history = test::HistoryLines();
  // The next check indexes from size() - 2, which would wrap round to a huge unsigned value on a
  // shorter history, so this has to be an ASSERT that stops the test. Counting from the end also
  // keeps earlier history lines out of the comparison.
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(history[history.size() - 2],
            "Opening: " + QuotedName(fixture("dev-english.VOR").string()));
  EXPECT_EQ(history.back(), "File initialized. Use Edit-Project Parameters to enter data");
}

TEST_F(ImportTest, MetricDevelopmentWithNoEntriesAndLoadingConditionFive) {
  ASSERT_TRUE(import(ImportFormat::Vorna, "dev-metric-n0-lc5.VOR"));
  const VornaData& v = p.VornaFormData;
  EXPECT_EQ(Units().UnitSystem, 1);
  // A count of 0 is stored as 1. The reader must still act on the 0 and take no centres, or each
  // later item would land one field off.
  EXPECT_EQ(v.NumberEntries, 1);
  EXPECT_EQ(v.CoalStrength, 6.2);  // the item after the count: no centres were read
  EXPECT_EQ(v.UnitWeight, 25.45);
  // Loading conditions above 3 are stored as 3, here from 5 and in the metric multiple-seam file
  // from 7. Condition 1 means no pillar recovery, while this one turns it on.
  EXPECT_EQ(v.LoadingCondition, 3);
  EXPECT_EQ(v.PillarRecovery, 1);
  EXPECT_EQ(v.PillarsLeft.WidthB, 14.0f);
  // Fields the file does not name take the new project's defaults in the file's units.
  EXPECT_DOUBLE_EQ(p.FenuFormData.CoalStrength, 900 / 145.0377);
  // The default is converted without rounding: 162 / 6.3663 is about 25.4465, while the
  // development record above holds 25.45.
  EXPECT_DOUBLE_EQ(p.FenuFormData.UnitWeight, 162 / 6.3663022639200495);
}

TEST_F(ImportTest, LongwallFileFillsBothPanels) {
  ASSERT_TRUE(import(ImportFormat::Fenu, "lw.FEN"));
  const FenuData& f = p.FenuFormData;
  EXPECT_EQ(p.TeskFormData.Method, 1);
  EXPECT_EQ(f.MultipleSeam, 0);
  EXPECT_EQ(f.NumberEntries, 3);
  EXPECT_EQ(f.EntryCenters(2), 110);
  EXPECT_EQ(f.SideGob1.Extent, 1000);
  EXPECT_EQ(f.SideGob2.Extent, 1000);
  EXPECT_EQ(f.SideGob1.AbutmentAngle, 22);
  EXPECT_EQ(f.SideGob2.AbutmentAngle, 22);
  EXPECT_EQ(f.UnitWeight, 160);
  EXPECT_EQ(f.CMRR, 55);
  // With advanced geometry on, each gap between entries has its own crosscut angle and spacing, so
  // 3 entries give the pairs at indexes 1 and 2.
  EXPECT_EQ(f.AdvancedGeometry, 1);
  EXPECT_EQ(f.AdvXcutAngles(1), 75);
  EXPECT_EQ(f.AdvXcutSpacing(1), 120);
  EXPECT_EQ(f.AdvXcutAngles(2), 80);
  EXPECT_EQ(f.AdvXcutSpacing(2), 130);
  EXPECT_EQ(f.XcutAngle, 90);  // not in the format: the new project's value
}

TEST_F(ImportTest, MultipleSeamFileOfEachKind) {
  ASSERT_TRUE(import(ImportFormat::Yorb, "ms-dev.YOR"));
  EXPECT_EQ(p.TeskFormData.Method, 0);
  EXPECT_EQ(p.VornaFormData.MultipleSeam, 1);
  EXPECT_EQ(p.VornaFormData.PillarRecovery, 1);  // LC 2
  EXPECT_EQ(p.YorbFormData.RunStatus, 1);
  EXPECT_EQ(p.YorbFormData.PrevMining, 1);
  EXPECT_EQ(p.YorbFormData.Interburden, 120.0f);
  EXPECT_EQ(p.YorbFormData.GobWidth2, 350.0f);
  EXPECT_EQ(p.YorbFormData.CMRR, 45.0f);
  EXPECT_EQ(p.FenuYorbFormData.CMRR, 52.0f);
  EXPECT_EQ(p.FenuYorbFormData.Interburden, 0.0f);  // only a longwall file fills it
  EXPECT_EQ(p.FenuFormData.SideGob2.Extent, 1100);
  EXPECT_EQ(p.FenuFormData.AdvXcutSpacing(1), 115);
  const VornaData& v = p.VornaFormData;
  EXPECT_EQ(v.NumberEntries, 3);
  EXPECT_EQ(v.EntryCenters(2), 75);
  EXPECT_EQ(v.BreadthAMZ, 300);
  EXPECT_EQ(v.ArchFactor, 1.25f);
  EXPECT_EQ(v.SideGob2.SlabCut, 7);
  EXPECT_EQ(v.PillarsLeft.FirstRowLeft, 1);
  EXPECT_EQ(v.PillarsLeft.WidthA, 35.0f);

  // This import runs over the project that the first one filled. Method and UnitSystem must go
  // from 0 to 1 and the longwall Interburden from 0 to 120, so values left over from the first
  // file would fail the checks.
  ASSERT_TRUE(import(ImportFormat::Yorb, "ms-lw-metric.YOR"));
  EXPECT_EQ(Units().UnitSystem, 1);
  EXPECT_EQ(p.TeskFormData.Method, 1);
  EXPECT_EQ(p.FenuFormData.MultipleSeam, 1);
  EXPECT_EQ(p.VornaFormData.LoadingCondition, 3);  // 7, clamped
  EXPECT_EQ(p.VornaFormData.EntryHeight, 6.5);     // the development part is read all the same
  EXPECT_EQ(p.FenuYorbFormData.PrevMining, 1);
  EXPECT_EQ(p.FenuYorbFormData.Interburden, 120.0f);
  EXPECT_EQ(p.FenuYorbFormData.GobWidth1, 300.0f);
  EXPECT_EQ(p.FenuYorbFormData.CMRR, 52.0f);
}

// Opens a good file, edits the project, then tries each bad file on it. The project is not
// restored between cases, so damage done by one file also fails the cases after it; the first file
// named in the output is the one to look at.
TEST_F(ImportTest, RefusedFilesLeaveTheOpenProjectAsItWas) {
  struct Case {
    ImportFormat format;
    const char* file;
    const char* message;
    bool tagRefused = false;  // then the message is the format's own, whole
  } cases[] = {
      {ImportFormat::Vorna, "lower-tag.VOR",
       "Invalid VORNA file format. For this option to work, the VORNA file should be saved with "
       "the latest "
       "version of VORNA",
       true},
      {ImportFormat::Fenu, "dev-english.VOR",
       "Invalid FENU file format. For this option to work, the FENU file should be saved with the "
       "latest version "
       "of FENU",
       true},
      {ImportFormat::Vorna, "n11.VOR", "line 14: the number of entries 11 is not in 1..10"},
      {ImportFormat::Fenu, "n7.FEN", "line 12: the number of entries 7 is not in 1..6"},
      {ImportFormat::Fenu, "overflow.FEN", "line 19: the number \"40000\" is out of range"},
      {ImportFormat::Yorb, "nan.YOR", "line 14: a number was expected, found \"nan\""},
      {ImportFormat::Vorna, "text.VOR", "line 10: a number was expected, found \"deep\""},
      {ImportFormat::Yorb, "truncated.YOR", "the file ends early"},
      {ImportFormat::Vorna, "no-enddesc.VOR", "no end marker"},
  };
  ASSERT_TRUE(import(ImportFormat::Fenu, "lw.FEN"));
  p.CurrentFileName = "/projects/open.TKR";
  // The successful import has just set this to true. Together with the edited depth below it
  // stands for unsaved work, which a refused import must neither drop nor mark as saved.
  p.ProjectSaved = false;
  p.FenuFormData.DepthCover = 333;
  // Taken after the edits, so the comparisons cover the edited state and not just what lw.FEN
  // held.
  const ProjectState open = p;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_FALSE(import(c.format, c.file));
    const std::string shown = port.last().prompt;
    // A wrong tag gives a fixed text without a path, so the whole prompt is compared. The other
    // refusals must name the file as well as the reason, and the two parts are searched for
    // separately.
    if (c.tagRefused) {
      EXPECT_EQ(shown, c.message);
    } else {
      EXPECT_NE(shown.find(fixture(c.file).string()), std::string::npos) << shown;
      EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    }
    EXPECT_EQ(p.FenuFormData, open.FenuFormData);
    EXPECT_EQ(p.VornaFormData, open.VornaFormData);
    EXPECT_EQ(p.TeskFormData, open.TeskFormData);
    EXPECT_EQ(p.CurrentFileName, open.CurrentFileName);
    EXPECT_FALSE(p.ProjectSaved);
    EXPECT_EQ(Units().UnitSystem, 0);
  }
}

TEST_F(ImportTest, TagIsReadFirstAndAnOversizedFileIsRefusedUnread) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path folder = fs::temp_directory_path() / ("import-cap-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string tag = ImportInfo(ImportFormat::Vorna).tag;
  // Both files are grown to the same size and differ in their first bytes. The one with a foreign
  // start must get the tag message and not the size message, which proves the order of the two
  // checks.
  const struct {
    const char* name;
    std::string start;
    std::string message;
  } cases[] = {
      {"other.VOR", "PK\x03\x04", ImportInfo(ImportFormat::Vorna).refusedTag},
      {"grown.VOR", tag + "\r\n",
       "The file can not be imported: " + (folder / "grown.VOR").string() +
           "\r\nThe file is too large for an imported project (2147483648 bytes; at most 67108864 "
           "are read)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / c.name;
    { std::ofstream(file, std::ios::binary) << c.start; }
    // The temporary stream above is destroyed at the end of its statement, so its bytes are
    // written before the file grows. The ull suffix matters: 2 << 30 is 2147483648, one more than
    // a 32-bit int can hold.
    fs::resize_file(file, 2ull << 30);  // sparse: no disk space taken
    p.ProjTitle = "kept";
    // Called directly because import() looks only in the fixture folder.
    EXPECT_FALSE(ImportProjectFile(p, ImportFormat::Vorna, file, NewProjectOptions{}));
    EXPECT_EQ(p.ProjTitle, "kept");
    EXPECT_EQ(port.last().prompt, c.message);
  }
  fs::remove_all(folder);
}

TEST_F(ImportTest, UnitSystemOutsideZeroOneIsEnglish) {
  ProjectState staging;
  staging.ProjFileFormat = kProjFileFormatImport;
  int16_t units = 1;
  // The unit item 7 becomes 0, and units starts at 1 so that the 0 must come from this call. In
  // the number list the sixth item, 0, is the entry count, so no centres follow and 6, 7, 8 come
  // next, which puts 8 in UnitWeight.
  ReadImportText("FENU_500\n7\nt\n##StartDesc##\n##EndDesc##\n1,2,3,4,5,0,6,7,8,a,b,c,9,d,e,f,0\n",
                 ImportFormat::Fenu, staging, units);
  EXPECT_EQ(units, 0);
  EXPECT_EQ(staging.FenuFormData.NumberEntries, 1);
  EXPECT_EQ(staging.FenuFormData.UnitWeight, 8);
}

TEST_F(ImportTest, UnreadableFileRaisesTheRunTimeErrorAfterItsName) {
  EXPECT_THROW(import(ImportFormat::Vorna, "missing.VOR"), AppError);
  // The name is logged before the file is read, so it is the last history line when the read
  // fails. After a successful import the "File initialized" line follows it.
  EXPECT_EQ(test::HistoryLines().back(), "Opening: " + QuotedName(fixture("missing.VOR").string()));
}

}  // namespace
}  // namespace tesk
