#include "RunningProgram.h"

#include "app/ui/frmMain.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

namespace tesk::test {

RunningProgram::FreshState::FreshState() {
  Project().reset();
  ResetSettings();
  Units().reset();
}

RunningProgram::RunningProgram() {
  dialogs.queueModal(AcceptDisclaimer());
  started_ = Main({}, dialogs);
}

RunningProgram::~RunningProgram() {
  if (started_.window && !started_.window->unloaded()) {
    port.queue(IdNo);
    started_.window->close();
  }
  started_.window.reset();
}

}  // namespace tesk::test
