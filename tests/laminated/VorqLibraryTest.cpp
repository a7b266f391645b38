// The laminated library itself: its strict reading of the input line, and the built shared
// library loaded by name as the program does.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "laminated/VORNARuv2D.h"
#include "solver/vorq/VorqInput.h"
#include "support/TempHome.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// A valid line: two side gobs, five entries, English.
std::string GoodFields() {
  // Fields count from 1 and there are 52. Those the tests rely on: 3 is 6, 4 is 1100, 8 is 5, 18
  // is 4, 38 is 0 (English units), 39 is 900 and 40 is 162. The blanks after some commas are part
  // of the line, so a number with leading blanks must be accepted too.
  return "0,0,6,1100,20,90,90,5,80,80,80,80,0,0,0,0,0,4,600,400,350,100,80,10,0, 0,0,0, 0,0,0, "
         "0,0,0, "
         "0,1,0,0,900,162,165.8,21,21,21,1,0,1,0,40,0,0,0";
}

// GoodFields with field `index` (1-based) replaced.
std::string WithField(int index, const std::string& value) {
  // Skips index - 1 commas, then replaces up to the next comma. For index 3, begin moves from 0 to
  // 2 to 4, and the "6" there is replaced. The last field has no comma after it, so it is replaced
  // to the end of the line. The index must stay within 1 to 52: past the last comma find gives
  // npos, and adding 1 wraps begin to the start of the line.
  std::string line = GoodFields();
  size_t begin = 0;
  for (int i = 1; i < index; ++i) begin = line.find(',', begin) + 1;
  const size_t end = line.find(',', begin);
  return line.replace(begin, end == std::string::npos ? std::string::npos : end - begin, value);
}

TEST(VorqInput, ReadsAValidLineInEnglishUnits) {
  // The three kinds of line end are covered in this test: "\r\n" here, "\n" for the metric line
  // and none at all in the last two checks.
  const vorq::VorqParse english = vorq::ParseVorqLine(GoodFields() + "\r\n");
  ASSERT_TRUE(english.ok) << english.reason;
  EXPECT_EQ(english.input.entries, 5);
  EXPECT_EQ(english.input.loadingCase, 4);
  EXPECT_TRUE(english.input.firstRowLeft);
  EXPECT_TRUE(english.input.side[0].rowLeft);
  // The value 40 occurs only as field 49, so this also catches a reading that is off by one near
  // the end of the line.
  EXPECT_EQ(english.input.side[0].rowWidth, 40);
  // Metric: m, MPa and kN/m3 to ft, psi and pcf (1 MPa = 145.0377 psi, 1 kN/m3 = 6.36588 pcf).
  const vorq::VorqParse metric =
      vorq::ParseVorqLine(WithField(38, "1").replace(0, 5, "0,0,3") + "\n");
  ASSERT_TRUE(metric.ok) << metric.reason;
  // The replace swapped the first five characters, "0,0,6", for "0,0,3", which makes field 3 a
  // height of 3 m, or about 9.84 ft.
  EXPECT_NEAR(metric.input.entryHeight, 3 / 0.3048, 1e-12);
  // 900 MPa becomes about 130534 psi, hence a wider tolerance than for the height.
  EXPECT_NEAR(vorq::ParseVorqLine(WithField(38, "1")).input.coalStrength, 900 * 145.0377377, 1e-3);
  EXPECT_NEAR(vorq::ParseVorqLine(WithField(38, "1")).input.unitWeight, 162 * 6.365880, 1e-3);
}

