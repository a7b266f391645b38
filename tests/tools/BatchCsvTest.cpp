// The CSV batch run over the core road: records, checks, names, results lines and the file.
#include "tools/BatchCsv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "project/BatchResults.h"
#include "laminated/LaminatedState.h"
#include "multiseam/YorbCalc.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "support/BatchCases.h"
#include "support/BatchHosts.h"
#include "support/CrashDuringWrite.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// The keys are field numbers counted from 1, so {{1, "8"}} sets the case number to 8. The record
// has no line end; callers add the one they want to test.
std::string Record(std::map<int, std::string> fields = {}) {
  return test::BatchRecordLine(std::move(fields));
}
std::string RetreatRecord(std::map<int, std::string> fields = {}) {
  return test::BatchRetreatLine(std::move(fields));
}

const std::string kHeader = test::kBatchHeaderLine;

// Reads the file in binary so that CR LF stays visible. A tail without CR LF fails the test and is
// left out of the result; a missing file gives no lines at all.
std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::vector<std::string> lines;
  const std::string text = s.str();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A plain split that knows nothing of quotes, so a quoted comma shifts the cells after it; the
// first cell still comes out right when only the mine name is quoted.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
  // getline() yields nothing after a final comma, so the empty last cell is added by hand:
  // "7,Main," gives three cells.
  if (!line.empty() && line.back() == ',') cells.push_back("");
  return cells;
}

// Each test works in its own temporary folder with the program's global state reset. Run() writes
// an input file and runs it, Results() and Case() find what came out, and ByHand() works out the
// line a saved project should have given.
class BatchCsvRun : public testing::Test {
 protected:
  void SetUp() override {
    test::ResetRunState();
    Batch().reset();
    Laminated().reset();
    Yorb().reset();
    settings().iOptDir = 3;
    // The folders are global and outlive the test, so the old path is kept here and put back in
    // TearDown().
    savedShared_ = Folders().SharedTempPath;
    Folders().SharedTempPath = dir.path().string() + "/";
  }
  void TearDown() override {
    Folders().SharedTempPath = savedShared_;
    test::ResetRunState();
  }

  // Sets `input`, from which Results() derives its path, so Results() is meaningful only after a
  // run.
  BatchCsvOutcome Run(const std::string& content, const std::string& name = "cases.csv") {
    input = dir.path() / name;
    // The stream is a temporary: it is closed at the end of this statement, before the run reads
    // the file.
    std::ofstream(input, std::ios::binary) << content;
    return RunBatchCsv(input, dir.path(), host);
  }
  fs::path Results() const { return BatchResultsPath(input); }
  fs::path Case(const std::string& name) const { return dir.path() / "TESK" / name; }

