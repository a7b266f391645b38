// The solver library as the program uses it: loaded by name, one call per input file.
#include "solver/SolverLibraryFixture.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <sstream>
#include <vector>

#include "solver/SolverCases.h"
#include "support/OrdinaryUser.h"

namespace tesk::test {
namespace {

// A small two-seam grid: 40 elements of 5 ft, gob below pillars and entries.
SolverInputFile SmallCase() {
  GobBesideSolidCase c;
  c.elementWidth = 5;
  c.sideElements = 12;
  c.gobElements = 16;
  c.entryElements = 4;
  c.pillarElements = 8;
  c.depth = 400;
  c.interburden = 30;
  c.activeHeight = 5;
  c.otherHeight = 7;
  c.extractionRatio = 0.3f;
  return c.Build();
}

// Splits at CR LF pairs. Text after the last pair becomes a line of its own, but a final pair adds
// no empty line: "a\r\n\r\nb\r\n" gives "a", "" and "b". A lone line feed stays inside its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  for (size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
    lines.push_back(text.substr(begin, end - begin));
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The length is compared first because the unsigned subtraction would wrap for a text shorter
  // than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A line feed at index 0 counts as bare, which also keeps i - 1 in range. Empty text passes, so
// the callers rely on other checks for the content.
bool OnlyCrLfLineEnds(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  return true;
}

TEST_F(SolverLibraryTest, SuccessfulRunWritesFiveFilesWithTheirLayouts) {
  const SolverInputFile input = GobBesideSolidCase{}.Build();
  ASSERT_EQ(Call(WriteInput(input)), 0) << ReadFile(PathOf("case.err"));
  const int n = input.elementCount;
  EXPECT_EQ(ReadFile(PathOf("case.err")), "");
  for (const char* ext : {".out", ".dat", ".yo1", ".yo2"})
    EXPECT_TRUE(OnlyCrLfLineEnds(ReadFile(PathOf(std::string("case") + ext)))) << ext;

  const std::string dat = ReadFile(PathOf("case.dat"));
  const std::vector<std::string> lines = Lines(dat);
  // The count is 32 leading lines (0 to 31), n element rows, one empty line and n further rows. It
  // is an ASSERT because the indexing below needs those lines to exist.
  ASSERT_EQ(lines.size(), static_cast<size_t>(32 + 2 * n + 1));
  // Lines gives the same result with or without a final line end, so the end of the file is
  // checked on the raw text.
  EXPECT_EQ(dat.substr(dat.size() - 2), "\r\n");
  EXPECT_EQ(lines[0], "case");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "2,   19,    1,    1,    1,    1,   18,   19,    1, 0.25,    0, 0.33");
  // The last two values are in feet again: a lamination thickness of 50 ft, and a stress gradient
  // of 0.09375 psi/in x 12 = 1.125 psi/ft.
  EXPECT_EQ(lines[3], "0.250000, 3000000.000000, 50.000000, 1.125000");
  EXPECT_EQ(lines[4], "2.0000000,  500, 600.0, 650.0,  6.0,  6.0,    0,    0");
  EXPECT_EQ(lines[5], "1, 225000.00000,    0.33000,    0.00000,    0.00000,    0.00000");
  EXPECT_EQ(lines[23], "5,  100.00000, 300000.00000, 4000.00000,    1.00000,    0.33000");
  EXPECT_EQ(lines[24], "1.650000, 0.00000100, 20000,    0");
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[26], input.seam1Codes);
  EXPECT_EQ(lines[27], input.seam2Codes);
  EXPECT_EQ(lines[28].size(), static_cast<size_t>(n));
  EXPECT_EQ(lines[30], "");
  EXPECT_EQ(lines[31], "");
  EXPECT_EQ(lines[32 + n], "");
  // Nine right-aligned fields of 13 characters with eight two-character separators make 133
  // characters. A value too wide for its field would change the length.
  EXPECT_EQ(lines[32].size(), 9 * 13 + 8 * 2u);
  // Open elements carry no pillar values.
  EXPECT_NE(lines[32 + 20].find("            0,             0,             0,             0"),
            std::string::npos)
      << lines[32 + 20];

