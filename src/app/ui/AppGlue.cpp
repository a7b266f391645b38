#include "app/ui/AppGlue.h"

#include "services/ui/AppDialogs.h"

#include "forms/CMRRTable.h"
#include "forms/FenuRuns.h"
#include "forms/FormOpening.h"
#include "forms/VornaRuns.h"
#include "laminated/GridColors.h"
#include "laminated/ui/frmGrid.h"
#include "laminated/ui/frmRuv2DOut.h"
#include "multiseam/ui/frmPlotCrit.h"
#include "project/FileNew.h"
#include "tools/DocTables.h"
#include "project/Imports.h"
#include "results/ui/GraphRequest.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/frmGraph.h"
#include "results/ui/frmGraphOpt.h"
#include "project/ProjectFile.h"
#include "plots/PlotSelection.h"
#include "project/ProjectState.h"
#include "services/DataFolders.h"
#include "services/DecimalSeparator.h"
#include "services/GraphDefaults.h"
#include "services/Messages.h"
#include "services/ProgramInfo.h"
#include "services/RecentFiles.h"
#include "services/RunFolders.h"
#include "services/Settings.h"
#include "services/StartupDefaults.h"
#include "services/TextFormat.h"
#include "services/UnitLabels.h"
#include "services/ui/QtPrinting.h"
#include "services/ui/ScreenFit.h"

namespace tesk::glue {

std::string ProgramVersion() { return GetVersion(true); }

std::string AppPath() { return Folders().AppPath; }

std::string HelpFile() { return Globals().AppHelpFile; }

QString FindInDataFolder(const std::string& fileName) {
  // The documents ship with the program's data; their names may have been lower-cased.
  for (const std::string& name :
       {fileName, QString::fromStdString(fileName).toLower().toStdString()}) {
    const std::string path = Folders().AppDataPath + name;
    if (FileExists(path)) return QString::fromStdString(path);
  }
  return {};
}

int AskDirect(const std::string& prompt, int buttons, const std::string& title,
              const std::string& helpFile, int helpContext) {
  return ShowDirectMessage(prompt, buttons, title, helpFile, helpContext);
}

void ProjectFileNew(bool resetName, bool resetUnits) {
  FileNew(Project(), NewProjectOptionsFromSettings(), resetName, resetUnits);
}

bool ProjectFileOpen() {
  ProjectState& p = Project();
  return FileOpen(p, p.CurrentFileName, NewProjectOptionsFromSettings());
}

bool ProjectFileSave() { return FileSave(Project()); }

std::string ImportExtension(int format) {
  return ImportInfo(static_cast<ImportFormat>(format)).extension;
}

std::string ImportDialogTitle(int format) {
  return ImportInfo(static_cast<ImportFormat>(format)).dialogTitle;
}

bool ProjectImport(int format) {
  ProjectState& p = Project();
  if (!ImportProjectFile(p, static_cast<ImportFormat>(format), p.CurrentFileName,
                         NewProjectOptionsFromSettings()))
    return false;
  // An import file holds no automatic breadth or arch factor: the project keeps what its
  // parameter form derives on opening (and the rating of the tab shown there), so opening the
  // form and pressing OK without an edit leaves the imported project as it is.
  if (p.TeskFormData.Method == 1)
    FenuAsOpened({&p.FenuFormData, &p.FenuYorbFormData}, Units().UnitSystem);
  else
    VornaAsOpened({&p.VornaFormData, &p.YorbFormData}, Units().UnitSystem);
  return true;
}

std::vector<std::string> RecentCaptions() {
  const auto& captions = RecentMenu().Caption;
  return {captions.begin(), captions.end()};
}

void RecentBuild() { BuildRecentMenu(); }

bool RecentAdd() {
  const ProjectState& p = Project();
  return AddRecentFile(p.CurrentFileName, p.CurrentFileMode);
}

std::string RecentGet(int index) {
  const std::string path = GetRecentFile(index);
  if (!path.empty()) Project().CurrentFileName = path;
  return path;
}

bool RecentSeparatorVisible() {
  return RecentMenu().SeparatorVisible || RecentMenu().RecentMenuShown;
}

void InitStartupValues() {
  Titles().reset();
  InitGlobals(ScreenFontFamily().toStdString());
  // Work folders of this user's programs that ended without removing them.
  RemoveStaleRunFolders();
  // No history line reaches the pane until the settings say so.
  settings().DisplayHistoryWin = 0;
  ApplyHistorySettings();
  InitGraphDefaults();
  SetGraphStartDefaults();
  PlotSelection().reset();  // PlotType 1: the plan labels show pillar dimensions
  ProjectState& p = Project();
  p.AcceptedTags(0) = kProjectFileTag;
  p.CurTagIndex = 0;
  p.OutBufLastPage = 6;
  Settings& st = settings();
  st.iOptDir = 1;
  st.FileExtension = std::string(DefaultExtension);
}

void ForceDecimal() { ForceDecimalPoint(); }

void FillAnalysisTables() {
  SetGridColorDefaults();
  SetCMRRTable();  // also hands the rock names to the input-data report
  FillDocTables();
  FillExampleTables();
}

void RegisterWindowOpeners(AppDialogs& dialogs) {
  ResultsOpeners& results = ResultsWindowOpeners();
  // A sweep re-runs the form's solve over the working records, with no progress box and without
  // the form's end-of-run window work: the results window stays disabled until the sweep ends.
  results.GraphCalc = [](ResultsTwin twin, int kind, QWidget* resultsWindow) {
    const bool development = twin == ResultsTwin::Vorna;
    RequestGraph(kind, development ? 1 : 0, resultsWindow, [development] {
      return development ? VORNA_Solve(nullptr, nullptr) : FENU_Solve();
    });
  };
  GraphOptionsRunner() = [&dialogs](QDialog& dialog) { return dialogs.execModal(dialog); };
  results.CloseGraphWindow = [](ResultsTwin twin) {
    if (frmGraph* graph = GraphWindowIfOpen(twin == ResultsTwin::Vorna ? 1 : 0)) graph->close();
  };
  results.CriticalChart = [](QWidget* resultsWindow) -> QWidget* {
    return ShowCritChart(resultsWindow);
  };
  results.ViewGrid = [&dialogs](QWidget* resultsWindow) {
    frmGrid window(resultsWindow);
    KeepClearOfButtonsWhenShown(resultsWindow, &window);
    dialogs.execModal(window);
  };
  results.Ruv2DOutput = [&dialogs](QWidget* resultsWindow) {
    frmRuv2DOut window(resultsWindow);
    KeepClearOfButtonsWhenShown(resultsWindow, &window);
    dialogs.execModal(window);
  };
}

void RestoreDecimal() { RestoreDecimalSeparator(); }

void LoadSettingsFile() {
  LoadSettingsAtStartup();
  ApplyHistorySettings();
  // A settings file that could not be read was kept aside (or left alone): the user is told.
  if (const std::string notice = SettingsStartNotice(); !notice.empty())
    ShowMessage(notice, MbOk + MbIconExclamation);
}

void CopyExampleProjects() {
  tesk::CopyExampleProjects(settings().CopyExampleFiles == 1, DefaultExtension);
}

}  // namespace tesk::glue
