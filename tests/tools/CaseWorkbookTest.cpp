// Workbook rows into development projects: the cell mapping, the arch factor, names and bad rows.
#include "tools/CaseWorkbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "project/ProjectFile.h"
#include "services/AtomicFile.h"
#include "services/Messages.h"
#include "support/CrashDuringWrite.h"
#include "support/ProjectRuns.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

WorkbookCell Num(double v) { return {WorkbookCell::Number, v, {}}; }
WorkbookCell Txt(std::string t) { return {WorkbookCell::Text, 0, std::move(t)}; }

// A case row: 4 entries on 50 ft centres (span 150) under 500 ft, loading "3".
void PutRow(CellTable& t, int row, double number, const std::string& mine) {
  t.set(row, 1, Num(number));
  t.set(row, 2, Txt("Case A"));
  t.set(row, 3, Txt(mine));
  const std::pair<int, double> numbers[] = {
      {4, 6},   {5, 500}, {6, 20},   {7, 80},  {8, 90},   {9, 4},    {10, 50},  {11, 50},
      {12, 50}, {13, 99}, {20, 112}, {21, 3},  {22, 600}, {23, 700}, {24, 800}, {25, 90},
      {26, 95}, {27, 5},  {28, 6},   {29, 21}, {30, 22},  {31, 23},  {32, 900}, {33, 162}};
  for (auto [column, value] : numbers) t.set(row, column, Num(value));
  t.set(row, 44, Txt("Pittsburgh"));
  t.set(row, 45, Num(4601234));
  t.set(row, 46, Txt("WV"));
  t.set(row, 47, Txt("Marion"));
}

// `folder` is where the files would go (the test data folder holds none of their names).
WorkbookImport Build(const CellTable& t, int first, int last,
                     const fs::path& folder = TESK_TEST_DATA) {
  return BuildWorkbookCases(t, first, last, Project(), 0, NewProjectOptions{}, "TKR", folder);
}

TEST(CaseWorkbook, ArchFactorOfTheImportedRow) {
  const struct {
    double depth;
    int entries;
    double centre;  // every centre distance
    float factor;
  } cases[] = {
      {500, 5, 40, 0.680958f},  // 1 - 0.28 ln(500 / 160)
      {200, 5, 40, 1.0f},       // 200 - 80 < 160
      {1e6, 2, 10, 0.28f},      // below the floor
      {500, 1, 40, 1.0f},       // no centre distances
      {20, 2, 500, 1.0f},       // not over 25
  };
  for (const auto& c : cases) {
    VornaData v;
    v.NumberEntries = static_cast<int16_t>(c.entries);
    for (int k = 1; k < c.entries; ++k) v.EntryCenters(k) = c.centre;
    EXPECT_NEAR(WorkbookArchFactor(c.depth, v), c.factor, 5e-7) << c.depth << " " << c.entries;
  }
  // Unrounded, unlike the form's factor (0.68).
  VornaData v;
  v.NumberEntries = 5;
  for (int k = 1; k < 5; ++k) v.EntryCenters(k) = 40;
  EXPECT_NE(WorkbookArchFactor(500, v), 0.68f);
}

