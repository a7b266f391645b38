/*
 * Fetches the version file within the start-up limit, compares it with the running version and,
 * after a Yes, hands over to a dialog that works on after this function returns.
 */
#include "tools/ui/UpdateCheck.h"

#include "services/Messages.h"
#include "tools/UpdateTexts.h"
#include "tools/UpdateVersion.h"
#include "tools/ui/DownloadFile.h"
#include "tools/ui/frmUpdate.h"

namespace tesk {

void CheckForUpdates(QWidget* mainWindow, const UpdateHost& host,
                     const std::function<void()>& endProgram) {
  const QUrl base = UpdateBaseUrl();
  if (base.isEmpty()) return;
  DownloadLimits limits = VersionFileLimits();
  // Both limits are set, as an idle limit alone would let a slowly trickling server hold up the
  // start.
  limits.timeoutMs = limits.deadlineMs = Updates().StartupTimeoutMs;
  QByteArray body;
  if (!DownloadToMemory(
           UpdateFileUrl(base, QString::fromUtf8(VersionFile.data(), VersionFile.size())), body,
           limits)
           .ok())
    return;
  const std::string server =
      ReadServerVersion(std::string_view(body.constData(), size_t(body.size())));
  if (!IsValidServerVersion(server)) return;
  const std::string running = RunningVersionText();
  AddHistory(ServerCurrentLine(server, running));
  Updates().AutoInstall = false;
  if (!IsNewerVersion(server, running)) return;
  if (ShowDirectMessage(std::string(update_texts::StartupPrompt), MbYesNoCancel + MbIconQuestion,
                        Titles().ProgramTitle) != IdYes)
    return;

  // The download runs on in the dialog while the main window is shown and used.
  Updates().AutoInstall = true;
  auto* dialog = new frmUpdate(host, {}, mainWindow);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Accepting the dialog is not enough: the program ends only if the setup was started.
  QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, endProgram] {
    if (dialog->SetupStarted() && endProgram) endProgram();
  });
  dialog->show();
  dialog->cmdCheck_Click();
  // The flag stays true only while the dialog is built and its check is launched.
  Updates().AutoInstall = false;
}

}  // namespace tesk
