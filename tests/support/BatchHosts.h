#pragma once
// The batch run's project commands and analysis without windows: File > New, the save and the
// development form's Results road over the saved records (single or multiple seam). Header only:
// the user links tools_core and forms_core.
#include "forms/FormCalcs.h"
#include "forms/VornaRuns.h"

#include <algorithm>
#include <vector>
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "support/ProjectRuns.h"
#include "tools/BatchCsv.h"

namespace tesk::test {

class DirectBatchHost : public BatchCsvHost {
 public:
  void FileNew() override {
    ++newProjects;
    tesk::FileNew(Project(), NewProjectOptionsFromSettings(), true, false);
  }
  bool FileMenuSave() override {
    try {
      return FileSave(Project());
    } catch (const AppError& e) {
      ShowMessage(e.description(), MbOk | MbIconStop, Titles().ErrorTitle);
      return false;
    }
  }
  // As the form's load and Results: the automatic breadth and arch factor, the saved records
  // become the working ones, no loading condition without pillar recovery, then the solve.
  bool RunCase() override {
    ProjectState& p = Project();
    VornaData& v = p.VornaFormData;
    if (v.AutoAMZ != 0) v.BreadthAMZ = Calc_AMZ(v.DepthCover, Units().UnitSystem);
    if (v.AutoArch != 0) {
      std::vector<double> centres;
      for (int i = 1; i <= std::clamp(v.NumberEntries - 1, 0, 9); ++i)
        centres.push_back(v.EntryCenters(i));
      v.ArchFactor = Calc_Arch(centres, v.DepthCover, Units().UnitSystem);
    }
    CopyRunRecords();
    CopyYorbToInput(p);
    p.TeskInput.Method = 0;
    if (p.VornaInput.PillarRecovery == 0) p.VornaInput.LoadingCondition = 0;
    return VORNA_Solve(nullptr, nullptr);
  }
  int newProjects = 0;
};

}  // namespace tesk::test