TEST(CaseWorkbook, RowBoxChoosesTheRows) {
  using Range = std::optional<std::pair<int, int>>;
  const struct {
    double box;
    Range rows;
  } cases[] = {{0, Range{{3, 3}}},       {999, Range{{3, 647}}}, {12, Range{{12, 12}}},
               {647, Range{{647, 647}}}, {2, std::nullopt},      {648, std::nullopt},
               {-1, std::nullopt},       {998, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(WorkbookRowRange(c.box), c.rows) << c.box;
  EXPECT_EQ(CellName(12, 5), "E12");
  EXPECT_EQ(CellName(3, 47), "AU3");
}

TEST(CaseWorkbook, CellsMapToTheSavedRecords) {
  test::ResetRunState();
  CellTable t;
  PutRow(t, 3, 12, "Main Mine");
  const WorkbookImport in = Build(t, 3, 3);
  ASSERT_TRUE(in.problems.empty());
  ASSERT_EQ(in.cases.size(), 1u);
  const ImportedCase& c = in.cases[0];
  EXPECT_EQ(c.fileName, "012-Main Mine.TKR");
  const ProjectState& p = c.project;
  EXPECT_EQ(p.ProjTitle, "Main Mine");
  EXPECT_EQ(p.ProjDescription,
            "Data Import from TESK Database Excel file, row: 3\r\n"
            "Mine Name: Main Mine, Case Name: Case A\r\n"
            "Seam: Pittsburgh, State/County: WV/Marion\r\n"
            "MSHA ID:4601234");
  const VornaData& v = p.VornaFormData;
  EXPECT_EQ(v.EntryHeight, 6);
  EXPECT_EQ(v.DepthCover, 500);
  EXPECT_EQ(v.EntryWidth, 20);
  EXPECT_EQ(v.XcutSpacing, 80);
  EXPECT_EQ(v.XcutAngle, 90);
  EXPECT_EQ(v.NumberEntries, 4);
  EXPECT_EQ(v.EntryCenters(3), 50);
  EXPECT_EQ(v.EntryCenters(4), 0);  // column 13 is past the entries
  EXPECT_EQ(v.BreadthAMZ, 112);
  EXPECT_EQ(v.AutoAMZ, 1);
  EXPECT_EQ(v.LoadingCondition, 2);
  EXPECT_EQ(v.AutoArch, 1);
  EXPECT_NEAR(v.ArchFactor, 1 - 0.28 * std::log(500.0 / 150), 5e-7);
  EXPECT_EQ(v.ActiveGob.Extent, 600);
  EXPECT_EQ(v.SideGob1.Extent, 700);
  EXPECT_EQ(v.SideGob2.Extent, 800);
  EXPECT_EQ(v.SideGob1.BarrierWidth, 90);
  EXPECT_EQ(v.SideGob2.BarrierWidth, 95);
  EXPECT_EQ(v.SideGob1.SlabCut, 5);
  EXPECT_EQ(v.SideGob2.SlabCut, 6);
  EXPECT_EQ(v.ActiveGob.AbutmentAngle, 21);
  EXPECT_EQ(v.SideGob1.AbutmentAngle, 22);
  EXPECT_EQ(v.SideGob2.AbutmentAngle, 23);
  EXPECT_EQ(v.CoalStrength, 900);
  EXPECT_EQ(v.UnitWeight, 162);
  EXPECT_FALSE(p.ProjectSaved);
  EXPECT_FALSE(p.ProjectEmpty);
  EXPECT_EQ(p.TeskFormData, Project().TeskFormData);  // header keeps File > New's defaults
}

TEST(CaseWorkbook, EdgeRowsAndBadRows) {
  test::ResetRunState();
  CellTable t;
  for (int row = 3; row <= 10; ++row) PutRow(t, row, row, "Mine " + std::to_string(row));
  t.set(4, 9, Num(0));          // 1 entry, no centre distances, factor 1
  t.set(5, 21, Txt("three"));   // loading condition stays 0
  t.set(6, 5, Txt("abc"));      // not a number
  t.set(7, 9, Num(11));         // more entries than the record holds
  t.set(8, 1, WorkbookCell{});  // columns 1 and 3 empty: passed over
  t.set(8, 3, Txt(" "));
  t.set(9, 3, Txt("../x"));     // name kept in the folder
  t.set(10, 7, Txt(" 12.5 "));  // a text that is a whole number is one
  const WorkbookImport in = Build(t, 3, 12);
  EXPECT_EQ(in.problems,
            (std::vector<std::string>{
                "Row 6, column 5 (E6): 'abc' is not a number",
                "Row 7, column 9 (I7): '11' is not a number of entries from 0 to 10"}));
  ASSERT_EQ(in.cases.size(), 5u);
  EXPECT_EQ(in.cases[1].row, 4);
  EXPECT_EQ(in.cases[1].project.VornaFormData.NumberEntries, 1);
  EXPECT_EQ(in.cases[1].project.VornaFormData.ArchFactor, 1.0f);
  EXPECT_EQ(in.cases[2].project.VornaFormData.LoadingCondition, 0);
  EXPECT_EQ(in.cases[3].fileName, "009-.._x.TKR");
  EXPECT_EQ(in.cases[4].project.VornaFormData.XcutSpacing, 12.5);
}

TEST(CaseWorkbook, WritesEachCaseAndLeavesTheLastOpenAndSaved) {
  test::ResetRunState();
  test::ScriptedMessagePort port;
  test::TempDir dir;
  CellTable t;
  PutRow(t, 3, 1, "A");
  PutRow(t, 4, 2, "B");
  {
    test::SyncWatch watch;
    WriteWorkbookCases(Build(t, 3, 4).cases, dir.path());
    EXPECT_EQ(watch.fsyncs(), 0);  // the files reach the disk together, after the last
    EXPECT_EQ(watch.syncfses(), 1);
  }
  EXPECT_TRUE(fs::exists(dir.path() / "001-A.TKR"));
  EXPECT_EQ(Project().CurrentFileName, (dir.path() / "002-B.TKR").string());
  EXPECT_TRUE(Project().ProjectSaved);
  ProjectState back;
  int16_t units = 0;
  ResetProject(back, units, NewProjectOptions{}, true, true);
  ASSERT_TRUE(FileOpen(back, dir.path() / "001-A.TKR", NewProjectOptions{}));
  VornaData built = Build(t, 3, 3).cases[0].project.VornaFormData;
  EXPECT_NEAR(back.VornaFormData.ArchFactor, built.ArchFactor, 1e-6);  // the file holds 7 digits
  built.ArchFactor = back.VornaFormData.ArchFactor;
  EXPECT_EQ(back.VornaFormData, built);
  const std::vector<std::string> history = test::HistoryLines();
  EXPECT_NE(std::find(history.begin(), history.end(),
                      "Saving: " + QuotedName((dir.path() / "002-B.TKR").string())),
            history.end());
}

// Two rows of one case number and title give one file name, and a project of that name may stand
// in the folder already: such a row is reported and skipped, and nothing is written over.
TEST(CaseWorkbook, ARepeatedOrExistingFileNameIsReportedAndSkipped) {
  test::ResetRunState();
  test::ScriptedMessagePort port;
  test::TempDir dir;
  CellTable t;
  PutRow(t, 3, 1, "A");
  PutRow(t, 4, 1, "A");  // the same number and title
  PutRow(t, 5, 2, "B");
  PutRow(t, 6, 3, "C");  // a project of this name is in the folder
  PutRow(t, 7, 1, "a");  // another letter case is another file
  // A title with a C1 control (CSI) and a right-to-left override gives a name without them.
  PutRow(t, 8, 4, "D\xC2\x9B\xE2\x80\xAEgpj.exe");
  PutRow(t, 9, 4, "D\xC2\x9B\xE2\x80\xAEgpj.exe");
  WriteFileAtomic(dir.path() / "003-C.TKR", "the user's own project");
  const WorkbookImport in = Build(t, 3, 9, dir.path());
  EXPECT_EQ(in.problems, (std::vector<std::string>{
                             "Row 4: the file name 001-A.TKR was already given by row 3",
                             "Row 6: 003-C.TKR already exists in the folder",
                             "Row 9: the file name 004-D__gpj.exe.TKR was already given by row 8",
                         }));
  std::vector<int> rows;
  for (const ImportedCase& c : in.cases) rows.push_back(c.row);
  EXPECT_EQ(rows, (std::vector<int>{3, 5, 7, 8}));
  WriteWorkbookCases(in.cases, dir.path());
  EXPECT_EQ(test::ReadWholeFile(dir.path() / "003-C.TKR"), "the user's own project");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"001-A.TKR", "001-a.TKR", "002-B.TKR", "003-C.TKR",
                                             "004-D__gpj.exe.TKR"}));
}

