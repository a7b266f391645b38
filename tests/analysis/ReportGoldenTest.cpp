// Whole reports of project files through report-dump (the stored values, as the model reads
// them), compared byte for byte with the expected reports beside them. The pages' layout was
// checked line by line against the layout rules; the numbers are the model's (its own tests check
// them).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/ReportDump.h"
#include "support/TempHome.h"
#include "services/Messages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tesk::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// report-dump runs in the test data folder, so the project file names on page 0 are the same on
// every checkout.
DumpResult RunReportDump(const std::vector<std::string>& args) {
  return test::RunReportDump(TESK_BIN_DIR, args, TESK_TEST_DATA);
}

// A file of the test data folder: relative, as report-dump runs there; Path() for this process.
std::string Data(const std::string& name) { return name; }
std::string Path(const std::string& name) { return std::string(TESK_TEST_DATA) + "/" + name; }

class GoldenReport : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenReport, MatchesByteForByte) {
  const std::string name = GetParam();
  const DumpResult r = RunReportDump({"--stored", Data(name + ".tkr")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, ReadFile(Path(name + ".report.txt")));
}

INSTANTIATE_TEST_SUITE_P(Projects, GoldenReport,
                         ::testing::Values("dev_no_retreat", "dev_retreat_two_gobs",
                                           "dev_retreat_metric", "longwall_five_stages",
                                           "longwall_three_stages", "longwall_metric"));

TEST(ReportDump, InputPageAloneRunsNoAnalysis) {
  const DumpResult r = RunReportDump({"--input", Data("dev_retreat_two_gobs.tkr")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string full = ReadFile(Path("dev_retreat_two_gobs.report.txt"));
  EXPECT_EQ(r.out, full.substr(0, full.find("=== page 1 ===")));
}

TEST(ReportDump, ValuesAreNameValueLines) {
  const DumpResult r = RunReportDump({"--values", Data("dev_no_retreat.tkr")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("StageSF(1) = ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\nSFResults(5) = 0\n"), std::string::npos);
}

TEST(ReportDump, ResaveGivesTheSameBytes) {
  const fs::path out = fs::temp_directory_path() / ("resave-" + std::to_string(getpid()) + ".tkr");
  const DumpResult r = RunReportDump({"--resave", Data("dev_retreat_two_gobs.tkr"), out.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(out), ReadFile(Path("dev_retreat_two_gobs.tkr")));
  fs::remove(out);
}

// A save onto a pipe fails as opening one does and leaves the pipe a pipe.
TEST(ReportDump, ResaveOntoAPipeIsRefusedAndThePipeStays) {
  const fs::path fifo = fs::temp_directory_path() / ("afifo-" + std::to_string(getpid()));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const DumpResult r = RunReportDump({"--resave", Data("dev_retreat_two_gobs.tkr"), fifo.string()});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find(QuotedName(fifo.string()) + " is not a regular file"), std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove(fifo);
}

TEST(ReportDump, RefusedFilesAndBadUseFailWithAMessage) {
  const fs::path bad = fs::temp_directory_path() / ("bad-" + std::to_string(getpid()) + ".tkr");
  std::ofstream(bad, std::ios::binary) << "NOT_A_TAG\r\n";
  for (const std::vector<std::string>& args : {std::vector<std::string>{bad.string()},
                                               {Data("no-such-project.tkr")},
                                               {"--input", bad.string()}}) {
    const DumpResult r = RunReportDump(args);
    EXPECT_NE(r.exitCode, 0) << args.back();
    EXPECT_FALSE(r.err.empty()) << args.back();
    EXPECT_TRUE(r.out.empty()) << args.back();
  }
  fs::remove(bad);
  EXPECT_EQ(RunReportDump({}).exitCode, 2);
  EXPECT_EQ(RunReportDump({"--values"}).exitCode, 2);
}

// A refused file's name reaches standard error escaped: ESC sequences, a C1 control (CSI) and a
// right-to-left override would colour the terminal or turn the text around them.
TEST(ReportDump, ARefusedNameIsWrittenEscapedToStandardError) {
  const test::TempDir dir;
  const std::string name =
      "bad\x1B[31mRED\x1B[0m\xC2\x9Bx\xE2\x80\xAE"
      "gpj.TKR";
  std::ofstream(dir.path() / name, std::ios::binary) << "NOT_A_TAG\r\n";
  const DumpResult r = test::RunReportDump(TESK_BIN_DIR, {name}, dir.path().string());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("\r\nbad\\x1B[31mRED\\x1B[0m\\x9Bx\\u202Egpj.TKR"), std::string::npos)
      << r.err;
  for (const char* raw : {"\x1B", "\xC2\x9B", "\xE2\x80\xAE"})
    EXPECT_EQ(r.err.find(raw), std::string::npos) << r.err;
}

// --help names both runs: the parameter form's (the default) and the stored values' (--stored).
TEST(ReportDump, HelpSaysBothRuns) {
  const DumpResult r = RunReportDump({"--help"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("parameter form"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--stored runs the values stored in the file unchanged"), std::string::npos)
      << r.out;
  EXPECT_EQ(RunReportDump({"--stored", "--resave", Data("dev_no_retreat.tkr"), "x.tkr"}).exitCode,
            2);
}

TEST(ReportDump, AnAnalysisTheChecksRefuseFails) {
  const DumpResult r = RunReportDump({Data("dev_invalid_depth.tkr")});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(r.err.empty());
}

}  // namespace
}  // namespace tesk::test