  const std::string critical = ReadFile(PathOf("case.yo1"));
  EXPECT_EQ(critical.size(), 3 * 13 + 2 * 2u);  // one line, no line end
  EXPECT_EQ(Lines(ReadFile(PathOf("case.yo2"))).size(), static_cast<size_t>(n));

  const std::string log = ReadFile(PathOf("case.out"));
  // rfind with start position 0 can match only at the beginning, so this is a test for the log's
  // first lines.
  EXPECT_EQ(log.rfind("  General Input Model Data\r\n\r\n", 0), 0u);
  EXPECT_NE(log.find("Seam 1 took "), std::string::npos);
  EXPECT_NE(log.find("Interation = 100, Maximum Displacement Error = "), std::string::npos);
  EXPECT_TRUE(EndsWith(log,
                       "\r\n\r\nPrinting the YORB Critical Parameter Files\r\n\r\n"
                       "Freeing Program Memory\r\n\r\n"));
}

TEST_F(SolverLibraryTest, SeamsFarApartSettleInOneInteractionPass) {
  // The seams lie 2000 ft apart, so the stress one induces in the other is small and the
  // interaction settles at once.
  const std::string first = "1,0.25,0,2,10,600,2600,6,6,4,1";
  ASSERT_EQ(Call(WriteText(first + "\r\nAAAA11AAAA\r\nJJJJJJJJJJ\r\n")), 0);
  const std::string log = ReadFile(PathOf("case.out"));
  // Blank lines and iteration reports are dropped, since their number depends on how fast a seam
  // converges. What remains is the order of steps: both seams alone, the stresses exchanged both
  // ways, then one pass that solves a seam and passes its stress on before the other seam is
  // solved.
  std::vector<std::string> steps;
  for (const std::string& line : Lines(log.substr(log.find("Calculating Seam 1"))))
    if (!line.empty() && line.rfind("Interation", 0) != 0) steps.push_back(line);
  const std::vector<std::string> expected = {"Calculating Seam 1 Displacements ",
                                             "Seam 1 took ",
                                             "Calculating Seam 2 Displacements ",
                                             "Seam 2 took ",
                                             "Calculating MultiSeam Stresses 1 -> 2 ",
                                             "Calculating MultiSeam Stresses 2 -> 1 ",
                                             "Calculating Seam 1 Displacements ",
                                             "Seam 1 took ",
                                             "Calculating MultiSeam Stresses 1 -> 2 ",
                                             "Calculating Seam 2 Displacements ",
                                             "Seam 2 took ",
                                             "Calculating MultiSeam Stresses 2 -> 1 ",
                                             "Adjusting the Stress Values for t"};
  ASSERT_GE(steps.size(), expected.size());
  // Only the beginning of a line is compared, because "Seam 1 took " is followed by text that this
  // test leaves open.
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(steps[k].substr(0, expected[k].size()), expected[k]) << k;
}

TEST_F(SolverLibraryTest, CriticalSingleSeamStressIsTheCriticalPillarsFirstPassAverage) {
  // The profile's single-seam column is the first-pass stress already scaled for the extraction
  // ratio; over the critical pillar it averages to the critical-stress file's first value.
  const SolverInputFile input = GobBesideSolidCase{}.Build();
  ASSERT_EQ(Call(WriteInput(input)), 0);
  const std::vector<std::string> profile = Lines(ReadFile(PathOf("case.yo2")));
  const std::string& row = input.seam1Codes;
  // Elements count from 1 but the string from 0, so row[first - 2] is the element before first. In
  // "1AAA1" with critical element 4, first moves from 4 to 3 to 2 and stops there, because row[0]
  // is an opening.
  int first = input.criticalElement;
  while (first > 1 && row[first - 2] != '1') --first;
  double sum = 0;
  // stod stops at the comma after the first number, so it picks the first column of the element's
  // profile line.
  for (int i = first; i <= input.criticalElement; ++i) sum += std::stod(profile[i - 1]);
  const double critical = std::stod(ReadFile(PathOf("case.yo1")));
  // Both sides come from rounded text, hence a tolerance relative to the value instead of
  // equality.
  EXPECT_NEAR(sum / (input.criticalElement - first + 1), critical, 1e-4 * critical);
  EXPECT_EQ(row[input.criticalElement], '1');  // the critical element ends its pillar
}

