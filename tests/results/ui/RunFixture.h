#pragma once
// Results-window tests: a project opened from a fixture file and run through the analysis core as
// the forms' single-seam runs do, so OutBuf, the row results and the plan inputs are real.
#include "plots/PlotSelection.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "support/ProjectRuns.h"
#include "services/ReportPrinter.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

#include <gtest/gtest.h>

#include <string>

namespace tesk::test {

// The analysis tests' fixture files (TESK_TEST_DATA names this module's own data folder).
inline std::string AnalysisData(const std::string& name)
{
    std::string folder = TESK_TEST_DATA;
    folder.replace(folder.rfind("/results/data"), std::string("/results/data").size(), "/analysis/data");
    return folder + "/" + name;
}

// Opens the file and runs its analysis; true when the pages were written.
inline bool OpenAndRun(const std::string& file)
{
    Units().reset();
    Project().reset();
    ResetProject(Project(), Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
    if (!FileOpen(Project(), AnalysisData(file), NewProjectOptionsFromSettings()))
        return false;
    return RunSingleSeam(CopyRunRecords(), true);
}

inline void ResetRunState()
{
    Project().reset();
    Models() = PillarModels{};
    ResetSettings();
    Units().reset();
    Plan().reset();
    PlotSelection().reset();
    ResetPrinting();
}

} // namespace tesk::test
