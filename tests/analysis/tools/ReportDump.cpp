// report-dump: test-support program. Opens a project file and prints its report pages, its
// computed values or its input-data report, or saves it again, so a failing golden case can be
// reproduced by hand. Not part of the product.
//
//   report-dump FILE              pages 0..OutBufLastPage, each after "=== page N ==="
//   report-dump --values FILE     one "name = value" line per computed result, full precision
//   report-dump --input FILE      page 0 only; no analysis is run
//   report-dump --resave FILE OUT opens FILE and saves it to OUT as File > Save does
//   report-dump --help            says the above
//
// A run is the one opening the project's parameter form and pressing Results makes: the values the
// form derives on opening, the rules it applies to what it loads, the Results command's checks and
// its own settings (FormOpening.h). --stored before FILE runs the stored values unchanged instead,
// with the model's own checks alone.
//
// A refused file, a project the Results command refuses or a failed analysis prints the program's
// message on standard error and exits non-zero. The built-in settings are used; no settings file
// is read or written.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/PillarModelWork.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "forms/CMRRTable.h"
#include "support/FormRunRecords.h"
#include "multiseam/MultiSeamRun.h"
#include "plots/PlanCoords.h"
#include "project/FileNew.h"
#include "project/InputReport.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ProjectRuns.h"