TEST_F(SolverLibraryTest, TwoCallsOnTheSameInputGiveIdenticalFiles) {
  const std::string input = WriteInput(GobBesideSolidCase{}.Build());
  const char* const extensions[] = {".out", ".err", ".dat", ".yo1", ".yo2"};
  ASSERT_EQ(Call(input), 0);
  std::vector<std::string> first;
  for (const char* ext : extensions) first.push_back(ReadFile(PathOf(std::string("case") + ext)));
  // Both calls run in one process through one loaded library, so state left behind by the first
  // call, or a time written to a file, would show as a difference. The first results are already
  // in memory because this call writes to the same names.
  ASSERT_EQ(Call(input), 0);
  for (size_t k = 0; k < first.size(); ++k)
    EXPECT_EQ(ReadFile(PathOf(std::string("case") + extensions[k])), first[k]) << extensions[k];
}

// Byte-exact outputs of small cases. Set TESK_UPDATE_GOLDEN=1 to rewrite them after a deliberate
// change, and review the difference.
TEST_F(SolverLibraryTest, GoldenOutputFiles) {
  SolverInputFile below = SmallCase();
  {
    // This case differs from the small one in more than activeAbove: 10 + 12 + 4 + 6 = 32 elements
    // of 4 ft instead of 40 of 5 ft, deeper seams, a wider interburden and another extraction
    // ratio.
    GobBesideSolidCase c;
    c.elementWidth = 4;
    c.sideElements = 10;
    c.gobElements = 12;
    c.entryElements = 4;
    c.pillarElements = 6;
    c.depth = 700;
    c.interburden = 60;
    c.activeAbove = false;
    c.extractionRatio = 0.4f;
    below = c.Build();
  }
  const struct {
    const char* name;
    SolverInputFile input;
  } cases[] = {{"small", SmallCase()}, {"below", below}};
  // Only the presence of the variable counts, so setting it to 0 also turns the update on.
  const bool update = std::getenv("TESK_UPDATE_GOLDEN") != nullptr;
  for (const auto& c : cases) {
    ASSERT_EQ(Call(WriteInput(c.input, std::string(c.name) + ".in2")), 0) << c.name;
    EXPECT_EQ(ReadFile(PathOf(std::string(c.name) + ".err")), "");
    for (const char* ext : {".out", ".dat", ".yo1", ".yo2"}) {
      const std::string name = std::string(c.name) + ext;
      const std::string golden = std::string(TESK_TEST_DATA) + "/" + name;
      const std::string actual = ReadFile(PathOf(name));
      // The temporary stream is closed at the end of the statement, so the comparison below reads
      // back what was just written. Without the update, a golden file that does not exist reads as
      // empty text and the comparison fails.
      if (update) std::ofstream(golden, std::ios::binary) << actual;
      EXPECT_EQ(actual, ReadFile(golden)) << name;
    }
  }
}

