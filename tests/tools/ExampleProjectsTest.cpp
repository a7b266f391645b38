// The example projects shipped under examples/: every file there is what the example generator
// writes from examples/inputs.txt (rewrite them with `./dev examples`), the examples are those of
// the example list, longwall examples keep one roof rating in both CMRR boxes, and every example
// opens and runs. The windows' side (each example a fixed point of its form, whose Results pages
// are report-dump's) is tests/app/ui/ExampleFormsTest.cpp.
#include "tools/DocTables.h"
#include "tools/examples/ExampleGenerator.h"

#include "forms/FormCalcs.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/UnitLabels.h"
#include "support/ReportDump.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <set>

namespace tesk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped =
    fs::path(TESK_TEST_DATA).parent_path().parent_path().parent_path() / "examples";

// Runs of blanks and line breaks as one blank, none at either end.
std::string OneBlank(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (!blank)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The pages without the project's description (page 0 prints it), so a check never reads the
// promise it checks.
std::string WithoutDescription(const std::string& pages) {
  std::istringstream in(pages);
  std::string kept;
  bool description = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') description = line.rfind("[PROJECT DESCRIPTION]", 0) == 0;
    if (!description) kept += line + "\n";
  }
  return kept;
}

// One check of an example (its forms: ExampleGenerator.h) against its report pages: empty when
// it holds, else what the pages show.
std::string Broken(const std::string& check, const std::string& pages) {
  for (const std::string word : {"shows ", "lacks "})
    if (check.rfind(word, 0) == 0) {
      const bool found =
          OneBlank(pages).find(OneBlank(check.substr(word.size()))) != std::string::npos;
      if (found == (word == "shows ")) return "";
      return found ? "the pages hold it" : "the pages do not hold it";
    }
  static const std::regex form(R"(^(.+?)(?: after (.+?))? (<=|>=|<|>|=|is) (.+)$)");
  std::smatch m;
  if (!std::regex_match(check, m, form)) return "not a check";
  const std::string label = m[1], heading = m[2], op = m[3], bound = m[4];
  std::istringstream in(pages);
  bool pastHeading = heading.empty();
  for (std::string line; std::getline(in, line);) {
    if (!pastHeading) {
      pastHeading = line.find(heading) != std::string::npos;
      continue;
    }
    if (line.rfind(label, 0) != 0 || line.size() <= label.size() ||
        std::string(". :").find(line[label.size()]) == std::string::npos)
      continue;
    const size_t at = line.find_first_not_of(". :", label.size());
    const std::string printed = at == std::string::npos ? "" : OneBlank(line.substr(at));
    if (op == "is") return printed == bound ? "" : "the pages print \"" + line + '"';
    char* end = nullptr;
    const double figure = std::strtod(printed.c_str(), &end);
    if (end == printed.c_str()) return "no figure on \"" + line + '"';
    const double limit = std::stod(bound);
    const bool holds = op == "<"    ? figure < limit
                       : op == "<=" ? figure <= limit
                       : op == ">"  ? figure > limit
                       : op == ">=" ? figure >= limit
                                    : figure == limit;
    return holds ? "" : "the pages print \"" + line + '"';
  }
  return pastHeading ? "no line starts with \"" + label + '"' : "no \"" + heading + '"';
}

class ExampleProjects : public ::testing::Test {
 protected:
  void SetUp() override { FillExampleTables(); }
  void TearDown() override {
    Project().reset();
    Units().reset();
  }
  const std::vector<examples::ExampleInputs> table =
      examples::ReadExampleTable(kShipped / "inputs.txt");
  test::TempDir dir;
  test::ScriptedMessagePort port;
};

TEST_F(ExampleProjects, ShippedFilesAreWhatTheGeneratorWrites) {
  const std::vector<fs::path> written = examples::WriteExamples(table, dir.path());
  std::set<fs::path> shipped;
  for (const auto& entry : fs::recursive_directory_iterator(kShipped))
    if (entry.is_regular_file() && entry.path().filename() != "inputs.txt")
      shipped.insert(fs::relative(entry.path(), kShipped));
  EXPECT_EQ(shipped, std::set<fs::path>(written.begin(), written.end()))
      << "run ./dev examples to write the examples again";
  for (const fs::path& file : written)
    EXPECT_EQ(test::ReadWholeFile(dir.path() / file), test::ReadWholeFile(kShipped / file))
        << file << ": run ./dev examples to write the examples again";
}

// The table holds the example list's examples in its order, one starter project a group.
TEST_F(ExampleProjects, TableFollowsTheExampleList) {
  const ExampleTablesState& t = ExampleTables();
  size_t at = 0;
  for (int group = 1; group <= kExampleGroups; ++group) {
    int starters = 0;
    for (int n = 1; n <= t.Count[size_t(group - 1)]; ++n, ++at) {
      ASSERT_LT(at, table.size());
      EXPECT_EQ(table[at].path, std::string(ExampleGroupCode(group)) + "/" +
                                    t.Name[size_t(group - 1)][size_t(n - 1)]);
      starters += table[at].starter.empty() ? 0 : 1;
    }
    EXPECT_EQ(starters, 1) << ExampleGroupCode(group);
  }
  EXPECT_EQ(at, table.size());
}