  // The line the case's saved project gives when its Results is run by hand.
  std::string ByHand(const std::string& id, const std::string& mine, const fs::path& project) {
    // This replaces the open project, so checks on the project a batch run left open must come
    // before the first call of ByHand().
    ResetProject(Project(), Units().UnitSystem, NewProjectOptionsFromSettings(), true, false);
    EXPECT_TRUE(FileOpen(Project(), project, NewProjectOptionsFromSettings())) << project;
    // Emptied first, so that a value left by the batch run cannot pass for one of this run.
    Batch().ClearCaseSlots();
    EXPECT_TRUE(host.RunCase());
    // Ends with CR LF, which Lines() strips; callers therefore add "\r\n" to the line they
    // compare.
    return BatchResultsLine(id, mine, &Batch().BatchResults);
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
  test::DirectBatchHost host;
  fs::path input;
  std::string savedShared_;
};

TEST_F(BatchCsvRun, EachCaseIsSavedRunAndGivesTheLineItsProjectGivesByHand) {
  // Three kinds of case in one file: a plain one, one with retreat, and one with retreat whose
  // field 39 also asks for the multiple-seam solver.
  const BatchCsvOutcome out =
      Run(kHeader + Record() + "\r\n" + RetreatRecord({{1, "8"}, {2, "North"}}) + "\r\n" +
          RetreatRecord({{1, "9"}, {2, "Deep"}, {39, "1"}}) + "\r\n");
  // The streamed prompt is evaluated only when the check fails, and then there is at least one box
  // to take it from.
  EXPECT_TRUE(port.boxes().empty()) << port.prompts().front();  // a clean run is silent
  EXPECT_EQ(out.cases, 3);
  EXPECT_EQ(out.done, 3);

  const std::vector<std::string> lines = Lines(Results());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], kBatchResultsHeader);
  EXPECT_EQ(Cells(lines[0]).size(), 19u);
  EXPECT_EQ(Project().CurrentFileName, Case("009-Deep.tes").string());  // the last case stays open
  EXPECT_TRUE(Project().ProjectSaved);

  // Single seam without retreat: the multiple-seam slots, the retreat SF (column 15) and the
  // retreat capacity (column 17) are 0; the last column is slot 17 with a blank on each side.
  const std::vector<std::string> single = Cells(lines[1]);
  ASSERT_EQ(single.size(), 19u);
  EXPECT_EQ(single[0], "7");
  EXPECT_EQ(single[1], "Main");
  // Columns are counted from 1 and cells from 0, so columns 3 to 13 are cells 2 to 12.
  for (int column = 3; column <= 13; ++column) EXPECT_EQ(single[column - 1], "0") << column;
  EXPECT_EQ(single[14], "0");
  EXPECT_EQ(single[16], "0");
  EXPECT_EQ(single[18], " 0 ");
  EXPECT_NE(single[13], "0");  // single-seam development SF
  EXPECT_NE(single[15], "0");  // extraction ratio
  EXPECT_NE(single[17], "0");  // pressure-arch factor

  const std::vector<std::string> deep = Cells(lines[3]);
  EXPECT_NE(deep[2], "0");   // multiple-seam SF from the solver library run
  EXPECT_NE(deep[16], "0");  // retreat capacity

  const struct {
    int line;
    const char *id, *mine, *file;
  } cases[] = {{1, "7", "Main", "007-Main.tes"},
               {2, "8", "North", "008-North.tes"},
               {3, "9", "Deep", "009-Deep.tes"}};
  // The loop ends with case 9 open, and the loading condition checked right after it is that
  // project's.
  for (const auto& c : cases)
    EXPECT_EQ(lines[c.line] + "\r\n", ByHand(c.id, c.mine, Case(c.file))) << c.file;
  // Field 19 = 4 is the loading condition 3; 1 is 0.
  EXPECT_EQ(Project().VornaFormData.LoadingCondition, 3);
  ASSERT_TRUE(FileOpen(Project(), Case("007-Main.tes"), NewProjectOptionsFromSettings()));
  EXPECT_EQ(Project().VornaFormData.LoadingCondition, 0);
  EXPECT_EQ(Project().ProjTitle, "Panel 1");
}

