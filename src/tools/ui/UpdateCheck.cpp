#include "tools/ui/UpdateCheck.h"

#include "services/Messages.h"
#include "tools/UpdateTexts.h"
#include "tools/UpdateVersion.h"
#include "tools/ui/DownloadFile.h"
#include "tools/ui/frmUpdate.h"

namespace tesk {

bool CheckForUpdates(QWidget* mainWindow)
{
    const QUrl base = UpdateBaseUrl();
    if (base.isEmpty())
        return false;
    QByteArray body;
    if (!DownloadToMemory(UpdateFileUrl(base, QString::fromUtf8(VersionFile.data(), VersionFile.size())), body,
                          VersionFileLimits())
             .ok())
        return false;
    const std::string server = ReadServerVersion(std::string_view(body.constData(), size_t(body.size())));
    if (!IsValidServerVersion(server))
        return false;
    const std::string running = RunningVersionText();
    AddHistory(ServerCurrentLine(server, running));
    Updates().AutoInstall = false;
    if (!IsNewerVersion(server, running))
        return false;
    if (ShowDirectMessage(std::string(update_texts::StartupPrompt), MbYesNoCancel + MbIconQuestion,
                          Titles().ProgramTitle) != IdYes)
        return false;

    Updates().AutoInstall = true;
    auto* dialog = new frmUpdate({}, {}, mainWindow);
    dialog->show();
    dialog->cmdCheck_Click();
    dialog->cmdInstall_Click();
    Updates().AutoInstall = false;
    if (dialog->SetupStarted()) {
        delete dialog;
        return true;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return false;
}

} // namespace tesk
