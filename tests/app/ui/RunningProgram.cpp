/*
 * Drives the real main window for tests. Construction queues the disclaimer answer and starts the
 * program through Main, the open calls go through the menu handlers, and destruction closes the
 * window. Answers are queued before the step that needs them, because the question is put while
 * that step runs. Project, settings and units are global, so they are reset ahead of the start.
 */
#include "RunningProgram.h"

#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

#include <QApplication>
#include <QPointer>

namespace tesk::test {

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  // processEvents can leave deferred deletes pending, so that event type is sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs before home, port and dialogs are built, since fresh_ is declared ahead of them.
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

void RunningProgram::useWorkFolder() {
  const std::filesystem::path work = home.path() / "work";
  std::filesystem::create_directories(work);
  Folders().SharedTempPath = work.string() + "/";
}

bool RunningProgram::openCopy(const std::filesystem::path& file) {
  const std::filesystem::path project = home.path() / file.filename();
  std::filesystem::copy_file(file, project, std::filesystem::copy_options::overwrite_existing);
  dialogs.queueFile(QString::fromStdString(project.string()));
  port.queue(IdNo);  // a changed project before it is not saved
  window()->mnuFileItem_Click(1);
  return Project().CurrentFileName == project.string();
}

QWidget* RunningProgram::openParameterForm(bool development) {
  window()->mnuEditItem_Click(development ? 1 : 2);
  for (QWidget* top : QApplication::topLevelWidgets())
    if ((qobject_cast<frmVORNAParm*>(top) || qobject_cast<frmFENUParm*>(top)) && top->isVisible())
      return top;
  return nullptr;
}

QWidget* RunningProgram::openFormOf(const std::filesystem::path& example) {
  if (!openCopy(example)) return nullptr;
  // Method 0 takes the development form, any other value the longwall form.
  return openParameterForm(Project().TeskFormData.Method == 0);
}

void RunningProgram::closeForm(QWidget* form) {
  if (ResultsForm()) ResultsForm()->cmdOK_Click();
  Settle();
  // The pointer turns null if closing deletes the form, so the visibility check below never
  // touches a dead widget.
  const QPointer<QWidget> alive(form);
  form->close();
  // The Yes is queued only when the first close was turned down, so none is left over.
  if (alive && alive->isVisible()) {  // the discard question: Yes
    port.queue(IdYes);
    form->close();
  }
  Settle();
}

const BuiltForm& FormControls(QWidget* form) {
  if (auto* vorna = qobject_cast<frmVORNAParm*>(form)) return vorna->controls();
  return qobject_cast<frmFENUParm*>(form)->controls();
}

}  // namespace tesk::test
