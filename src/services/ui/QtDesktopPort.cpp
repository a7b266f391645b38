/*
 * Carries out desktop requests through Qt: showing the wait cursor, starting programs detached and
 * opening documents or URLs. StartExternalViewer splits the configured editor command, hands it
 * with the path to StartProgram and turns a failed start into a message naming the file.
 */
#include "services/ui/QtDesktopPort.h"

#include "services/Messages.h"
#include "services/Settings.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace tesk {

void QtDesktopPort::setWaitCursor(bool busy) {
  // Qt stacks override cursors, so only a change of state may push or pop: two calls with true
  // push one cursor, and a single false removes it.
  if (busy && !busy_)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else if (!busy && busy_)
    QGuiApplication::restoreOverrideCursor();
  busy_ = busy;
}

bool QtDesktopPort::startProgram(const std::string& program,
                                 const std::vector<std::string>& arguments) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

bool QtDesktopPort::openDocument(const std::string& pathOrUrl) {
  const QString text = QString::fromStdString(pathOrUrl);
  // Text without "://", such as /tmp/a#1.txt, becomes a file URL, which keeps the # as part of the
  // name.
  const QUrl url = text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text);
  return QDesktopServices::openUrl(url);
}

std::string OpenByHandText(const std::string& path) { return "Open the file by hand: " + path; }

bool StartExternalViewer(const std::string& path, int buttons, const std::string& title,
                         const std::string& byHand) {
  const std::string& editor = settings().ExternalEditor;
  QStringList command = QProcess::splitCommand(QString::fromStdString(editor));
  bool started = false;
  // A blank setting splits into nothing; takeFirst needs an entry, so that case goes straight to
  // the message.
  if (!command.isEmpty()) {
    const std::string program = command.takeFirst().toStdString();
    std::vector<std::string> arguments;
    for (const QString& a : command) arguments.push_back(a.toStdString());
    arguments.push_back(path);
    started = StartProgram(program, arguments);
  }
  if (!started)
    ShowMessage("Shell operation failed. Check status of External Viewer: " + editor + "\r\n" +
                    OpenByHandText(byHand.empty() ? path : byHand),
                buttons, title);
  return started;
}

}  // namespace tesk
