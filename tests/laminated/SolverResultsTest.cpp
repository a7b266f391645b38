// Readers of the solver's result files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "laminated/SolverResults.h"
#include "services/AppError.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// The unnamed stream is destroyed at the end of the statement, so the text is complete on disk
// before a reader opens the file. Binary mode keeps the \r\n pairs as given.
void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Each value carries its own position: seam 2, element 3, column 9 gives 2000 + 30 + 9 = 2039, so
// a value read into the wrong place is noticed. The format keeps five significant digits, enough
// for these four-digit numbers to survive unchanged.
std::string Line9(int seam, int element) {
  std::string line;
  for (int v = 1; v <= 9; ++v) {
    char item[32];
    std::snprintf(item, sizeof item, "%13.5g", seam * 1000.0 + element * 10 + v);
    line += item;
    if (v < 9) line += ", ";
  }
  return line + "\r\n";
}

// A results file as the library lays it out: 32 heading lines, n lines of seam 1, an empty line,
// n lines of seam 2.
std::string ResultsText(int n, int missingLast = 0) {
  std::string text = "case\r\n\r\n";
  for (int k = 3; k <= 32; ++k)
    text += k % 5 == 0 ? "\r\n" : "1, 2, 3, heading " + std::to_string(k) + "\r\n";
  for (int e = 1; e <= n; ++e) text += Line9(1, e);
  text += "\r\n";
  // missingLast shortens seam 2 only, so the file breaks off after seam 1 has been read
  // completely.
  for (int e = 1; e <= n - missingLast; ++e) text += Line9(2, e);
  return text;
}

GridParams Grid(int n, float width = 2) {
  GridParams g;
  g.NumElements = static_cast<int16_t>(n);
  g.ElementWidth = width;
  return g;
}

TEST(SolverResults, ResultsFileSkipsItsHeadingAndTheLineBetweenTheSeams) {
  test::TempDir dir;
  const fs::path path = dir.path() / "case.dat";
  WriteText(path, ResultsText(5));
  StressProfile p;
  ReadSolverSeamResults(path, Grid(5), p);
  ASSERT_EQ(p.Elements(), 5);
  for (int e = 1; e <= 5; ++e) {
    for (int v = 1; v <= 9; ++v) {
      // Exact comparison works here because small whole numbers have exact floating-point forms.
      EXPECT_EQ(p.SeamResult(1, v, e), 1000 + e * 10 + v);
      EXPECT_EQ(p.SeamResult(2, v, e), 2000 + e * 10 + v);
    }
    EXPECT_EQ(p.X(e), 2.0f * e);  // right edge, not the centre
  }
  // The bounds follow the data read: five elements of nine values, so element 6 and value 10 both
  // throw.
  EXPECT_THROW(p.SeamResult(1, 1, 6), std::out_of_range);
  EXPECT_THROW(p.SeamResult(1, 10, 1), std::out_of_range);
}

TEST(SolverResults, ProfileAndCriticalStresses) {
  test::TempDir dir;
  // Each line is one element and each column one profile, so 1.25e+03 on the second line becomes
  // Profile(1, 2). Padding and exponent form must both be accepted.
  WriteText(dir.path() / "case.yo2", "         1200,       1450.5\r\n  1.25e+03,   -3.5\r\n");
  StressProfile p;
  ReadSolverStressProfile(dir.path() / "case.yo2", Grid(2, 4), p);
  EXPECT_EQ(p.Profile(1, 1), 1200);
  EXPECT_EQ(p.Profile(2, 1), 1450.5f);
  EXPECT_EQ(p.Profile(1, 2), 1250);
  EXPECT_EQ(p.Profile(2, 2), -3.5f);
  // The right edge of element 2 at width 4: 2 * 4 = 8.
  EXPECT_EQ(p.X(2), 8);

  // The critical-stress file has no line end after its third value.
  WriteText(dir.path() / "case.yo1", "       1523.2,      -12.125,       1810.7");
  const auto avg = ReadCriticalStresses(dir.path() / "case.yo1");
  // 1523.2 and 1810.7 have no exact binary form, so these checks allow a few units of rounding,
  // unlike the 1450.5 above.
  EXPECT_FLOAT_EQ(avg[0], 1523.2f);
  EXPECT_FLOAT_EQ(avg[1], -12.125f);
  EXPECT_FLOAT_EQ(avg[2], 1810.7f);
}