TEST_F(BatchCsvRun, BadLinesAreReportedAndSkippedAndTheRunGoesOn) {
  // Stands beside the bad lines: its 12 among the results shows that the run went on past them.
  const std::string good = Record({{1, "12"}, {2, "Good"}});
  // Cutting at the last comma drops the 44th field together with its separator.
  const std::string fields43 = Record().substr(0, Record().rfind(','));
  // One row is one input file. `problems` lists the exact messages in file order, and `ids` the
  // case numbers that reach the results, since a skipped line leaves no line there. In the quoted
  // row, find(',', 2) starts behind the comma after the case number and so finds the one after the
  // mine name; the rest of the record follows unchanged.
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> problems;
    std::vector<std::string> ids;  // of the results lines
  } cases[] = {
      {"header only", "", {}, {}},
      {"43 fields",
       fields43 + "\r\n" + good + "\r\n",
       {"Line 2: 43 fields, 44 expected; skipped"},
       {"12"}},
      {"45 fields",
       Record() + ",x\r\n" + good + "\r\n",
       {"Line 2: 45 fields, 44 expected; skipped"},
       {"12"}},
      {"43 fields at the end",
       good + "\r\n" + fields43,
       {"Line 3: 43 fields, 44 expected; skipped"},
       {"12"}},
      {"LF and a lone CR",
       Record() + "\n" + good + "\r" + Record({{1, "3"}}) + "\n",
       {},
       {"7", "12", "3"}},
      {"blank lines", "\r\n" + good + "\r\n\r\n", {}, {"12"}},
      {"quoted commas",
       "\"7\",\"Main, North\"," + Record().substr(Record().find(',', 2) + 1) + "\r\n",
       {},
       {"7"}},
      {"entries 11",
       Record({{9, "11"}}) + "\r\n" + good + "\r\n",
       {"Line 2, field 9: Value '11' is outside input range. Valid range is: 1-10; skipped"},
       {"12"}},
      {"loading 5 and 0",
       Record({{19, "5"}}) + "\r\n" + Record({{19, "0.4"}}) + "\r\n",
       {"Line 2, field 19: Value '5' is outside input range. Valid range is: 1-4; skipped",
        "Line 3, field 19: Value '0.4' is outside input range. Valid range is: 1-4; skipped"},
       {}},
      {"flags",
       Record({{33, "2"}}) + "\r\n" + Record({{35, "-1"}}) + "\r\n" + Record({{38, "1.5"}}) +
           "\r\n" + Record({{39, "x"}}) + "\r\n",
       {"Line 2, field 33: Value '2' is outside input range. Valid range is: 0-1; skipped",
        "Line 3, field 35: Value '-1' is outside input range. Valid range is: 0-1; skipped",
        "Line 4, field 38: Value '1.5' is outside input range. Valid range is: 0-1; skipped"},
       {"7"}},  // "x" reads 0
      {"number too large",
       Record({{36, "1e39"}}) + "\r\n" + Record({{5, "1e400"}}) + "\r\n",
       {"Line 2, field 36: '1e39' is too large; skipped",
        "Line 3, field 5: '1e400' is not a valid number; skipped"},
       {}},
      {"not a development case",
       Record({{37, "devel"}}) + "\r\n" + good + "\r\n",
       {"Line 2: case kind 'devel' is not a development case; skipped"},
       {"12"}},
  };
  // All rows write the same input name in the same folder, and 12 returns in many of them: a case
  // number counts as used only within one file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This row's messages go to a port of its own, so the count of boxes starts from zero.
    test::ScriptedMessagePort boxes;
    const BatchCsvOutcome out = Run(kHeader + c.body);
    EXPECT_EQ(out.problems, c.problems);
    for (const std::string& p : c.problems)
      EXPECT_NE(History().Text.find(p), std::string::npos) << p;
    const std::vector<std::string> lines = Lines(Results());
    // The extra line is the header, which is there even when no case ran.
    ASSERT_EQ(lines.size(), c.ids.size() + 1);
    for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(Cells(lines[i + 1])[0], c.ids[i]);
    if (c.problems.empty()) {
      EXPECT_TRUE(boxes.boxes().empty());
    } else {
      ASSERT_EQ(boxes.boxes().size(), 1u);  // one closing message lists them
      // Looking for the last problem shows that the message does not stop at the first one.
      EXPECT_NE(boxes.last().prompt.find(c.problems.back()), std::string::npos)
          << boxes.last().prompt;
    }
  }
}