// Every longwall example stores one roof rating in both CMRR boxes and the suggested tailgate
// stability factor 2 - 0.016 x CMRR; every example opens and runs through report-dump, one whose
// report finds the design failing says in its note that it fails (and why it is shown), and the
// promises of its description (its check lines; every example with a note has some) hold for its
// pages.
TEST_F(ExampleProjects, EveryExampleOpensAndRuns) {
  const char* failing[] = {
      "RED: ",                                    // a major multiple-seam interaction likely
      "SF is less than the suggested value",      // multiple-seam stability factors
      "increased when the TESK SF is less than",  // deep-cover pillar system
      "increased when the Barrier Pillar SF is less than",
      "increased when the Tailgate SF is less than",
  };
  for (const examples::ExampleInputs& e : table) {
    const fs::path file = kShipped / (e.path + ".tes");
    SCOPED_TRACE(file.string());
    Project().reset();
    ASSERT_TRUE(FileOpen(Project(), file, NewProjectOptions{}));
    EXPECT_EQ(Project().ProjTitle, e.title);
    const ProjectState& p = Project();
    if (p.TeskFormData.Method != 0) {
      EXPECT_EQ(p.FenuYorbFormData.CMRR, static_cast<float>(p.FenuFormData.CMRR));
      EXPECT_EQ(p.FenuFormData.SuggestedTailgateSF, SuggestedTailgateSF(p.FenuFormData.CMRR));
    }
    const test::DumpResult run =
        test::RunReportDump(TESK_BIN_DIR, {file.string()}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("=== page 1 ==="), std::string::npos) << run.out;
    std::string flat = run.out;  // the warnings wrap their lines
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    for (const char* warning : failing)
      if (flat.find(warning) != std::string::npos) {
        EXPECT_NE(e.note.find("fail"), std::string::npos) << "the report says \"" << warning << '"';
      }
    if (!e.note.empty()) {
      EXPECT_FALSE(e.checks.empty()) << "a note with no check";
    }
    for (const std::string& check : e.checks)
      EXPECT_EQ(Broken(check, WithoutDescription(run.out)), "") << "check = " << check;
  }
}

// No two examples are one project under two titles: apart from the title (line 3) and the
// description every example stores other inputs, and each starter project is the one example of
// its group it copies and no other.
TEST_F(ExampleProjects, NoTwoExamplesHoldTheSameInputs) {
  const auto inputs = [](const fs::path& file) {
    const std::string text = test::ReadWholeFile(file);
    std::string kept;
    int line = 0;
    bool description = false;
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find('\n', at), text.size());
      const std::string l = text.substr(at, end - at);
      ++line;
      if (l.rfind("##StartDesc##", 0) == 0) description = true;
      if (line != 3 && !description) kept += l + "\n";
      if (l.rfind("##EndDesc##", 0) == 0) description = false;
      at = end + 1;
    }
    return kept;
  };
  std::map<std::string, std::string> seen;
  for (const examples::ExampleInputs& e : table) {
    const auto [at, added] = seen.emplace(inputs(kShipped / (e.path + ".tes")), e.path);
    EXPECT_TRUE(added) << e.path << " holds the inputs of " << at->second;
  }
  for (const examples::ExampleInputs& starter : table) {
    if (starter.starter.empty()) continue;
    const std::string copy =
        test::ReadWholeFile(kShipped / "starters" / (starter.starter + ".TKR"));
    for (const examples::ExampleInputs& e : table)
      EXPECT_EQ(copy == test::ReadWholeFile(kShipped / (e.path + ".tes")), e.path == starter.path)
          << starter.starter << " and " << e.path;
  }
}

// A table the generator cannot read says where.
TEST_F(ExampleProjects, BadTableLinesAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[1A/X]\ntitle = t\nshows = s\nunits = imperial\n", "inputs.txt:4: unknown key or value"},
      {"title = t\n", "inputs.txt:1: expected key = value within an example"},
      {"[9/X]\n", "inputs.txt:1: unknown group code"},
      {"[1A/X]\ntitle = t\n", "inputs.txt:1: 1A/X needs a title and a shows line"},
  };
  for (const auto& c : cases) {
    const fs::path bad = dir.path() / "inputs.txt";
    std::ofstream(bad, std::ios::binary) << c.text;
    try {
      examples::ReadExampleTable(bad);
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  examples::ExampleInputs unknown;
  unknown.path = "1A/X";
  unknown.controls = {{"txtNoSuchBox", "1"}};
  EXPECT_THROW(examples::WriteExampleProject(unknown, dir.path() / "x.tes"), std::runtime_error);
}

}  // namespace
}  // namespace tesk