// The host program may run under a locale whose decimal separator is ","; the library's number
// text must not follow it.
TEST_F(SolverLibraryTest, HostLocaleWithDecimalCommaChangesNothing) {
  const std::string locales = PathOf("locales");
  std::filesystem::create_directory(locales);
  // A name with a slash makes localedef write the locale to that folder, so the system's installed
  // locales stay as they are.
  const std::string target = locales + "/de_DE.UTF-8";
  char* const args[] = {const_cast<char*>("localedef"),
                        const_cast<char*>("-i"),
                        const_cast<char*>("de_DE"),
                        const_cast<char*>("-f"),
                        const_cast<char*>("UTF-8"),
                        const_cast<char*>(target.c_str()),
                        nullptr};
  pid_t child = 0;
  int status = -1;
  // The order matters: waitpid runs only if the spawn succeeded, and the status macros only after
  // waitpid has filled status. A localedef that does not exist or fails leads to a skip, not a
  // failure.
  if (posix_spawnp(&child, "localedef", nullptr, nullptr, args, environ) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    GTEST_SKIP() << "no locale definitions to build a decimal-comma locale from";
  // The C library looks for locales in LOCPATH, so it has to be set before setlocale asks for the
  // new one.
  setenv("LOCPATH", locales.c_str(), 1);
  const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                        std::string(std::localeconv()->decimal_point) == ",";
  if (switched) {
    // The input must be called small.in2 because the base name appears as the title in the .dat
    // file. With it, the files can be compared with the golden ones made under the default locale.
    ASSERT_EQ(Call(WriteInput(SmallCase(), "small.in2")), 0);
    for (const char* ext : {".out", ".dat", ".yo1", ".yo2"})
      EXPECT_EQ(ReadFile(PathOf(std::string("small") + ext)),
                ReadFile(std::string(TESK_TEST_DATA) + "/small" + ext))
          << ext;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2,5");  // the host's locale is in force again after the call
  }
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  // The skip returns from the test, so it comes after the locale and LOCPATH have been put back.
  if (!switched) GTEST_SKIP() << "the built locale could not be selected";
}

// One row of the table below: a label for failure messages, the complete text of the input file,
// the expected return code and the exact content of case.err.
struct CodeCase {
  const char* what;
  std::string input;
  int code;
  std::string errorText;
};

// Adds the line ends and the empty fourth line, the same layout that SolverInputFile::Text
// produces.
std::string Input(const std::string& first, const std::string& row1, const std::string& row2) {
  return first + "\r\n" + row1 + "\r\n" + row2 + "\r\n\r\n";
}

TEST_F(SolverLibraryTest, ReturnCodesAndErrorTexts) {
  // Code 2 covers the first line of the input. This sentence stands alone when the line cannot be
  // scanned, and is followed by a second line when a scanned value is refused.
  const std::string read = "Could not accurately read the YorbRuv2D input file\r\n";
  const std::string rows = "AAAA11AAAA";
  const std::string other = "JJJJJJJJJJ";
  const std::string good = "1,0.25,0,2,10,600,650,6,6,4,1";
  // Several cases pin down the scan. "1e3" as the element count stops after the 1, and the next
  // comma does not match, so the bare read error results; the last field has no comma after it, so
  // "1.5" gets its own message. The seam 4294967297 is 2^32 + 1: cut to 32 bits it would become
  // the valid seam 1, but it is held at 2147483647 and refused. Codes 4 and 5 concern the rows of
  // seams 1 and 2, 11 a character without a law, and 12 a solution that fails.
  const CodeCase cases[] = {
      {"valid", Input(good, rows, other), 0, ""},
      {"twelfth value ignored", Input(good + ",7", rows, other), 0, ""},
      {"blanks after commas", Input("1, 0.25, 0, 2, 10, 600, 650, 6, 6, 4, 1", rows, other), 0, ""},
      {"row longer than n", Input(good, rows + "SSS", other), 0, ""},
      {"ten values", Input("1,0.25,0,2,10,600,650,6,6,4", rows, other), 2, read},
      {"blank before a comma", Input("1 ,0.25,0,2,10,600,650,6,6,4,1", rows, other), 2, read},
      {"not a number", Input("1,0.25,x,2,10,600,650,6,6,4,1", rows, other), 2, read},
      {"empty file", "", 2, read},
      {"no elements", Input("1,0.25,0,2,0,600,650,6,6,4,1", rows, other), 2,
       read + "Number of elements 0 is outside 1 to 32767\r\n"},
      {"critical seam 3", Input("1,0.25,0,2,10,600,650,6,6,4,3", rows, other), 2,
       read + "Critical seam 3 is neither 1 nor 2\r\n"},
      {"critical element past the row", Input("1,0.25,0,2,10,600,650,6,6,11,1", rows, other), 2,
       read + "Critical element 11 is outside 1 to 10\r\n"},
      {"zero width", Input("1,0.25,0,0,10,600,650,6,6,4,1", rows, other), 2,
       read + "Element width must be a number greater than 0\r\n"},
      {"zero thickness", Input("1,0.25,0,2,10,600,650,6,0,4,1", rows, other), 2,
       read + "Seam 2 thickness must be a number greater than 0\r\n"},
      {"extraction ratio 1", Input("1,1,0,2,10,600,650,6,6,4,1", rows, other), 2,
       read + "Seam 1 extraction ratio must be at least 0 and less than 1\r\n"},
      {"depth not a number", Input("1,0.25,0,2,10,nan,650,6,6,4,1", rows, other), 2,
       read + "Seam 1 depth must be a number greater than 0\r\n"},
      {"seam at the surface", Input("1,0.25,0,2,10,600,0,6,6,4,1", rows, other), 2,
       read + "Seam 2 depth must be a number greater than 0\r\n"},
      {"unit system 7", Input("7,0.25,0,2,10,600,650,6,6,4,1", rows, other), 2,
       read + "Unit system 7 is not one of 0 to 3\r\n"},
      {"unit system -1", Input("-1,0.25,0,2,10,600,650,6,6,4,1", rows, other), 2,
       read + "Unit system -1 is not one of 0 to 3\r\n"},
      {"element width 1e-300", Input("1,0.25,0,1e-300,10,600,650,6,6,4,1", rows, other), 2,
       read + "Element width must be at least 0.01\r\n"},
      {"element width just under the least",
       Input("0,0.25,0,0.0099,10,600,650,6,6,4,1", rows, other), 2,
       read + "Element width must be at least 0.01\r\n"},
      {"element width the least", Input("0,0.25,0,0.01,10,7200,7800,72,72,4,1", rows, other), 0,
       ""},
      {"critical seam 1e9", Input("1,0.25,0,2,10,600,650,6,6,4,1e9", rows, other), 2,
       read + "Critical seam must be a whole number\r\n"},
      {"critical seam 1.5", Input("1,0.25,0,2,10,600,650,6,6,4,1.5", rows, other), 2,
       read + "Critical seam must be a whole number\r\n"},
      {"critical seam past 32 bits", Input("1,0.25,0,2,10,600,650,6,6,4,4294967297", rows, other),
       2, read + "Critical seam 2147483647 is neither 1 nor 2\r\n"},
      {"element count 1e3", Input("1,0.25,0,2,1e3,600,650,6,6,4,1", rows, other), 2, read},
      {"result not finite", Input("0,0.25,0,2,10,600,650,1e308,6,4,1", rows, other), 12,
       "Solution gave a value that is not a finite number: element safety factor of seam 1, "
       "element 1\r\n"},
      {"equal depths", Input("1,0.25,0,2,10,600,600,6,6,4,1", rows, other), 2,
       read + "The two seams must lie at different depths\r\n"},
      {"empty seam 1 row", Input(good, "", other), 4,
       "Could not read Seam 1 material character codes\r\n"},
      {"short seam 1 row", Input(good, "AAAA11AAA", other), 4,
       "Could not read Seam 1 material character codes\r\n"
       "Seam 1 has 9 material character codes for 10 elements\r\n"},
      {"no seam 2 row", good + "\r\n" + rows + "\r\n", 5,
       "Could not read Seam 2 material character codes\r\n"},
      {"code 0", Input(good, "AAAA10AAAA", other), 11,
       "Material Code Out of Range in Element Stress Routine - ES1\r\n"},
      {"digit code", Input(good, rows, "JJJJ2JJJJJ"), 11,
       "Material Code Out of Range in Element Stress Routine - ES2\r\n"},
      {"letter without a law", Input(good, "AAAA11AAAT", other), 11,
       "Material Code Out of Range in Element Stress Routine - ES3\r\n"},
      {"seam of openings",
       Input("1,0,0,2,1000,600,650,6,6,4,1", std::string(1000, '1'), std::string(1000, 'J')), 12,
       "Maximum Number of Iterations (20000) Reached \r\n"},
      {"diverging seam", Input("1,0,0,2,10,600,650,0.000001,6,4,1", "SSSSSSSSSS", other), 12,
       "Solution diverged in seam 1\r\n"},
  };
  for (const CodeCase& c : cases) {
    // The cases share one file name, so case.err has to be replaced by each call; text left from
    // the case before would make the next comparison fail.
    const std::string path = WriteText(c.input);
    EXPECT_EQ(Call(path), c.code) << c.what;
    EXPECT_EQ(ReadFile(PathOf("case.err")), c.errorText) << c.what;
    EXPECT_TRUE(Exists(PathOf("case.out"))) << c.what;
    // These codes are returned before the solver reports progress, so the log exists but is empty.
    // With 11 and 12 it may already hold the steps that were completed.
    if (c.code >= 1 && c.code <= 5) {
      EXPECT_EQ(ReadFile(PathOf("case.out")), "") << c.what;
    }
  }
}

TEST_F(SolverLibraryTest, FailedSolutionKeepsItsProgressAndEarlierResults) {
  const std::string path = WriteInput(SmallCase());
  ASSERT_EQ(Call(path), 0);
  const std::string results = ReadFile(PathOf("case.dat"));
  const std::string critical = ReadFile(PathOf("case.yo1"));
  SolverInputFile broken = SmallCase();
  // Index 5 is element 6 of seam 2. Its code has no law, but seam 1 is solved first, so the
  // failure comes after real progress has been logged.
  broken.seam2Codes[5] = '0';
  WriteInput(broken);
  EXPECT_EQ(Call(path), 11);
  const std::string log = ReadFile(PathOf("case.out"));
  EXPECT_NE(log.find("Seam 1 took "), std::string::npos);
  EXPECT_TRUE(EndsWith(log, "\r\n\r\nCalculating Seam 2 Displacements \r\n"));
  // The result files are written after a complete solution, so a failed run leaves those of the
  // earlier run byte for byte. The log, in contrast, is started afresh.
  EXPECT_EQ(ReadFile(PathOf("case.dat")), results);
  EXPECT_EQ(ReadFile(PathOf("case.yo1")), critical);
}

// Runs f in the test's folder as the current folder.
template <typename F>
void InFolder(const std::filesystem::path& dir, F f) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // A failed ASSERT inside f returns from f alone, so the previous folder is still restored. The
  // current folder belongs to the whole process.
  f();
  std::filesystem::current_path(previous);
}