TEST_F(BatchCsvRun, CaseNamesStayOneFileInTheCaseFolder) {
  // Longer than a file name may be. "007-" and ".tes" take 4 bytes each of the 255, which leaves
  // 247 letters in the name, while the results line keeps all 300.
  const std::string m300(300, 'm');
  const struct {
    std::string mine;   // as written in the file
    std::string file;   // expected project file in TESK
    std::string cells;  // expected start of the results line
  } cases[] = {
      {"Main", "007-Main.tes", "7,Main,"},
      {"../x", "007-.._x.tes", "7,../x,"},
      {"a/b", "007-a_b.tes", "7,a/b,"},
      {"\"Main, North\"", "007-Main, North.tes", "7,\"Main, North\","},
      {"M\xFCller", "007-M\xC3\xBCller.tes", "7,M\xC3\xBCller,"},  // Windows-1252 read as such
      {m300, "007-" + m300.substr(0, 255 - 4 - 4) + ".tes", "7," + m300 + ","},
      // Text a spreadsheet would take for a formula is written as text; other text as read.
      {"=1+1", "007-=1+1.tes", "7,\"'=1+1\","},
      {"  @SUM(A1)", "007-@SUM(A1).tes", "7,\"'@SUM(A1)\","},  // the reader skips the blanks
      {"\" -2+3\"", "007- -2+3.tes", "7,\"' -2+3\","},
      {"\"\t+x\"", "007-_+x.tes", "7,\"'\t+x\","},
      {"=cmd|' /C calc'!A0", "007-=cmd|' _C calc'!A0.tes", "7,\"'=cmd|' /C calc'!A0\","},
      {"Main-North", "007-Main-North.tes", "7,Main-North,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The rows share case number 7, so the files of the row before must go for the count below to
    // mean anything.
    fs::remove_all(dir.path() / "TESK");
    const BatchCsvOutcome out = Run(kHeader + Record({{2, c.mine}}) + "\r\n");
    EXPECT_EQ(out.done, 1);
    std::vector<fs::path> made;
    // The walk also lists folders, so a slash in the name that made a subfolder would give a
    // second entry.
    for (const auto& e : fs::recursive_directory_iterator(dir.path() / "TESK"))
      made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], Case(c.file));
    EXPECT_LE(made[0].filename().string().size(), 255u);
    EXPECT_EQ(Lines(Results()).at(1).substr(0, c.cells.size()), c.cells);
  }
  // Inner quotes are doubled. For text that starts like a formula or with a control character, an
  // apostrophe goes in front and the cell is quoted; in "a=b, c" the sign is not in front, so only
  // the comma calls for quotes.
  EXPECT_EQ(CsvCell("Say \"Hi\""), "\"Say \"\"Hi\"\"\"");
  EXPECT_EQ(CsvTextCell("\rx"), "\"'\rx\"");
  EXPECT_EQ(CsvTextCell("\t"), "\"'\t\"");
  EXPECT_EQ(CsvTextCell("a=b, c"), "\"a=b, c\"");
  // A name that is just ".." would mean the parent folder, so both dots are replaced; in
  // "007-.._x" above they are harmless and stay. An empty name still gives one character.
  EXPECT_EQ(SafeFileComponent("..", ".tes"), "__.tes");
  EXPECT_EQ(SafeFileComponent("", ".tes"), "_.tes");
  EXPECT_EQ(SafeFileComponent("a\tb\x7F", ""), "a_b_");
  // A C1 control and a right-to-left override are one "_" each; a no-break space stays.
  EXPECT_EQ(SafeFileComponent("a\xC2\x9B\xC2\xA0"
                              "b\xE2\x80\xAEgpj\xE2\x81\xA6",
                              ".tes"),
            "a_\xC2\xA0"
            "b_gpj_.tes");
  // A cut never splits a character: byte 251 of "xx" + 126 two-byte characters is a second byte.
  std::string umlauts = "xx";
  for (int i = 0; i < 126; ++i) umlauts += "\xC3\xBC";
  // The name has 2 + 126 * 2 = 254 bytes, but ".tes" leaves room for 251. That is "xx", 124 whole
  // characters and half of the next, so the cut goes back to 250.
  EXPECT_EQ(SafeFileComponent(umlauts, ".tes"), umlauts.substr(0, 250) + ".tes");
}

TEST(BatchResultsLine, NumbersStayNumbersAndOnlyTextIsGuarded) {
  IndexedArray<float, 1, 20> slots{};
  // The first and the last results column get values of their own and the other slots stay 0, so
  // both ends of the line can be told apart.
  slots(BatchResultColumns[0]) = -1.5f;
  slots(BatchResultColumns.back()) = -2.0f;
  // A sign in front is no reason to guard a cell that reads as a number: "-7" and "+7" stay bare,
  // while "-7+1" is an expression and gets the apostrophe.
  const struct {
    const char *id, *mine, *start;
  } cases[] = {
      {"7", "Main", "7,Main,-1.5,"},
      {"-7", "-Main", "-7,\"'-Main\",-1.5,"},  // a negative case number is a number
      {"+7", "@x", "+7,\"'@x\",-1.5,"},
      {"=7", "x", "\"'=7\",x,-1.5,"},
      {"-7+1", "x", "\"'-7+1\",x,-1.5,"},
  };
  for (const auto& c : cases) {
    const std::string line = BatchResultsLine(c.id, c.mine, &slots);
    EXPECT_EQ(line.substr(0, std::string(c.start).size()), c.start) << line;
    // The last column ends with a blank. Its minus sign stands where a value of 0 has its leading
    // blank, as in " 0 ".
    EXPECT_TRUE(line.ends_with(",-2 \r\n")) << line;
  }
}