TEST(VorqInput, RefusesWhatTheModelCannotUse) {
  struct Case {
    std::string line;
    std::string reason;
  };
  // Each line breaks one rule, so the expected reason is the only one that applies. An empty line
  // is reported by its empty first field, not by its field count. In the long field, 39 bytes of
  // "y" and the two of the next character make 41, over the limit of 40, so that character is
  // dropped whole. The values 0, 180 and 90 show that those limits are themselves refused.
  const Case cases[] = {
      {GoodFields() + ",0", "The input line has 53 fields; 52 are required"},
      {GoodFields().substr(0, GoodFields().rfind(',')),
       "The input line has 51 fields; 52 are required"},
      {"", "Field 1 is not a number: \"\""},
      {WithField(4, "12abc"), "Field 4 is not a number: \"12abc\""},
      {WithField(4, "nan"), "Field 4 is not a number: \"nan\""},
      {WithField(4, "inf"), "Field 4 is not a number: \"inf\""},
      {WithField(4, "1E999"), "Field 4 is not a number: \"1E999\""},
      // What is quoted is shown, not sent: ESC, a C1 control, a right-to-left override; at most
      // 40 bytes of the field, cut between characters.
      {WithField(4, "\x1B[31m\xC2\x9B\xE2\x80\xAEx"),
       "Field 4 is not a number: \"\\x1B[31m\\x9B\\u202Ex\""},
      {WithField(4, std::string(39, 'y') + "\xC3\xA9z"),
       "Field 4 is not a number: \"" + std::string(39, 'y') + "...\""},
      {WithField(8, "1"), "Number of entries (field 8) must be 2 to 10"},
      {WithField(8, "11"), "Number of entries (field 8) must be 2 to 10"},
      {WithField(8, "2.5"), "Number of entries (field 8) must be 2 to 10"},
      {WithField(18, "5"), "Loading condition (field 18) must be 1 to 4"},
      {WithField(38, "2"), "Unit system code (field 38) must be 0 or 1"},
      {WithField(22, "-1"), "Field 22 is a negative width"},
      {WithField(4, "0"), "Depth of cover (field 4) must be greater than 0"},
      {WithField(4, "-400"), "Depth of cover (field 4) must be greater than 0"},
      {WithField(3, "0"), "Field 3 must be greater than 0"},
      {WithField(10, "20"), "Entry centre distance (field 10) must exceed the entry width"},
      {WithField(7, "180"), "Crosscut angle (field 7) must lie between 0 and 180 degrees"},
      {WithField(42, "90"), "Abutment angle (field 42) must be at least 0 and below 90 degrees"},
      {WithField(24, "101"), "Slab cut (field 24) is wider than its barrier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const vorq::VorqParse parsed = vorq::ParseVorqLine(c.line);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.reason, c.reason);
  }
}

// The built library, bound by name through dlopen.
class VorqLibrary : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // RTLD_NOW resolves the library's undefined symbols here, so a missing one fails the load and
    // not a later call. RTLD_LOCAL keeps its symbols from being used to resolve those of libraries
    // loaded afterwards.
    handle_ = dlopen(TESK_BIN_DIR "/libVORNARUVDLL.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    run_ = reinterpret_cast<VornaRunFunction>(dlsym(handle_, "VORNA_Run_RUV"));
    ASSERT_NE(run_, nullptr);
  }
  // run_ points into the library, so nothing may call it after this.
  static void TearDownTestSuite() { dlclose(handle_); }

  int16_t Run(const std::string& name, const std::string& line) {
    const fs::path input = dir.path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the library opens it. Binary mode keeps line ends as given.
    std::ofstream(input, std::ios::binary) << line;
    return run_(input.c_str());
  }
  // A file that cannot be opened reads as an empty string, so callers compare contents or look for
  // text and don't rely on this to fail.
  std::string Read(const std::string& name) {
    std::ifstream in(dir.path() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  test::TempDir dir;
  // Shared by the whole suite, so the library is loaded once, while dir is new for each test.
  static inline void* handle_ = nullptr;
  static inline VornaRunFunction run_ = nullptr;
};

TEST_F(VorqLibrary, SameInputGivesTheSameResultFile) {
  ASSERT_EQ(Run("case.VORQ", GoodFields() + "\r\n"), 1);
  // Must be read before the second run, which writes to the same name.
  const std::string first = Read("case_VORQ.CSV");
  ASSERT_EQ(Run("case.VORQ", GoodFields() + "\r\n"), 1);
  EXPECT_EQ(Read("case_VORQ.CSV"), first);
  EXPECT_EQ(first.rfind("TESK-RUV laminated model results\r\n", 0), 0u);
  // A line of k numbers has k - 1 commas, so 44 numbers on five lines give 39 however they are
  // split. The count also requires a header without commas.
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 44 - 5);  // five number lines
  EXPECT_FALSE(fs::exists(dir.path() / "case_VORQ.log"));
  // The two entries are the input and the result file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
            2);  // no temp left
}

TEST_F(VorqLibrary, MalformedInputGivesZeroAndOneLogLine) {
  struct Case {
    std::string line;
    const char* log;
  };
  // The depth 1e90 is finite and above 0, so it passes the reading of the line and is stopped
  // later; its log line therefore lacks the "Input refused:" prefix.
  const Case cases[] = {
      {WithField(30, "x"), "Input refused: Field 30 is not a number: \"x\"\r\n"},
      {WithField(8, "12"), "Input refused: Number of entries (field 8) must be 2 to 10\r\n"},
      {"0,0,6\r\n", "Input refused: The input line has 3 fields; 52 are required\r\n"},
      // A depth whose abutment margin alone needs more elements than an int holds.
      {WithField(4, "1e90"), "The section needs more than 32767 elements\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run("bad.VORQ", c.line), 0);
    // The cases share one log name, so an exact match also shows that each run replaces the log
    // and does not append to it.
    EXPECT_EQ(Read("bad_VORQ.log"), c.log);
    EXPECT_FALSE(fs::exists(dir.path() / "bad_VORQ.CSV"));
  }
  // Only the input is missing here; its folder exists, so the log can still be written beside the
  // name that was asked for.
  EXPECT_EQ(run_((dir.path() / "missing.VORQ").c_str()), 0);
  EXPECT_NE(Read("missing_VORQ.log").find("Cannot open the input file"), std::string::npos);
  EXPECT_EQ(run_(nullptr), 0);
}

}  // namespace
}  // namespace tesk