TEST_F(SolverLibraryTest, InputThatCannotBeOpenedLeavesOnlyTheFixedErrorFile) {
  std::filesystem::create_directory(dir_ / "folder.in2");
  // The link's target is a valid input, so a refusal of link.in2 can only come from its being a
  // link.
  WriteInput(SmallCase(), "real.in2");
  std::filesystem::create_symlink(PathOf("real.in2"),
                                  PathOf("link.in2"));  // links are not followed
  for (const std::string& path :
       {PathOf("missing.in2"), PathOf("folder.in2"), PathOf("link.in2"), std::string()}) {
    InFolder(dir_, [&] {
      // Removing the file first makes sure that the text read below was written by this call and
      // not by the one before.
      std::filesystem::remove("YorbRuv2D.err");
      EXPECT_EQ(Call(path), 1) << path;
      EXPECT_EQ(ReadFile("YorbRuv2D.err"), "Could not open the YorbRuv2D input file - SR1\r\n");
    });
    // Output names derived from the input path come into use only after the input has been opened.
    EXPECT_FALSE(Exists(PathOf("missing.out")));
    EXPECT_FALSE(Exists(PathOf("folder.out")));
    EXPECT_FALSE(Exists(PathOf("link.out")));
  }
}

TEST_F(SolverLibraryTest, ReadOnlyInputIsRefused) {
  const std::string path = WriteInput(SmallCase());
  // The call replaces the whole mode, leaving the owner read access alone. The input can still be
  // read, so code 1 shows that the solver also asks for write access.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  // Root passes over permission bits, so the call has to run as an ordinary user for the mode to
  // matter.
  AsOrdinaryUser({dir_}, [&] { InFolder(dir_, [&] { EXPECT_EQ(Call(path), 1); }); });
  EXPECT_FALSE(Exists(PathOf("case.out")));
}