TEST_F(BatchCsvRun, ASecondCaseWithAUsedNumberIsReportedOnItsLineAndKeepsTheFirstProject) {
  const BatchCsvOutcome out =
      Run(kHeader + Record() + "\r\n" + Record({{3, "Replacement"}}) + "\r\n" +
          Record({{1, "007"}, {2, "North"}}) + "\r\n" + Record({{1, "8"}}) + "\r\n");
  // The two refused records count neither as cases nor as done.
  EXPECT_EQ(out.cases, 2);
  EXPECT_EQ(out.done, 2);
  // Numbers are compared by value, so 007 clashes with 7, but the message quotes the number as the
  // line has it.
  EXPECT_EQ(out.problems, (std::vector<std::string>{
                              "Line 3: case number 7 was already used on line 2; not run",
                              "Line 4: case number 007 was already used on line 2; not run"}));
  const std::vector<std::string> lines = Lines(Results());
  // Unlike a line skipped as malformed, a repeated case keeps its place in the results: a header
  // and four lines.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1] + "\r\n", ByHand("7", "Main", Case("007-Main.tes")));
  // The reason takes the third cell and 16 empty ones follow, which makes the usual 19 columns.
  EXPECT_EQ(lines[2], "7,Main,Case number already used on line 2; not run,,,,,,,,,,,,,,,,");
  EXPECT_EQ(lines[3], "007,North,Case number already used on line 2; not run,,,,,,,,,,,,,,,,");
  EXPECT_EQ(Cells(lines[2]).size(), 19u);
  EXPECT_EQ(lines[4] + "\r\n", ByHand("8", "Main", Case("008-Main.tes")));
  EXPECT_FALSE(fs::exists(Case("007-North.tes")));
  ASSERT_TRUE(FileOpen(Project(), Case("007-Main.tes"), NewProjectOptionsFromSettings()));
  EXPECT_EQ(Project().ProjTitle, "Panel 1");  // the first case's project, not replaced
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_NE(port.last().prompt.find("Line 4: case number 007 was already used on line 2"),
            std::string::npos);
}

TEST_F(BatchCsvRun, AFailedCaseGetsEmptyCellsAndTheNextCaseItsValues) {
  // The 0 in field 4 passes the reader's checks and is refused only when the case is run, so the
  // record counts as a case but not as done.
  const BatchCsvOutcome out =
      Run(kHeader + Record({{4, "0"}}) + "\r\n" + Record({{1, "8"}}) + "\r\n");
  EXPECT_EQ(out.cases, 2);
  EXPECT_EQ(out.done, 1);
  const std::vector<std::string> lines = Lines(Results());
  ASSERT_EQ(lines.size(), 3u);
  // Case number and mine name, then 17 empty cells: no zeros that could be taken for results.
  EXPECT_EQ(lines[1], "7,Main,,,,,,,,,,,,,,,,,");
  EXPECT_EQ(lines[2] + "\r\n", ByHand("8", "Main", Case("008-Main.tes")));
  // The model's own refusal, then the closing message naming the failed line.
  ASSERT_GE(port.boxes().size(), 2u);
  EXPECT_NE(port.last().prompt.find("Line 2: the case 007-Main did not run to its results"),
            std::string::npos)
      << port.last().prompt;
  EXPECT_TRUE(fs::exists(Case("007-Main.tes")));  // each case is saved before its run
}