// A row whose project file would be larger than the project reader takes (a 33 MiB title, held in
// the title and the description: 70 MB) is reported and skipped; every file the import writes
// opens again, one of 63 MB included.
TEST(CaseWorkbook, ARowTooLargeToOpenAgainIsReportedAndSkipped) {
  test::ResetRunState();
  test::ScriptedMessagePort port;
  test::TempDir dir;
  CellTable t;
  PutRow(t, 3, 3, std::string(33 << 20, 'T'));
  PutRow(t, 4, 4, std::string(31000000, 'U'));
  PutRow(t, 5, 5, "Mine");
  WorkbookImport in = Build(t, 3, 5, dir.path());
  ASSERT_EQ(in.problems.size(), 1u);
  EXPECT_EQ(in.problems[0].find("Row 3: its project file would be too large to be opened again ("),
            0u);
  EXPECT_NE(in.problems[0].find(" bytes; at most 67108864 are read); shorten the texts of the row"),
            std::string::npos);
  ASSERT_EQ(in.cases.size(), 2u);
  WriteWorkbookCases(std::move(in.cases), dir.path());
  int opened = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    SCOPED_TRACE(entry.path().filename().string().substr(0, 20));
    EXPECT_LE(fs::file_size(entry.path()), 64u << 20);
    ProjectState back;
    EXPECT_TRUE(FileOpen(back, entry.path(), NewProjectOptions{}));
    opened += back.ProjTitle.size() == 31000000 || back.ProjTitle == "Mine";
  }
  EXPECT_EQ(opened, 2);
}

TEST(CaseWorkbook, AFailedFlushOfTheWrittenFilesIsRaised) {
  test::ResetRunState();
  test::ScriptedMessagePort port;
  test::TempDir dir;
  CellTable t;
  PutRow(t, 3, 1, "A");
  test::SyncWatch watch(EIO);
  try {
    WriteWorkbookCases(Build(t, 3, 3).cases, dir.path());
    FAIL() << "the failed flush was not reported";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 57);
  }
  EXPECT_TRUE(fs::exists(dir.path() / "001-A.TKR"));
}

}  // namespace
}  // namespace tesk
