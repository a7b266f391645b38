#pragma once
// The program started as a user starts it, under an empty temporary HOME, with message boxes and
// dialogs answered from scripts; the first-start disclaimer is accepted. Closing it at the end
// answers No to a save question.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

namespace tesk::test {

class RunningProgram {
 public:
  RunningProgram();
  ~RunningProgram();
  frmMain* window() const { return started_.window.get(); }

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

}  // namespace tesk::test