TEST_F(BatchCsvRun, NothingRunsWhenTheResultsOrInputCannotBeHad) {
  // A folder that already has the results file's name keeps the file from being opened.
  fs::create_directory(dir.path() / "Results-x.csv");
  BatchCsvOutcome out = Run(kHeader + Record() + "\r\n", "x.csv");
  EXPECT_FALSE(out.ran);
  // The results file is tried before the first case, so no project has been started by then.
  EXPECT_EQ(host.newProjects, 0);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_NE(port.last().prompt.find("The results file could not be written"), std::string::npos);
  EXPECT_FALSE(fs::exists(Case("007-Main.tes")));

  out = RunBatchCsv(dir.path() / "missing.csv", dir.path(), host);
  // The missing input is noticed before a results file is made, and adds one message to the one
  // above.
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(port.boxes().size(), 2u);
  EXPECT_FALSE(fs::exists(dir.path() / "Results-missing.csv"));

  // The results file's name: up to the input's first "." (the whole name when it leads).
  EXPECT_EQ(BatchResultsPath("/d/cases.2024.csv"), fs::path("/d/Results-cases.csv"));
  EXPECT_EQ(BatchResultsPath("/d/.hidden"), fs::path("/d/Results-.hidden.csv"));
}

TEST_F(BatchCsvRun, AResultsFileThatFillsUpKeepsItsCompleteLinesAndStopsTheRun) {
  const std::string content = kHeader + Record() + "\r\n" + Record({{1, "8"}, {2, "North"}}) +
                              "\r\n" + Record({{1, "9"}, {2, "Deep"}}) + "\r\n";
  // This undisturbed run gives the reference lines that the runs cut short are compared with.
  ASSERT_EQ(Run(content).done, 3);
  const std::vector<std::string> whole = Lines(Results());
  ASSERT_EQ(whole.size(), 4u);
  // The length of the first case's line in bytes, with the CR LF that Lines() took off.
  const std::size_t first = whole[1].size() + 2;

  // The disk fills up: before the first line, exactly after it, in the middle of the second.
  const struct {
    std::size_t room;
    std::size_t linesKept;
    // The room is counted behind the header, which survives even with 0. With `first` bytes the
    // first case fits and the second fails; with ten more, the second line's beginning gets in and
    // has to be taken out again. `casesRun` includes the case whose line could not be written.
    int casesRun;
  } cases[] = {{0, 1, 1}, {first, 2, 2}, {first + 10, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    // The full run and the rows before left projects here; without this, the check for
    // 009-Deep.tes would find an old one.
    fs::remove_all(dir.path() / "TESK");
    const std::size_t boxesBefore = port.boxes().size();
    BatchCsvOutcome out;
    {
      // The block ends the simulated full disk before the results are read back.
      test::FailingWrites full(Results(), c.room, ENOSPC);
      out = Run(content);
    }
    EXPECT_EQ(out.cases, c.casesRun);
    EXPECT_FALSE(fs::exists(Case("009-Deep.tes")));          // the run stopped
    const std::vector<std::string> kept = Lines(Results());  // every line ends with CR LF
    ASSERT_EQ(kept.size(), c.linesKept);
    // What remains must be the beginning of the reference, byte for byte, not just the right
    // number of lines.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), whole.begin()));
    ASSERT_EQ(port.boxes().size(), boxesBefore + 1);
    EXPECT_NE(port.last().prompt.find("The results file could not be written: Disk full"),
              std::string::npos)
        << port.last().prompt;
  }
}

TEST_F(BatchCsvRun, TheCaseProjectsReachTheDiskTogetherAndAFailureThereIsOneMessage) {
  // Makes the joint sync of the projects fail with an I/O error and counts the sync calls.
  test::SyncWatch watch(EIO);
  const BatchCsvOutcome out =
      Run(kHeader + Record() + "\r\n" + Record({{1, "8"}, {2, "North"}}) + "\r\n");
  // Both cases count as done and keep their results lines although that sync failed, since it
  // comes after they have run.
  EXPECT_EQ(out.done, 2);
  // One call covers both projects; syncing each on its own would bring the fsync count below to 4.
  EXPECT_EQ(watch.syncfses(), 1);
  EXPECT_EQ(watch.fsyncs(), 2);  // the results file's header and its end; no project on its own
  EXPECT_EQ(Lines(Results()).size(), 3u);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_NE(port.last().prompt.find("The case projects could not be written to disk: "),
            std::string::npos)
      << port.last().prompt;
}

}  // namespace
}  // namespace tesk
