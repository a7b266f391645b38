#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/SequentialFile.h"
#include "services/UnitLabels.h"
#include "support/CrashDuringWrite.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "services/Messages.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

fs::path fixture(const char* name) { return fs::path(TESK_TEST_DATA) / name; }

int lineCount(const std::string& s) {
  int n = 0;
  for (std::size_t i = s.find("\r\n"); i != std::string::npos; i = s.find("\r\n", i + 2)) ++n;
  return n;
}

NewProjectOptions options(int16_t units) {
  NewProjectOptions o;
  o.DefaultUnits = units;
  return o;
}

TEST(FileNew, DefaultsOfEachUnitSystem) {
  test::ScriptedMessagePort port;
  Units().reset();
  ProjectState p;
  FileNew(p, options(1), true, true);
  EXPECT_EQ(Units().UnitSystem, 1);
  EXPECT_EQ(p.VornaFormData.CoalStrength, 6.205283178097832);
  EXPECT_EQ(p.VornaFormData.UnitWeight, 25.446482633742956);
  EXPECT_EQ(p.FenuFormData.CoalStrength, 6.205283178097832);
  EXPECT_EQ(p.FenuFormData.UnitWeight, 25.446482633742956);
  EXPECT_EQ(test::HistoryLines().back(),
            "File initialized. Use Edit-Project Parameters to enter data");

  FileNew(p, options(0), true, true);
  EXPECT_EQ(p.VornaFormData.CoalStrength, 900);
  EXPECT_EQ(p.FenuFormData.UnitWeight, 162);
  EXPECT_EQ(p.VornaFormData.XcutAngle, 90);
  EXPECT_EQ(p.VornaFormData.NumberEntries, 2);
  EXPECT_EQ(p.VornaFormData.SideGob2.AbutmentAngle, 21);
  EXPECT_EQ(p.YorbFormData.CMRR, 35.0f);
}

TEST(FileNew, KeepsWhatItDoesNotOwn) {
  test::ScriptedMessagePort port;
  Units().reset();
  ProjectState p;
  p.CurrentFileName = "/data/a.TKR";
  Units().UnitSystem = 1;
  p.FenuFormData.CMRR = 55;
  p.FenuFormData.SuggestedTailgateSF = 1.3f;
  p.YorbFormData.RunStatus = 1;
  p.FenuYorbFormData.RunStatus = 1;
  p.TeskFormData.SetAsDefault = 1;
  p.OutBuf(0) = "echo";
  p.OutBuf(6) = "page six";
  p.VornaFormData.PillarsLeft.PillarLeft(10) = 1;
  p.VornaFormData.PillarsLeft.RowA = 1;
  p.VornaInput.DepthCover = 123;
  p.ProjTitle = "t";
  p.UnitsLocked = true;

  FileNew(p, options(0), false, true);  // keeps the name, units from DefaultUnits
  EXPECT_EQ(p.CurrentFileName, "/data/a.TKR");
  EXPECT_EQ(Units().UnitSystem, 0);
  EXPECT_EQ(p.FenuFormData.CMRR, 55);
  EXPECT_EQ(p.FenuFormData.SuggestedTailgateSF, 1.3f);
  EXPECT_EQ(p.YorbFormData.RunStatus, 1);
  EXPECT_EQ(p.FenuYorbFormData.RunStatus, 1);
  EXPECT_EQ(p.TeskFormData.SetAsDefault, 1);
  EXPECT_EQ(p.OutBuf(0), "echo");
  EXPECT_EQ(p.OutBuf(6), "");
  EXPECT_EQ(p.VornaFormData.PillarsLeft.PillarLeft(10), 1);
  EXPECT_EQ(p.VornaFormData.PillarsLeft.RowA, 1);
  EXPECT_EQ(p.VornaInput.DepthCover, 123);
  EXPECT_EQ(p.ProjTitle, "");
  EXPECT_FALSE(p.UnitsLocked);
  EXPECT_EQ(p.CurrentFileMode, 1);

  Units().UnitSystem = 1;
  FileNew(p, options(0), true, false);  // keeps the units, "Untitled"
  EXPECT_EQ(p.CurrentFileName, "Untitled");
  EXPECT_EQ(Units().UnitSystem, 1);
  EXPECT_EQ(p.VornaFormData.CoalStrength, 6.205283178097832);
}

