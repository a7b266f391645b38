#include "services/ui/QtDesktopPort.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace tesk {

void QtDesktopPort::setWaitCursor(bool busy)
{
    if (busy && !busy_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (!busy && busy_)
        QGuiApplication::restoreOverrideCursor();
    busy_ = busy;
}

bool QtDesktopPort::startProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
}

bool QtDesktopPort::openDocument(const std::string& pathOrUrl)
{
    const QString text = QString::fromStdString(pathOrUrl);
    const QUrl url = text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text);
    return QDesktopServices::openUrl(url);
}

} // namespace tesk