TEST_F(SolverLibraryTest, OutputNamesFollowTheInputPath) {
  std::filesystem::create_directory(dir_ / "my.dir");
  // The base is the path up to the last dot of its file name, and the title is the base without
  // its folder. "two.dots.in2" loses just ".in2", and "my.dir/case" loses nothing.
  const struct {
    std::string input;  // relative to the test folder
    std::string base;
    std::string title;
  } cases[] = {
      {"case.in2", "case", "case"},
      {"my.dir/case", "my.dir/case", "case"},  // a dot in a folder name is not an extension
      {"two.dots.in2", "two.dots", "two.dots"},
      {"100%d%s.in2", "100%d%s", "100%d%s"},  // written literally, not as a format
      {"plain", "plain", "plain"},            // relative, no dot at all
  };
  for (const auto& c : cases) {
    WriteInput(SmallCase(), c.input);
    // The path is relative, so the outputs land in the test folder only because it is the current
    // one during the call.
    InFolder(dir_, [&] { ASSERT_EQ(Call(c.input), 0) << c.input; });
    for (const char* ext : {".out", ".err", ".dat", ".yo1", ".yo2"})
      EXPECT_TRUE(Exists(PathOf(c.base + ext))) << c.input << ext;
    EXPECT_EQ(Lines(ReadFile(PathOf(c.base + ".dat")))[0], c.title) << c.input;
  }
  // Cutting at the dot in the folder name would have put the log here.
  EXPECT_FALSE(Exists(PathOf("my.out")));
}