TEST(ProjectFile, NewProjectInEachUnitSystemGivesTheExactFileAndReadsBackToTheSameBytes) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  for (auto [units, name] : {std::pair{0, "new-english.TKR"}, std::pair{1, "new-metric.TKR"}}) {
    SCOPED_TRACE(name);
    ProjectState p;
    FileNew(p, options(static_cast<int16_t>(units)), true, true);
    p.CurrentFileName = (dir.path() / name).string();
    ASSERT_TRUE(FileSave(p));
    const std::string written = slurp(p.CurrentFileName);
    EXPECT_EQ(lineCount(written), 108);
    EXPECT_EQ(written, slurp(fixture(name)));
    EXPECT_EQ(test::HistoryLines().back(), "Saving: " + QuotedName(p.CurrentFileName));

    ProjectState q;
    ASSERT_TRUE(FileOpen(q, fixture(name), options(1 - units)));
    EXPECT_EQ(Units().UnitSystem, units);
    q.CurrentFileName = (dir.path() / "again.TKR").string();
    ASSERT_TRUE(FileSave(q));
    EXPECT_EQ(slurp(q.CurrentFileName), written);
  }
}

TEST(ProjectFile, FullProjectRoundTripsByteForByte) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  ProjectState p;
  ASSERT_TRUE(FileOpen(p, fixture("full-metric.TKR"), options(0)));

  EXPECT_EQ(Units().UnitSystem, 1);
  EXPECT_EQ(p.ProjTitle, "Mine 7, panel \"B\" retreat");
  EXPECT_EQ(p.ProjDescription,
            "Ten-entry development with retreat on both sides.\r\n"
            "  Indented line with a comma, and quotes \"kept\".\r\n ##EndDesc##\r\n");
  const VornaData& v = p.VornaFormData;
  EXPECT_EQ(v.NumberEntries, 10);
  EXPECT_EQ(v.DepthCover, 228.6);
  EXPECT_EQ(v.XcutAngle, 75);
  EXPECT_EQ(v.EntryWidth, 5.5);
  EXPECT_EQ(v.EntryCenters(9), 29.5);
  EXPECT_EQ(v.AdvXcutAngles(1), 62);
  EXPECT_EQ(v.BreadthAMZ, 1.5e16);
  EXPECT_EQ(v.LoadingModel, 2);
  EXPECT_EQ(v.LoadingCondition, 3);
  EXPECT_EQ(v.ArchFactor, 0.75f);
  EXPECT_EQ(v.SideGob1.SlabCut, 0.0001);
  EXPECT_EQ(v.SideGob2.Extent, 1e-05);
  EXPECT_EQ(v.PillarsLeft.WidthA, 12.34568f);
  EXPECT_EQ(v.PillarsLeft.PillarLeft(9), 1);
  EXPECT_EQ(v.PillarsLeft.PillarLeft(8), 0);
  const FenuData& f = p.FenuFormData;
  EXPECT_EQ(f.NumberEntries, 6);
  EXPECT_EQ(f.AdvXcutAngles(5), 86);
  EXPECT_EQ(f.LoadingSelection, 3);
  EXPECT_EQ(f.ArchFactor, 1.25f);
  EXPECT_EQ(f.SideGob2.AbutmentAngle, 25);
  EXPECT_EQ(f.CMRR, 55);
  EXPECT_EQ(f.SuggestedTailgateSF, 1.333333f);
  EXPECT_EQ(p.YorbFormData.PrevMining, 1);
  EXPECT_EQ(p.YorbFormData.GobWidth2, 121.92f);
  EXPECT_EQ(p.YorbFormData.CMRRRegion, 3);
  EXPECT_EQ(p.FenuYorbFormData.CMRR, 35.0f);
  EXPECT_EQ(p.FenuYorbFormData.CMRRRegion, 5);

  // Loaded and clean; the open copies the header, development and development multiple seam.
  EXPECT_FALSE(p.ProjectEmpty);
  EXPECT_TRUE(p.ProjectSaved);
  EXPECT_TRUE(p.UnitsLocked);
  EXPECT_EQ(p.ProjFileFormat, 101);
  EXPECT_EQ(p.CurrentFileName, fixture("full-metric.TKR").string());
  EXPECT_EQ(p.TeskInput, p.TeskFormData);
  EXPECT_EQ(p.VornaInput, p.VornaFormData);
  EXPECT_EQ(p.YorbInput, p.YorbFormData);
  EXPECT_NE(p.FenuInput, p.FenuFormData);
  const auto history = test::HistoryLines();
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(history[history.size() - 2],
            "Opening: " + QuotedName(fixture("full-metric.TKR").string()));
  EXPECT_EQ(history.back(), "File initialized. Use Edit-Project Parameters to enter data");

  p.CurrentFileName = (dir.path() / "copy.TKR").string();
  ASSERT_TRUE(FileSave(p));
  EXPECT_EQ(slurp(p.CurrentFileName), slurp(fixture("full-metric.TKR")));
}

