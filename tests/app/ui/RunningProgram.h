#pragma once
// The program started as a user starts it, under an empty temporary HOME, with message boxes and
// dialogs answered from scripts; the first-start disclaimer is accepted. Closing it at the end
// answers No to a save question.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <filesystem>

class QWidget;

namespace tesk {
class BuiltForm;
}

namespace tesk::test {

// The example projects of the source tree.
inline const std::filesystem::path kExamples =
    std::filesystem::path(TESK_TEST_DATA).parent_path().parent_path().parent_path() / "examples";

class RunningProgram {
 public:
  RunningProgram();
  ~RunningProgram();
  frmMain* window() const { return started_.window.get(); }

  // Runs write their files into a folder "work" of the home folder.
  void useWorkFolder();
  // File > Open of a copy of `file` put into the home folder (a changed project before it is not
  // saved); true when the copy is then the open project.
  bool openCopy(const std::filesystem::path& file);
  // Input > the development (true) or longwall parameter form; nullptr when none is shown.
  QWidget* openParameterForm(bool development);
  // File > Open of a copy of `example`, then the parameter form of its type; nullptr when none is
  // shown.
  QWidget* openFormOf(const std::filesystem::path& example);
  // Closes the results window, if open, and `form`, answering Yes to the discard question.
  void closeForm(QWidget* form);

 private:
  struct FreshState {
    FreshState();
  } fresh_;

 public:
  TempHome home;
  ScriptedMessagePort port;
  ScriptedDialogs dialogs;

 private:
  StartupResult started_;
};

// Runs what the last steps queued (three passes) and deletes the windows they closed.
void Settle();

// The controls of a parameter form, by their names.
const BuiltForm& FormControls(QWidget* form);

}  // namespace tesk::test