TEST(SolverResults, InfAndNanTextsAreAccepted) {
  test::TempDir dir;
  WriteText(dir.path() / "case.yo1", "          inf,         -nan,         -inf");
  const auto avg = ReadCriticalStresses(dir.path() / "case.yo1");
  EXPECT_TRUE(std::isinf(avg[0]) && avg[0] > 0);
  // NaN compares unequal even to itself, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(avg[1]));
  EXPECT_TRUE(std::isinf(avg[2]) && avg[2] < 0);
}

TEST(SolverResults, MissingShortOrNonNumericFilesNameTheFile) {
  test::TempDir dir;
  struct Case {
    const char* file;
    const char* text;  // nullptr: no file
    int number;
  };
  // Three ways to fail, told apart by number: no file, two values where three are needed, and a
  // word in place of the second value.
  const Case cases[] = {
      {"missing.yo1", nullptr, 53},
      {"short.yo1", "1, 2\r\n", 62},
      {"words.yo1", "1, two, 3", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = dir.path() / c.file;
    if (c.text != nullptr) WriteText(path, c.text);
    try {
      ReadCriticalStresses(path);
      FAIL() << "expected an error";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), c.number);
      // The whole path must appear in the description, not just the file name.
      EXPECT_NE(e.description().find(path.string()), std::string::npos) << e.description();
    }
  }
}

TEST(SolverResults, ShortResultsFileLeavesTheTablesAsTheyWere) {
  test::TempDir dir;
  WriteText(dir.path() / "good.dat", ResultsText(3));
  WriteText(dir.path() / "short.dat", ResultsText(3, 1));
  StressProfile p;
  ReadSolverSeamResults(dir.path() / "good.dat", Grid(3), p);
  // The short file lacks the last line of seam 2 and comes with width 5 instead of 2. If the
  // reader stored anything before reaching the end, X(3) would become 15 instead of staying 6.
  EXPECT_THROW(ReadSolverSeamResults(dir.path() / "short.dat", Grid(3, 5), p), AppError);
  EXPECT_EQ(p.SeamResult(2, 9, 3), 2039);
  EXPECT_EQ(p.X(3), 6);
}

TEST(SolverResults, TablesAreSizedByTheGridAndKeepOlderColumns) {
  test::TempDir dir;
  // More than a thousand elements.
  const int big = 1500;
  std::string text;
  // Element e holds e and -e, so the last column alone shows that all 1500 lines went to their
  // places.
  for (int e = 1; e <= big; ++e) text += std::to_string(e) + ", " + std::to_string(-e) + "\r\n";
  WriteText(dir.path() / "big.yo2", text);
  StressProfile p;
  ReadSolverStressProfile(dir.path() / "big.yo2", Grid(big), p);
  EXPECT_EQ(p.Elements(), big);
  EXPECT_EQ(p.Profile(2, big), -big);
  EXPECT_EQ(p.X(big), 2.0f * big);

  // A smaller grid overwrites only its own columns.
  WriteText(dir.path() / "small.yo2", "7, 8\r\n");
  ReadSolverStressProfile(dir.path() / "small.yo2", Grid(1), p);
  EXPECT_EQ(p.Profile(1, 1), 7);
  // Element 2 still has its value from the big file, because the one-element grid wrote column 1
  // only.
  EXPECT_EQ(p.Profile(1, 2), 2);
  EXPECT_EQ(p.Elements(), big);
}

}  // namespace
}  // namespace tesk