TEST(ProjectFile, MalformedFilesAreRefusedAndTheOpenProjectStaysAsItWas) {
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"bad-tag.TKR", ""},
      {"bad-truncated.TKR", "the file ends early"},
      {"bad-count.TKR", "the number of entries 11 is not in 1..10"},
      {"bad-number.TKR", "line 16: a number was expected, found \"228.6x\""},
      {"bad-marker.TKR", "\"##VORNA END##\" expected"},
      {"bad-description.TKR", "no end marker"},
  };
  test::ScriptedMessagePort port;
  Units().reset();
  ProjectState open;
  ASSERT_TRUE(FileOpen(open, fixture("full-metric.TKR"), options(0)));
  open.ProjectSaved = false;  // modified since
  open.VornaFormData.DepthCover = 333;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ProjectState p = open;
    EXPECT_FALSE(FileOpen(p, fixture(c.file), options(0)));
    EXPECT_EQ(p.VornaFormData, open.VornaFormData);
    EXPECT_EQ(p.FenuFormData, open.FenuFormData);
    EXPECT_EQ(p.CurrentFileName, open.CurrentFileName);
    EXPECT_EQ(p.ProjTitle, open.ProjTitle);
    EXPECT_FALSE(p.ProjectSaved);
    EXPECT_EQ(Units().UnitSystem, 1);
    ASSERT_FALSE(port.boxes().empty());
    const std::string& prompt = port.last().prompt;
    EXPECT_EQ(prompt.rfind("Invalid TESK-RUV file format. File can not be opened.\r\n", 0), 0u)
        << prompt;
    EXPECT_NE(prompt.find(QuotedName(fixture(c.file).string())), std::string::npos);
    EXPECT_NE(prompt.find(c.reason), std::string::npos) << prompt;
  }
  // A file that cannot be read is a run-time error for the caller's handler, which logs it after
  // the file's name.
  ProjectState p = open;
  try {
    FileOpen(p, fixture("missing.TKR"), options(0));
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  EXPECT_EQ(test::HistoryLines().back(), "Opening: " + QuotedName(fixture("missing.TKR").string()));
  EXPECT_EQ(p.VornaFormData, open.VornaFormData);
  EXPECT_EQ(p.CurrentFileName, open.CurrentFileName);
}

TEST(ProjectFile, OpenReadsTheTagFirstAndRefusesAnOversizedFileUnread) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  // Sparse files: gigabytes long without taking the disk space; reading one would take minutes.
  const struct {
    const char* name;
    const char* start;
    const char* reason;  // after the path; empty for the plain format message
  } cases[] = {
      {"archive.zip", "PK\x03\x04", ""},
      {"work.TKR", "TESK_102\r\n", ""},
      {"grown.TKR", "FRUV_101\r\n 0 \r\n",
       "The file is too large for a project file (2147483648 bytes; at most 67108864 are read)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / c.name;
    { std::ofstream(file, std::ios::binary) << c.start; }
    fs::resize_file(file, 2ull << 30);
    EXPECT_EQ(ReadFileTag(file) == "FRUV_101", *c.reason != '\0');  // the tag alone
    ProjectState p;
    FileNew(p, options(0), true, true);
    p.ProjTitle = "kept";
    EXPECT_FALSE(FileOpen(p, file, options(0)));
    EXPECT_EQ(p.ProjTitle, "kept");
    std::string expected =
        "Invalid TESK-RUV file format. File can not be opened.\r\n" + QuotedName(file.string());
    if (*c.reason) expected += std::string("\r\n") + c.reason;
    EXPECT_EQ(port.last().prompt, expected);
    const auto history = test::HistoryLines();
    EXPECT_NE(std::find(history.begin(), history.end(), "Opening: " + QuotedName(file.string())),
              history.end());
  }
}

