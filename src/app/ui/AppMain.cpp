/*
 * Runs the program's start: it makes the command-line project an absolute path, prepares the
 * process-wide state, builds the main window and returns either that window or an exit code.
 * Tables and settings are filled before the window is built, and the form openers and batch
 * commands are hooked up before it loads. A project named on the command line is loaded last,
 * through the same load step the menus use. The batch commands stay in a global command table, so
 * they reach the window through a pointer that empties itself.
 */
#include "app/ui/AppMain.h"

#include "app/CommandLine.h"
#include "app/ui/AppGlue.h"
#include "app/ui/LongwallFormOpener.h"
#include "app/ui/frmMain.h"
#include "forms/ui/frmVORNAParm.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/FileAssoc.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/ui/InputRules.h"
#include "services/ui/ScreenFit.h"
#include "services/ui/WindowStacking.h"
#include "tools/ui/BatchTools.h"
#include "tools/ui/frmTESKOpts.h"

#include <QPointer>

#include <filesystem>
#include <iostream>
#include <memory>

namespace tesk {
namespace {

// A relative path on the command line means the caller's folder; the load step changes the
// current folder to the program folder.
std::string absoluteCommandPath(const std::string& line) {
  // An empty line stays empty, so Main later sees that no project was given. Started in /home/u,
  // "a.tes" becomes "/home/u/a.tes"; when the folder cannot be resolved, the text is passed on as
  // typed.
  if (line.empty()) return line;
  std::error_code ec;
  const std::filesystem::path path(line);
  if (path.is_absolute()) return line;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? line : full.string();
}

// The main window's project commands, lent to the options dialog's two batch tools.
class MainBatchHost final : public BatchToolsHost {
 public:
  explicit MainBatchHost(frmMain& window) : window_(&window) {}
  bool AskSaveChanges() override {
    // True when the changes were saved, dropped or never there; false after a cancelled question
    // or once the window is gone.
    return window_ &&
           window_->AskSaveChanges(Project().CurrentFileName) != frmMain::SaveAnswer::Cancelled;
  }
  void FileNew() override {
    if (window_) window_->FileNew(true, false);
  }
  bool FileMenuSave() override { return window_ && window_->FileMenuSave(false); }
  void ProjectReplaced() override {
    if (!window_) return;
    window_->SetCaption();
    window_->SetEditOptionsProject();
  }

 private:
  // Goes null when the window is destroyed, while the lambdas in the global command table still
  // hold this host.
  QPointer<frmMain> window_;
};

void RegisterBatchTools(frmMain& window, AppDialogs& dialogs) {
  // Both batch lambdas share this one host and keep it alive; dialogs is held by reference and
  // must outlive them.
  auto host = std::make_shared<MainBatchHost>(window);
  OptionsDialogCommands().BatchProcessCSV = [host, &dialogs](QWidget* options) {
    BatchProcessCSV(options, dialogs, *host);
  };
  OptionsDialogCommands().ImportCasesWorkbook = [host, &dialogs](QWidget* options) {
    ImportCasesWorkbook(options, dialogs, *host);
  };
  OptionsDialogCommands().FileAssoc = [](QWidget*) { FileAssoc(); };
  OptionsDialogCommands().FileAssocCurUser = [](QWidget*) { FileAssocCurUser(); };
}

}  // namespace

StartupResult Main(const std::vector<std::string>& args, AppDialogs& dialogs) {
  const std::string commandLine = absoluteCommandPath(CommandLineProject(args));
  bool separatorSwitched = false;
  KeepEveryWindowOnScreen();
  FollowWindows();
  InstallInputRules();
  try {
    ProjectState& p = Project();
    p.PendingParmForm = false;
    p.PendingDescForm = false;
    glue::InitStartupValues();  // product strings, InitGlobals, tags, graph and label tables
    glue::ForceDecimal();
    // Set only after the switch has returned, so the handler below undoes it only when it took
    // place.
    separatorSwitched = true;
    glue::FillAnalysisTables();
    glue::RegisterWindowOpeners(dialogs);
    glue::LoadSettingsFile();  // settings-file check, read, RoundTESKSF 0, history on/off
    glue::CopyExampleProjects();

    auto window = std::make_unique<frmMain>(dialogs);
    window->setInputFormOpener(1, [](frmMain& main) -> QWidget* {
      auto* form = new frmVORNAParm;
      form->SetMainFormCaption = [&main] { main.SetCaption(); };
      form->Form_Load();
      return form;
    });
    window->setInputFormOpener(2, OpenLongwallForm);
    RegisterBatchTools(*window, dialogs);
    if (window->Form_Load() != frmMain::LoadResult::Loaded) {
      // Refused disclaimer: end in order, the window never shown.
      glue::RestoreDecimal();
      return {nullptr, 0};
    }
    window->FileNew(true, true);
    window->show();
    window->ApplyDisplayFont();

    const Settings& st = settings();
    // Entry 1 of the recent menu is LastFileLong[0]; the click loads it as a user's choice would.
    if (st.LoadLastInputFile == 1 && !st.LastFileLong[0].empty()) window->mnuFileArray_Click(1);
    if (!commandLine.empty()) {
      // LoadProjFile expects the open project's name in PrevFileName and the wanted file in
      // CurrentFileName, and falls back to the former when the file is refused.
      p.PrevFileName = p.CurrentFileName;
      p.CurrentFileName = commandLine;
      window->LoadProjFile();
    }
    return {std::move(window), 0};
  } catch (const std::exception& e) {
    // Nothing can be handled yet: say what stopped the start and end in order.
    const AppError error = ToAppError(e);
    std::cerr << "tesk-ruv: start-up failed: " << error.description() << " (" << error.number()
              << ")\n";
    ShowMessage("Error occurred: " + error.description() + " (" + std::to_string(error.number()) +
                    "). Procedure Terminated",
                MbOk + MbIconStop, "");
    if (separatorSwitched) glue::RestoreDecimal();
    return {nullptr, 1};
  }
}

}  // namespace tesk
