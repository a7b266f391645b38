// The example projects shipped under examples/<code>/: every one is written from the recipe
// table below (a test case or fixture of the analyses, with its cover depth or interburden
// scaled), matches the example list, and opens and runs through the analyses.
//
// After a change of the recipes or the project-file writer, rewrite the shipped files with
//   TESK_WRITE_EXAMPLES=1 build/bin/tools_tests --gtest_filter='ExampleProjects.*'
#include "tools/DocTables.h"

#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/UnitLabels.h"
#include "support/ReportDump.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(TESK_TEST_DATA).parent_path().parent_path();
const fs::path kShipped = kTests.parent_path() / "examples";

struct Recipe {
    const char* base;          // a project of the tests, relative to tests/
    const char* title;
    double depth = 1;          // scale of the cover depth
    double interburden = 1;    // scale of the interburden (multiple-seam projects)
    bool development = false;  // retreat and side gobs taken out
};

// One row per example, in the order of the example list.
const std::vector<std::vector<Recipe>> kRecipes = {
    {
        {"analysis/data/dev_no_retreat.tkr", "Four entries under 800 ft of cover"},
        {"analysis/data/dev_no_retreat.tkr", "Four entries under 400 ft of cover", 0.5},
        {"analysis/data/dev_no_retreat.tkr", "Four entries under 600 ft of cover", 0.75},
        {"analysis/data/dev_no_retreat.tkr", "Four entries under 1000 ft of cover", 1.25},
        {"analysis/data/dev_no_retreat.tkr", "Four entries under 1200 ft of cover", 1.5},
        {"analysis/data/dev_retreat_metric.tkr", "Metric development under 350 m of cover", 1, 1, true},
        {"analysis/data/dev_retreat_metric.tkr", "Metric development under 245 m of cover", 0.7, 1, true},
        {"analysis/data/dev_retreat_metric.tkr", "Metric development under 455 m of cover", 1.3, 1, true},
    },
    {
        {"analysis/data/dev_retreat_two_gobs.tkr", "Bleeder pillars between two side gobs"},
        {"analysis/data/dev_retreat_two_gobs.tkr", "Bleeder pillars between two side gobs, shallower", 0.8},
        {"analysis/data/dev_retreat_two_gobs.tkr", "Bleeder pillars between two side gobs, deeper", 1.2},
        {"analysis/data/dev_retreat_metric.tkr", "Bleeder pillars beside one side gob"},
        {"analysis/data/dev_retreat_metric.tkr", "Bleeder pillars beside one side gob, shallower", 0.8},
        {"analysis/data/dev_retreat_metric.tkr", "Bleeder pillars beside one side gob, deeper", 1.2},
    },
    {
        {"analysis/data/longwall_three_stages.tkr", "Gate entries through three loading stages"},
        {"analysis/data/longwall_five_stages.tkr", "Gate entries through five loading stages"},
        {"analysis/data/longwall_metric.tkr", "Metric gate entries"},
        {"app/data/longwall_gate.tkr", "Gate entries, another layout"},
        {"analysis/data/longwall_three_stages.tkr", "Gate entries through three stages, deeper", 1.3},
    },
    {
        {"forms/data/dev_form_english.tkr", "Pillars around a well pad"},
        {"forms/data/dev_form_metric.tkr", "Metric pillars around a well pad"},
        {"forms/data/dev_form_english.tkr", "Pillars around a well pad, shallower", 0.8},
        {"forms/data/dev_form_metric.tkr", "Metric pillars around a well pad, deeper", 1.2},
    },
    {
        {"analysis/data/dev_retreat_two_gobs.tkr", "Retreat between two side gobs"},
        {"analysis/data/dev_retreat_two_gobs.tkr", "Retreat between two side gobs, shallower", 0.7},
        {"analysis/data/dev_retreat_two_gobs.tkr", "Retreat between two side gobs, deeper", 1.4},
        {"analysis/data/dev_retreat_metric.tkr", "Metric retreat beside one side gob"},
        {"analysis/data/dev_retreat_metric.tkr", "Metric retreat beside one side gob, shallower", 0.8},
        {"analysis/data/dev_retreat_metric.tkr", "Metric retreat beside one side gob, deeper", 1.25},
        {"forms/data/dev_form_english.tkr", "Retreat with pillar rows left", 1.1},
    },
    {
        {"multiseam/data/dev_multiseam.tkr", "Development over a gob"},
        {"multiseam/data/dev_multiseam.tkr", "Development over a gob, thinner interburden", 1, 0.75},
        {"multiseam/data/dev_multiseam.tkr", "Development over a gob, thicker interburden", 1, 1.5},
        {"multiseam/data/dev_multiseam.tkr", "Development over a gob, twice the interburden", 1, 2},
        {"multiseam/data/dev_multiseam.tkr", "Development over a gob, three times the interburden", 1, 3},
        {"multiseam/data/dev_multiseam_metric.tkr", "Metric development over a gob"},
        {"multiseam/data/dev_multiseam_metric.tkr", "Metric development over a gob, thinner interburden", 1, 0.75},
        {"multiseam/data/dev_multiseam_metric.tkr", "Metric development over a gob, thicker interburden", 1, 1.5},
        {"multiseam/data/dev_multiseam_metric.tkr", "Metric development over a gob, twice the interburden", 1, 2},
        {"multiseam/data/dev_multiseam_metric.tkr", "Metric development over a gob, three times the interburden", 1,
         3},
        {"multiseam/data/longwall_multiseam.tkr", "Gate entries under a remnant pillar"},
        {"multiseam/data/longwall_multiseam.tkr", "Gate entries under a remnant pillar, thinner interburden", 1, 0.75},
        {"multiseam/data/longwall_multiseam.tkr", "Gate entries under a remnant pillar, thicker interburden", 1, 1.5},
        {"multiseam/data/longwall_multiseam.tkr", "Gate entries under a remnant pillar, twice the interburden", 1, 2},
        {"multiseam/data/longwall_multiseam.tkr", "Gate entries under a remnant pillar, three times the interburden",
         1, 3},
        {"multiseam/data/longwall_multiseam_metric.tkr", "Metric gate entries under a remnant pillar"},
        {"multiseam/data/longwall_multiseam_metric.tkr", "Metric gate entries under a remnant pillar, thinner", 1,
         0.75},
        {"multiseam/data/longwall_multiseam_metric.tkr", "Metric gate entries under a remnant pillar, thicker", 1,
         1.5},
        {"multiseam/data/longwall_multiseam_metric.tkr", "Metric gate entries under a remnant pillar, twice", 1, 2},
        {"multiseam/data/longwall_multiseam_metric.tkr", "Metric gate entries under a remnant pillar, three times", 1,
         3},
    },
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes one example project from its recipe.
void WriteExample(const Recipe& r, const fs::path& target)
{
    ProjectState& p = Project();
    p.reset();
    Units().reset();
    ASSERT_TRUE(FileOpen(p, kTests / r.base, NewProjectOptions{})) << r.base;
    const bool longwall = p.TeskFormData.Method != 0;
    if (longwall) {
        p.FenuFormData.DepthCover *= r.depth;
        p.FenuYorbFormData.Interburden = static_cast<float>(p.FenuYorbFormData.Interburden * r.interburden);
    } else {
        p.VornaFormData.DepthCover *= r.depth;
        p.YorbFormData.Interburden = static_cast<float>(p.YorbFormData.Interburden * r.interburden);
    }
    if (r.development) {
        p.TeskFormData.PillarRecovery = 0;
        p.VornaFormData.PillarRecovery = 0;
        p.VornaFormData.LoadingCondition = 0;
    }
    p.ProjTitle = r.title;
    p.ProjDescription = std::string("Example project: ") + r.title + ".";
    fs::create_directories(target.parent_path());
    p.CurrentFileName = target.string();
    ASSERT_TRUE(FileSave(p)) << target;
}

class ExampleProjects : public ::testing::Test {
protected:
    void SetUp() override { FillExampleTables(); }
    void TearDown() override { Project().reset(); }
    fs::path shipped(int group, int number) const
    {
        return kShipped / ExampleGroupCode(group) /
               (ExampleTables().Name[size_t(group - 1)][size_t(number - 1)] + ".tes");
    }
    test::TempDir dir;
    test::ScriptedMessagePort port;
};

TEST_F(ExampleProjects, ShippedFilesAreWrittenFromTheRecipes)
{
    const bool rewrite = std::getenv("TESK_WRITE_EXAMPLES") != nullptr;
    const ExampleTablesState& t = ExampleTables();
    const int counts[] = {8, 6, 5, 4, 7, 20};
    for (int group = 1; group <= kExampleGroups; ++group) {
        ASSERT_EQ(t.Count[size_t(group - 1)], counts[group - 1]);
        ASSERT_EQ(kRecipes[size_t(group - 1)].size(), size_t(counts[group - 1]));
        for (int n = 1; n <= counts[group - 1]; ++n) {
            SCOPED_TRACE(shipped(group, n).string());
            const Recipe& r = kRecipes[size_t(group - 1)][size_t(n - 1)];
            const fs::path made = dir.path() / "made.tes";
            WriteExample(r, rewrite ? shipped(group, n) : made);
            if (!rewrite)
                EXPECT_EQ(ReadAll(made), ReadAll(shipped(group, n)));
        }
    }
}

TEST_F(ExampleProjects, EveryExampleOpensAndRuns)
{
    for (int group = 1; group <= kExampleGroups; ++group) {
        for (int n = 1; n <= ExampleTables().Count[size_t(group - 1)]; ++n) {
            const fs::path file = shipped(group, n);
            SCOPED_TRACE(file.string());
            Project().reset();
            ASSERT_TRUE(FileOpen(Project(), file, NewProjectOptions{}));
            EXPECT_EQ(Project().ProjTitle, kRecipes[size_t(group - 1)][size_t(n - 1)].title);
            // The analysis of the project type, single or multiple seam, through the test runner.
            const test::DumpResult run = test::RunReportDump(TESK_BIN_DIR, {file.string()}, dir.path().string());
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.out.find("=== page 1 ==="), std::string::npos) << run.out;
        }
    }
}

} // namespace
} // namespace tesk