// A file with one huge item is refused with a message that quotes only the item's start and
// length, in the box and in the history alike; a control character of the item is shown as \xNN.
TEST(ProjectFile, AHugeItemIsQuotedByItsStartAndLength) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  const std::string digits(1000000, '7');
  std::string marker = test::ReadWholeFile(fixture("full-metric.TKR"));
  marker.replace(marker.find("##TESK START##"), 14, std::string(1000000, 'x'));
  const std::string start60 = "...\" (1000000 characters)";
  const struct {
    const char* name;
    std::string text;
    std::string reason;
  } cases[] = {
      {"digits.TKR", "FRUV_101\r\n" + digits + "\r\n",
       "line 2: the number \"" + digits.substr(0, 60) + start60 + " is out of range"},
      {"letters.TKR",
       "FRUV_101\r\n 0 \r\nt\r\n##StartDesc##\r\n\r\n##EndDesc##\r\n##TESK START##\r\n" +
           std::string(1000000, 'y') + "\r\n",
       "line 8: a number was expected, found \"" + std::string(60, 'y') + start60},
      {"marker.TKR", marker,
       "line 9: \"##TESK START##\" expected, found \"" + std::string(60, 'x') + start60},
      // What would colour a terminal is shown, not sent.
      {"escape.TKR", "FRUV_101\r\n\x1B[31m\r\n",
       "line 2: a number was expected, found \"\\x1B[31m\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / c.name;
    { std::ofstream(file, std::ios::binary) << c.text; }
    ProjectState p;
    EXPECT_FALSE(FileOpen(p, file, options(0)));
    const std::string expected =
        std::string(kInvalidFormatMessage) + "\r\n" + file.string() + "\r\n" + c.reason;
    EXPECT_EQ(port.last().prompt, expected);
    EXPECT_EQ(test::HistoryLines().back(), c.reason);  // the box's last line
  }
}

TEST(ProjectFile, ValuesTheReaderCorrectsAndTheWriterRefuses) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  ProjectState p;
  FileNew(p, options(0), true, true);
  p.VornaFormData.NumberEntries = 0;
  p.FenuFormData.LoadingSelection = 7;
  p.VornaFormData.LoadingCondition = 9;
  Units().UnitSystem = 0;
  p.CurrentFileName = (dir.path() / "odd.TKR").string();
  ASSERT_TRUE(FileSave(p));
  EXPECT_EQ(p.VornaFormData.NumberEntries, 1);  // the file keeps 0, memory holds 1
  std::string text = slurp(p.CurrentFileName);
  EXPECT_NE(text.find("##VORNA START##\r\n0\r\n0\r\n90\r\n0\r\n0\r\n 0 \r\n900\r\n"),
            std::string::npos);
  // A unit system outside 0..1 reads as 0.
  text.replace(text.find("\r\n 0 \r\n"), 7, "\r\n 7 \r\n");
  ProjectState q;
  int16_t units = 1;
  ReadProjectText(text, q, units);
  EXPECT_EQ(units, 0);
  EXPECT_EQ(q.VornaFormData.NumberEntries, 1);
  EXPECT_EQ(q.VornaFormData.LoadingCondition, 3);
  EXPECT_EQ(q.FenuFormData.LoadingSelection, 3);

  // A count beyond the arrays or a non-finite number never reaches a file, and the
  // previous file stays.
  const std::string before = slurp(p.CurrentFileName);
  p.ProjectSaved = false;
  p.FenuFormData.NumberEntries = 7;
  EXPECT_THROW(FileSave(p), AppError);
  p.FenuFormData.NumberEntries = 2;
  p.VornaFormData.DepthCover = std::numeric_limits<double>::infinity();
  EXPECT_THROW(FileSave(p), AppError);
  EXPECT_FALSE(p.ProjectSaved);
  EXPECT_EQ(slurp(p.CurrentFileName), before);
}