namespace tesk {
namespace {

// Message boxes go to standard error; every box answers the safe way.
class StderrMessages : public MessagePort {
 public:
  int showBox(const std::string& prompt, int buttons, const std::string& title, const std::string&,
              int) override {
    std::cerr << (title.empty() ? "" : title + ": ") << prompt << '\n';
    return SafeMessageAnswer(buttons);
  }
};

constexpr const char* kUsage =
    "usage: report-dump [--stored] [--values | --input] FILE\n"
    "       report-dump --resave FILE OUT\n"
    "       report-dump --help\n";

constexpr const char* kHelp =
    "Prints the report pages of a project file (--values: the computed results, --input: the\n"
    "input-data page), or saves it again (--resave).\n"
    "The run is the one the program makes when the project is opened in its parameter form and\n"
    "Results is pressed: the values the form derives on opening (automatic breadth and arch\n"
    "factor, coal strength and unit weight to two decimals, the longwall roof rating and "
    "suggested\n"
    "tailgate stability factor), the rules it applies to what it loads (row A or B of pillars\n"
    "left in a side gob is cleared where that gob's barrier width is 0, a pillar row's spacing\n"
    "or angle of 0 takes row 1's, with advanced geometry a row's advanced angle of 0 is 90 and\n"
    "its advanced spacing of 0 the crosscut spacing, no second longwall panel without a first),\n"
    "the Results command's checks (a project they refuse is refused with the form's message)\n"
    "and its own settings (a longwall multiple-seam run has development loading only).\n"
    "--stored runs the values stored in the file unchanged, with the model's own checks alone.\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

// The multiple-seam run, with the solver library from this program's folder and the work files in
// the program's own private run folder (made as the program makes it, removed when it ends). The
// row geometry is what the parameter form would copy.
bool RunMultiSeam(bool development) {
  settings().iOptDir = 3;
  Folders().SharedTempPath = PrivateTempFolder();
  const MultiSeamRunResult run =
      development ? VORNA_SolveMultiSeam(nullptr) : FENU_SolveMultiSeam(nullptr);
  return run.ok();
}

// The run of the project type, as the parameter form's Results command does it: the working
// records (as the form leaves them, or the stored ones), the run, the writers, then page 0.
bool RunAnalysis(bool writePages, bool stored) {
  ProjectState& p = Project();
  bool development = p.TeskFormData.Method == 0;
  if (stored) {
    development = test::CopyRunRecords();
  } else {
    SetMessageTitles(2);  // as the form's load does: its refusals carry its titles
    if (!test::FormRunRecords(p, Units().UnitSystem)) return false;
    test::FillRunRowGeometry(development);
  }
  const bool multipleSeam =
      development ? p.VornaInput.MultipleSeam != 0 : p.FenuInput.MultipleSeam != 0;
  if (multipleSeam) return RunMultiSeam(development);
  return test::RunSingleSeam(development, writePages);
}

void PrintPage(int16_t page) {
  const std::string& text = Project().OutBuf(page);
  std::printf("=== page %d ===\r\n", page);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void Value(const std::string& name, double value) {
  std::printf("%s = %.17G\n", name.c_str(), value);
}
template <class Array>
void Values(const std::string& name, const Array& a, int from, int to) {
  for (int i = from; i <= to; ++i) Value(name + "(" + std::to_string(i) + ")", a(i));
}
template <class Table>
void Table2(const std::string& name, const Table& t, int cols) {
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= cols; ++j)
      Value(name + "(" + std::to_string(i) + "," + std::to_string(j) + ")", t(i)(j));
}

// The computed results. Single-seam: in model units (lb, psf or kN, kPa), before any report
// scaling. Multiple-seam: the run has already written its pages, so the loads and strengths are
// in the report's units (tons / psi as the options say, or converted back to kN and kPa).
void PrintValues() {
  const PillarModels& m = Models();
  const bool development = Project().TeskFormData.Method == 0;
  const PillarBlock& b = development ? static_cast<const PillarBlock&>(m.vorna)
                                     : static_cast<const PillarBlock&>(m.fenu);
  if (development)
    Values("StageSF", m.results.StageSF, 1, 2);
  else
    Values("FenuStageSF", m.results.FenuStageSF, 1, 5);
  Values("PillarStrength", m.shared.PillarStrength, 1, b.ModelRows);
  Values("PillarCapacity", m.shared.PillarCapacity, 1, b.ModelRows);
  Values("RowPillarArea", b.RowPillarArea, 1, b.ModelRows);
  Value("ExtractionRatio", b.ExtractionRatio);
  Value("SystemCapacity", b.SystemCapacity);
  Value("DevelopmentLoad", b.DevelopmentLoad);
  if (development) {
    Value("ActiveCapacity", b.ActiveCapacity);
    Value("ActiveDevLoad", b.ActiveDevLoad);
    Value("ModelArchFactor", b.ModelArchFactor);
    Values("SideAbutmentLoad", b.SideAbutmentLoad, 2, 4);
    Table2("StageLoad", b.StageLoad, 4);
    Table2("AbutmentLoad", b.AbutmentLoad, 4);
    Table2("BarrierTransfer", b.BarrierTransfer, 4);
    Table2("RemnantTransferZone", b.RemnantTransferZone, 4);
    Table2("BarrierLoad", b.BarrierLoad, 2);
    Table2("BarrierSF", m.shared.BarrierSF, 2);
    Values("BarrierCapacity", b.BarrierCapacity, 1, 2);
    Values("RemnantCapacity", b.RemnantCapacity, 1, 2);
    Values("RemnantSF", b.RemnantSF, 1, 2);
  } else {
    Value("FenuArchFactor", b.ModelArchFactor);
    Values("FenuSideAbutmentLoad", b.SideAbutmentLoad, 3, 4);
    Values("FenuDesignLoad", m.fenu.FenuDesignLoad, 1, 5);
  }
  Values("SFResults", m.results.SFResults, 1, 5);
}

int Main(std::vector<std::string> args) {
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage << '\n' << kHelp;
    return 0;
  }
  const bool stored = !args.empty() && args[0] == "--stored";
  if (stored) args.erase(args.begin());
  std::string mode, file, out;
  if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
    file = args[0];
  } else if (args.size() == 2 && (args[0] == "--values" || args[0] == "--input")) {
    mode = args[0];
    file = args[1];
  } else if (args.size() == 3 && args[0] == "--resave" && !stored) {
    mode = args[0];
    file = args[1];
    out = args[2];
  } else {
    return Usage();
  }

  StderrMessages messages;
  SetMessagePort(&messages);
  SetCMRRTable();
  ResetSettings();
  Units().reset();
  Project().reset();
  ResetProject(Project(), Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
  if (!FileOpen(Project(), file, NewProjectOptionsFromSettings())) return 1;

  if (mode == "--resave") {
    Project().CurrentFileName = out;
    return FileSave(Project()) ? 0 : 1;
  }
  if (mode == "--input") {
    CopyBeforePrint(Project());
    if (Project().TeskFormData.Method == 0)
      VORNA_LoadOutBuf0(0);
    else
      FENU_LoadOutBuf0(0);
    PrintPage(0);
    return 0;
  }
  if (!RunAnalysis(mode.empty(), stored)) return 1;
  if (mode == "--values") {
    PrintValues();
    return 0;
  }
  for (int16_t page = 0; page <= Project().OutBufLastPage; ++page) PrintPage(page);
  return 0;
}

}  // namespace
}  // namespace tesk

int main(int argc, char** argv) {
  try {
    return tesk::Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    const tesk::AppError error = tesk::ToAppError(e);
    std::cerr << "report-dump: " << error.description() << '\n';
    return 1;
  }
}
