// Multiple-seam project files through report-dump --stored, which runs the multiple-seam path with
// the solver library of the build's program folder on the stored values: every page of the report
// is there, and a metric project prints the results of the same project in English units.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "multiseam/RunCases.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "services/NumberText.h"
#include "support/PageNumbers.h"
#include "support/ReportDump.h"
#include "support/TempHome.h"

extern char** environ;

namespace tesk {
namespace {

namespace fs = std::filesystem;

// report-dump --stored FILE in the data folder (argument list, no shell); standard output as text.
std::string Dump(const std::string& file, int& exitCode) {
  const test::DumpResult r = test::RunReportDump(TESK_BIN_DIR, {"--stored", file}, TESK_TEST_DATA);
  exitCode = r.exitCode;
  return r.out;
}

// The text of page `page` of a dump ("=== page N ===" lines between pages).
std::string Page(const std::string& dump, int page) {
  const std::string mark = "=== page " + std::to_string(page) + " ===\r\n";
  const size_t at = dump.find(mark);
  if (at == std::string::npos) return {};
  const size_t from = at + mark.size();
  const size_t to = dump.find("=== page ", from);
  return dump.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

struct DumpCase {
  const char* english;
  const char* metric;
  int lastPage;
  const char* header;
};

TEST(ReportDumpMultiSeam, ProjectsGiveAllPagesAndMetricMatchesEnglish) {
  const DumpCase projects[] = {
      {"dev_multiseam.tkr", "dev_multiseam_metric.tkr", 6, "[TESK Output]\r\n"},
      {"longwall_multiseam.tkr", "longwall_multiseam_metric.tkr", 4, "[YORB Output]\r\n"},
  };
  for (const DumpCase& p : projects) {
    SCOPED_TRACE(p.english);
    int englishExit = 0, metricExit = 0;
    const std::string english = Dump(p.english, englishExit);
    const std::string metric = Dump(p.metric, metricExit);
    ASSERT_EQ(englishExit, 0);
    ASSERT_EQ(metricExit, 0);
    for (const std::string* dump : {&english, &metric}) {
      for (int page = 0; page <= p.lastPage; ++page)
        EXPECT_FALSE(Page(*dump, page).empty()) << page;
      EXPECT_TRUE(Page(*dump, p.lastPage + 1).empty());
      EXPECT_EQ(Page(*dump, 1).rfind(p.header, 0), 0u);
    }
    EXPECT_NE(Page(english, 1).find(" (psi)*\r\n"), std::string::npos);
    EXPECT_NE(Page(metric, 1).find(" (MPa)*\r\n"), std::string::npos);
    test::ExpectSamePrintedResults(Page(english, 1), Page(metric, 1));
  }
}

// The stresses of the multiple-seam page: "label....value (psi)*".
double Stress(const std::string& page, const std::string& label) {
  const size_t at = page.find(label + ".");
  if (at == std::string::npos) return std::nan("");
  return ParseLeadingNumber(page.substr(at + 50, 12));
}

// The well-pad example (rows left in the active panel and in both side gobs, under a remnant
// pillar) under 1210 ft of cover, with a short active gob and the pillars of the second
// active-panel row left or taken: pillars left in the gob can lift the retreat stability factor
// above the development one. The retreat then adds no abutment stress and its total is not below
// the development's. With side gobs of 1 ft and the last row alone left, the gobs' load spread over
// the rows still mined came out below the development stress: the development abutment stress is
// then 0 too. No page prints a negative number.
// report-dump makes its work folder as the program makes its run folder: links planted before it
// starts, where its work folder once stood (report-dump-<pid> in the temporary folder) and as the
// per-user folder, are never written through, and nothing of its own is left behind.
TEST(ReportDumpMultiSeam, APlantedLinkIsNeverWrittenThrough) {
  test::TempDir temp;
  const fs::path victim = temp.path() / "victim";
  const fs::path victimToo = temp.path() / "victim-too";
  fs::create_directories(victim);
  fs::create_directories(victimToo);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) environment.emplace_back(*e);
  environment.push_back("TMPDIR=" + temp.path().string());
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string program = std::string(TESK_BIN_DIR) + "/report-dump";
  std::string stored = "--stored", file = "dev_multiseam.tkr";
  char* argv[] = {const_cast<char*>(program.c_str()), stored.data(), file.data(), nullptr};
  const fs::path out = temp.path() / "out.txt";
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(outFd, 0);
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::fflush(nullptr);
  // The child waits until the links for its process number stand, then becomes report-dump.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c = 0;
    ::close(go[1]);
    while (::read(go[0], &c, 1) < 0 && errno == EINTR) {
    }
    if (::dup2(outFd, 1) < 0 || ::chdir(TESK_TEST_DATA) != 0) ::_exit(126);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  ::close(go[0]);
  ::close(outFd);
  const std::string planted = "report-dump-" + std::to_string(child);
  const std::string userFolder = "tesk-ruv-" + std::to_string(::getuid());
  fs::create_directory_symlink(victim, temp.path() / planted);
  fs::create_directory_symlink(victimToo, temp.path() / userFolder);
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  ::close(go[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(out, std::ios::binary);
  std::stringstream dump;
  dump << in.rdbuf();
  EXPECT_NE(dump.str().find("=== page 6 ==="), std::string::npos) << dump.str().substr(0, 500);
  EXPECT_TRUE(fs::is_empty(victim));
  EXPECT_TRUE(fs::is_empty(victimToo));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp.path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {"out.txt", planted, userFolder, "victim", "victim-too"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

TEST(ReportDumpMultiSeam, PillarsLeftInTheGobPrintNoNegativeStress) {
  const fs::path example = fs::path(TESK_TEST_DATA).parent_path().parent_path().parent_path() /
                           "examples" / "1D" / "Pad-Pillars.tes";
  struct Variant {
    std::string name;
    std::function<void(VornaData&)> edit;
  };
  std::vector<Variant> variants;
  for (double extent : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0}) {
    for (int16_t left : {0, 1}) {
      variants.push_back(
          {"active gob " + std::to_string(extent) + ", second row left " + std::to_string(left),
           [=](VornaData& v) {
             v.ActiveGob.Extent = extent;
             v.PillarsLeft.PillarLeft(2) = left;
           }});
    }
  }
  variants.push_back({"side gobs of 1 ft, the last row alone left", [](VornaData& v) {
                        v.SideGob1.Extent = v.SideGob2.Extent = 1;
                        for (int i = 1; i <= 4; ++i) v.PillarsLeft.PillarLeft(i) = 0;
                      }});
  test::TempDir dir;
  int rises = 0;  // variants whose retreat SF is above the development SF
  for (const Variant& variant : variants) {
    SCOPED_TRACE(variant.name);
    Project().reset();
    ASSERT_TRUE(FileOpen(Project(), example, NewProjectOptionsFromSettings()));
    Project().VornaFormData.DepthCover = 1210;
    variant.edit(Project().VornaFormData);
    Project().CurrentFileName = (dir.path() / "rows-left.tes").string();
    ASSERT_TRUE(FileSave(Project()));
    const test::DumpResult run =
        test::RunReportDump(TESK_BIN_DIR, {Project().CurrentFileName}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page1 = Page(run.out, 1);
    const double retreat = Stress(page1, "Retreat abutment stress");
    ASSERT_FALSE(std::isnan(retreat)) << page1;
    EXPECT_GE(retreat, 0);
    EXPECT_GE(Stress(page1, "Development abutment stress"), 0);
    EXPECT_GE(Stress(page1, "Total vertical stress (Retreat)"),
              Stress(page1, "Total vertical stress (Development)"));
    for (int page = 0; page <= 6; ++page)
      EXPECT_EQ(test::NegativeNumberIn(Page(run.out, page)), "") << "page " << page;
    rises += retreat == 0 ? 1 : 0;
  }
  EXPECT_GT(rises, 0);  // the table reaches the case it is about
}

}  // namespace
}  // namespace tesk