TEST_F(SolverLibraryTest, OutputFileThatCannotBeCreatedGivesCode41) {
  const std::string path = WriteInput(SmallCase());
  const std::string create = "Could not create the solver output files\r\n";

  std::filesystem::remove(PathOf("case.dat"));
  // A folder in place of the file makes opening it for writing fail, even for root. An existing
  // file has to be removed first, because create_directory does not replace one.
  std::filesystem::create_directory(PathOf("case.dat"));
  EXPECT_EQ(Call(path), 41);
  EXPECT_EQ(ReadFile(PathOf("case.err")), create + PathOf("case.dat") + "\r\n");
  // The log reaches the printing step, so the seams had been solved before the file failed.
  EXPECT_NE(ReadFile(PathOf("case.out")).find("Printing the Ruv2D Compatible File"),
            std::string::npos);
  std::filesystem::remove(PathOf("case.dat"));

  // A planted link is not followed.
  std::filesystem::create_symlink(PathOf("elsewhere"), PathOf("case.yo2"));
  EXPECT_EQ(Call(path), 41);
  EXPECT_EQ(ReadFile(PathOf("case.err")), create + PathOf("case.yo2") + "\r\n");
  // Following the dangling link would have created its target.
  EXPECT_FALSE(Exists(PathOf("elsewhere")));
  std::filesystem::remove(PathOf("case.yo2"));

  std::filesystem::remove(PathOf("case.out"));
  std::filesystem::create_directory(PathOf("case.out"));
  EXPECT_EQ(Call(path), 41);
  EXPECT_EQ(ReadFile(PathOf("case.err")), create + PathOf("case.out") + "\r\n");
  std::filesystem::remove(PathOf("case.out"));

  std::filesystem::remove(PathOf("case.err"));
  std::filesystem::create_directory(PathOf("case.err"));
  // With case.err blocked, the message goes to the fixed error file in the current folder, so the
  // call is made from the test folder.
  InFolder(dir_, [&] { EXPECT_EQ(Call(path), 41); });
  EXPECT_EQ(ReadFile(PathOf("YorbRuv2D.err")), create + PathOf("case.err") + "\r\n");
}

TEST_F(SolverLibraryTest, ExhaustedMemoryReturnsCode3InsteadOfEndingTheHost) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
#endif
  // The largest element count the solver accepts gives the largest arrays, so the allocation is
  // the step that hits the limit.
  const int n = 32767;
  const std::string path = WriteText(Input("1,0.2,0,2," + std::to_string(n) + ",600,650,6,6,100,1",
                                           std::string(n, 'A'), std::string(n, 'J')));
  // The address-space limit stays with the process that sets it, so a child takes it and the test
  // program keeps its memory. The child shares the folder, and the parent can read the error file
  // afterwards.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Leave room for the input and the error text, not for the element arrays (about 10 MB).
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    // The first number in statm is the current size in pages. The cap is that size in bytes plus 3
    // << 20, or 3 MiB.
    const rlim_t limit =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (3 << 20);
    const rlimit cap{limit, limit};
    // 100 differs from the expected 3, so a limit that could not be set is not mistaken for the
    // solver's answer. _exit leaves without running the exit handlers inherited from the test
    // program.
    if (pages == 0 || setrlimit(RLIMIT_AS, &cap) != 0) _exit(100);
    _exit(Call(path));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // This separates a normal return from a child ended by a signal, for which the exit status would
  // mean nothing.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(ReadFile(PathOf("case.err")), "Unable to allocate memory for grid matrices\r\n");
}

}  // namespace
}  // namespace tesk::test