TEST(ProjectFile, FailedSaveIsReportedAndLeavesNoPartialFile) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  ProjectState p;
  FileNew(p, options(0), true, true);
  p.ProjectSaved = false;
  p.CurrentFileName = (dir.path() / "folder.TKR").string();
  fs::create_directory(p.CurrentFileName);  // cannot be replaced by a file
  EXPECT_THROW(FileSave(p), AppError);
  EXPECT_FALSE(p.ProjectSaved);
  EXPECT_TRUE(fs::is_directory(p.CurrentFileName));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_NE(test::HistoryLines().back(), "Saving: " + QuotedName(p.CurrentFileName));
}

TEST(ProjectFile, ASaveTheUserMayNotMakeKeepsThePreviousFileAndTheModifiedMark) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  fs::create_directory(dir.path() / "locked");
  fs::create_directory(dir.path() / "open");
  const fs::path inLockedFolder = dir.path() / "locked" / "keep.TKR";
  const fs::path readOnly = dir.path() / "open" / "readonly.TKR";
  std::string before;
  for (const fs::path& file : {inLockedFolder, readOnly}) {
    ProjectState p;
    FileNew(p, options(0), true, true);
    p.CurrentFileName = file.string();
    ASSERT_TRUE(FileSave(p));
    before = slurp(file);
  }
  ::chmod(readOnly.c_str(), 0444);
  test::AsOrdinaryUser({dir.path()}, [&] {
    test::ScriptedMessagePort fresh;  // history starts empty
    ::chmod(inLockedFolder.parent_path().c_str(), 0500);
    const auto save = [&](const fs::path& file) {
      ProjectState p;
      FileNew(p, options(0), true, true);
      p.CurrentFileName = file.string();
      p.ProjTitle = "changed";
      p.ProjectSaved = false;
      try {
        FileSave(p);
      } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 70);
        EXPECT_EQ(e.description(),
                  "Permission denied: " +
                      QuotedName((fs::exists(file) ? file : file.parent_path()).string()));
      }
      return p;
    };
    // A read-only file, and a new file in a folder the user cannot write: refused.
    for (const fs::path& file : {readOnly, dir.path() / "locked" / "new.TKR"}) {
      SCOPED_TRACE(file.string());
      const ProjectState p = save(file);
      EXPECT_FALSE(p.ProjectSaved);
      EXPECT_EQ(slurp(file), fs::exists(file) ? before : "");
      EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
                1);
      for (const std::string& line : test::HistoryLines())
        EXPECT_NE(line, "Saving: " + QuotedName(p.CurrentFileName));
    }
    // A file the user may write in that folder is saved in place (its copy meanwhile in the
    // user's work folder).
    const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    fs::create_directory(dir.path() / "tmp");
    ::setenv("TMPDIR", (dir.path() / "tmp").c_str(), 1);
    const ProjectState p = save(inLockedFolder);
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    EXPECT_TRUE(p.ProjectSaved);
    EXPECT_NE(slurp(inLockedFolder).find("\r\nchanged\r\n"), std::string::npos);
    EXPECT_EQ(test::HistoryLines().back(), "Saving: " + QuotedName(inLockedFolder.string()));
    ::chmod(inLockedFolder.parent_path().c_str(), 0700);
  });
}

TEST(ProjectFile, SavingThroughALinkKeepsTheLinkAndHardLinksShowTheSave) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  fs::create_directory(dir.path() / "real");
  const fs::path file = dir.path() / "real" / "pillars.TKR";
  fs::copy_file(fixture("full-metric.TKR"), file);
  fs::create_symlink(file, dir.path() / "link.TKR");
  fs::create_hard_link(file, dir.path() / "other-name.TKR");
  ProjectState p;
  FileNew(p, options(0), true, true);
  p.CurrentFileName = (dir.path() / "link.TKR").string();
  p.ProjTitle = "through the link";
  ASSERT_TRUE(FileSave(p));
  EXPECT_TRUE(fs::is_symlink(p.CurrentFileName));
  EXPECT_EQ(slurp(dir.path() / "other-name.TKR"), slurp(file));
  EXPECT_NE(slurp(file).find("\r\nthrough the link\r\n"), std::string::npos);
  EXPECT_EQ(fs::hard_link_count(file), 2u);
}

