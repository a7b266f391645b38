#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tesk {

class AppDialogs;
class frmMain;

struct StartupResult {
  std::unique_ptr<frmMain> window;  // the shown main window; empty when the program ends
  int exitCode = 0;                 // the program's exit code when it ends during start-up
};

// The program's start procedure: fills the process-wide tables and defaults, switches the
// decimal separator, checks and reads the settings file, loads and shows the main window with
// a new project, then opens the last project (when that option is on) and the project named on
// the command line. `args` are the positional command-line arguments.
StartupResult Main(const std::vector<std::string>& args, AppDialogs& dialogs);

}  // namespace tesk
