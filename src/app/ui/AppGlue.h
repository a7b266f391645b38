#pragma once
// The main window's calls into the services, settings and project modules, gathered in one
// place so the window code reads like the commands it carries out.
#include <QString>

#include <string>
#include <vector>

namespace tesk {
class AppDialogs;
}

namespace tesk::glue {

std::string ProgramVersion();  // dotted, "1.0.04"
std::string AppPath();         // the program folder
// The file in the program's data folder by its name (as given, else in lower case); "" when absent.
QString FindInDataFolder(const std::string& fileName);

// A box shown directly, without a history line (save questions, About box).
int AskDirect(const std::string& prompt, int buttons, const std::string& title,
              const std::string& helpFile = "", int helpContext = 0);
// The application's help file, TESK-RUV.CHM in the program's data folder.
std::string HelpFile();

void ProjectFileNew(bool resetName, bool resetUnits);
bool ProjectFileOpen();  // reads CurrentFileName; false (reported) when refused
bool ProjectFileSave();  // writes CurrentFileName; false (reported) when it failed
// Imports: format 0 development (".VOR"), 1 longwall (".FEN"), 2 multiple seam (".YOR").
std::string ImportExtension(int format);
std::string ImportDialogTitle(int format);
bool ProjectImport(int format);  // reads CurrentFileName; false (reported) when refused

// Recent-file list: captions of entries 1..n, add the current file (true when the menu
// may have changed), make entry `index` (1..4) the current file name ("" when empty).
std::vector<std::string> RecentCaptions();
void RecentBuild();
bool RecentSeparatorVisible();
bool RecentAdd();
std::string RecentGet(int index);

void RestoreDecimal();

}  // namespace tesk::glue

namespace tesk::glue {
// Start-up steps that belong to the services, settings and project modules.
void InitStartupValues();
void ForceDecimal();
void FillAnalysisTables();  // grid colours, the roof-rating table, the document and example tables
// The windows other windows open through hooks (results window: chart, grid, solver output).
void RegisterWindowOpeners(AppDialogs& dialogs);
void LoadSettingsFile();
void CopyExampleProjects();
}  // namespace tesk::glue