TEST(ProjectFile, SaveKilledPartWayLeavesThePreviousFileWholeAndNothingVisibleBeside) {
  test::ScriptedMessagePort port;
  test::TempDir dir;
  const fs::path file = dir.path() / "pillars.TKR";
  fs::copy_file(fixture("full-metric.TKR"), file);
  const std::string previous = slurp(file);
  for (auto point :
       {test::KillPoint::FileOpened, test::KillPoint::HalfWritten, test::KillPoint::BeforeRename}) {
    SCOPED_TRACE(static_cast<int>(point));
    ProjectState p;
    ASSERT_TRUE(FileOpen(p, file, options(0)));
    const VornaData opened = p.VornaFormData;
    p.ProjTitle = "Changed";
    p.VornaFormData.DepthCover += 100;
    EXPECT_TRUE(test::SaveKilledAt(point, dir.path(), [&] { FileSave(p); }));

    EXPECT_EQ(slurp(file), previous);
    ProjectState reopened;
    ASSERT_TRUE(FileOpen(reopened, file, options(0)));
    EXPECT_EQ(reopened.VornaFormData, opened);
    EXPECT_EQ(test::VisibleFiles(dir.path()), std::vector<std::string>{"pillars.TKR"});
  }
}

TEST(ProjectFile, AProjectWithTwoNamesWhoseSaveDiedNamesTheCopyThatKeepsItsContents) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  const fs::path file = dir.path() / "pillars.TKR";
  const fs::path other = dir.path() / "other-name.TKR";
  fs::copy_file(fixture("full-metric.TKR"), file);
  fs::create_hard_link(file, other);
  ProjectState p;
  ASSERT_TRUE(FileOpen(p, file, options(0)));
  const ProjectState opened = p;
  p.ProjTitle = "Changed";
  p.VornaFormData.DepthCover += 100;
  ASSERT_TRUE(test::SaveKilledAt(
      test::KillPoint::HalfWritten, dir.path(), [&] { FileSave(p); }, file));

  // Either name is refused, naming the copy; the copy opens as the project was.
  const std::vector<fs::path> copies = UnfinishedSaveCopies(other);
  ASSERT_EQ(copies.size(), 1u);
  for (const fs::path& name : {file, other}) {
    ProjectState refused;
    EXPECT_FALSE(FileOpen(refused, name, options(0)));
    EXPECT_NE(port.last().prompt.find("\r\n" + KeptCopyText(copies[0])), std::string::npos)
        << port.last().prompt;
  }
  ProjectState kept;
  ASSERT_TRUE(FileOpen(kept, copies[0], options(0)));
  EXPECT_EQ(kept.ProjTitle, opened.ProjTitle);
  EXPECT_EQ(kept.VornaFormData, opened.VornaFormData);

  // The save made again holds under both names, and the copy is gone.
  ASSERT_TRUE(FileSave(p));
  ProjectState reopened;
  ASSERT_TRUE(FileOpen(reopened, other, options(0)));
  EXPECT_EQ(reopened.ProjTitle, "Changed");
  EXPECT_EQ(reopened.VornaFormData, p.VornaFormData);
  EXPECT_EQ(test::VisibleFiles(dir.path()),
            (std::vector<std::string>{"other-name.TKR", "pillars.TKR"}));
}

TEST(ProjectFile, DescriptionAndTitleCannotBreakTheLayout) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  ProjectState p;
  FileNew(p, options(0), true, true);
  p.ProjTitle = "two\r\nlines";
  p.ProjDescription = "first\r\n\r\n##EndDesc##\r\nlast";
  p.CurrentFileName = (dir.path() / "desc.TKR").string();
  ASSERT_TRUE(FileSave(p));
  EXPECT_EQ(p.ProjTitle, "twolines");
  EXPECT_NE(
      slurp(p.CurrentFileName)
          .find("twolines\r\n##StartDesc##\r\nfirst\r\n ##EndDesc##\r\nlast\r\n##EndDesc##\r\n"),
      std::string::npos);
  ProjectState q;
  ASSERT_TRUE(FileOpen(q, p.CurrentFileName, options(0)));
  EXPECT_EQ(q.ProjDescription, "first\r\n ##EndDesc##\r\nlast\r\n");
  EXPECT_EQ(q.VornaFormData, p.VornaFormData);

  // A 75-character line is saved as two lines.
  const std::string longLine = std::string(50, 'a') + " " + std::string(24, 'b');
  p.ProjDescription = longLine;
  ASSERT_TRUE(FileSave(p));
  EXPECT_EQ(p.ProjDescription, std::string(50, 'a') + " \r\n" + std::string(24, 'b'));
  EXPECT_NE(
      slurp(p.CurrentFileName).find("##StartDesc##\r\n" + p.ProjDescription + "\r\n##EndDesc##"),
      std::string::npos);
}

// The size counted without building the file is the size of the file: titles with line breaks,
// descriptions guarded, with lone line ends, empty or plain.
TEST(ProjectFile, SizeIsCountedAsTheFileIsWritten) {
  ProjectState p;
  FileNew(p, options(0), true, true);
  p.VornaFormData.NumberEntries = 4;
  const struct {
    const char* title;
    const char* description;
  } cases[] = {{"two\r\nlines", "first\r\n##EndDesc##\r\nlast"},
               {"plain", "a\nb\rc\r\n"},
               {"", ""},
               {"\r", "one\r\ntwo"}};
  for (const auto& c : cases) {
    p.ProjTitle = c.title;
    for (const int16_t units : {0, 1})
      EXPECT_EQ(ProjectFileSize(p, units, RecordSet::Saved, p.currentTag(), c.description),
                ProjectFileText(p, units, RecordSet::Saved, p.currentTag(), c.description).size())
          << c.title << " " << c.description;
  }
}

TEST(ProjectFile, LineFeedFileReadsLikeCrLf) {
  test::ScriptedMessagePort port;
  Units().reset();
  std::string text = slurp(fixture("full-metric.TKR"));
  std::string lf;
  for (char c : text) {
    if (c != '\r') lf += c;
  }
  ProjectState a, b;
  int16_t unitsA = 0, unitsB = 0;
  ReadProjectText(text, a, unitsA);
  ReadProjectText(lf, b, unitsB);
  EXPECT_EQ(unitsA, 1);
  EXPECT_EQ(unitsB, 1);
  EXPECT_EQ(a.VornaFormData, b.VornaFormData);
  EXPECT_EQ(a.FenuYorbFormData, b.FenuYorbFormData);
  EXPECT_EQ(a.ProjDescription, b.ProjDescription);
}

TEST(ProjectFile, WorkCopyWritesTheWorkingSetUnderItsOwnTag) {
  test::ScriptedMessagePort port;
  Units().reset();
  test::TempDir dir;
  ProjectState p;
  FileNew(p, options(0), true, true);
  p.VornaInput = p.VornaFormData;
  p.VornaInput.DepthCover = 650;
  p.FenuInput.NumberEntries = 3;
  const fs::path path = dir.path() / "~tmpwork.TES";
  ASSERT_TRUE(FileSaveTmp(p, path));
  const std::string text = slurp(path);
  EXPECT_EQ(text.rfind("TESK_102\r\n", 0), 0u);
  EXPECT_NE(text.find("##VORNA START##\r\n0\r\n650\r\n"), std::string::npos);
  EXPECT_TRUE(p.ProjectSaved);
  EXPECT_EQ(test::HistoryLines().back(), "Saving TMP: " + QuotedName(path.string()));

  // Nothing reads it back as a project.
  ProjectState q;
  EXPECT_FALSE(FileOpen(q, path, options(0)));
  EXPECT_EQ(ReadFileTag(path), "TESK_102");

  // A symbolic link in its place is refused.
  fs::remove(path);
  fs::create_symlink(dir.path() / "elsewhere", path);
  EXPECT_THROW(FileSaveTmp(p, path), AppError);
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
}

}  // namespace
}  // namespace tesk
