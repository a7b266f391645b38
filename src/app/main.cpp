// The program: a QApplication, the real message boxes and dialogs, then the start procedure.
#include "services/ui/AppDialogs.h"
#include "app/CommandLine.h"
#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "services/ui/QtDesktopPort.h"
#include "services/ui/QtMessagePort.h"
#include "services/ui/QtPrintDialogs.h"
#include "services/ui/QtPrinting.h"

#include <QApplication>
#include <QDateTime>

#include <cstdio>
#include <sys/resource.h>

namespace {

// With TESK_STARTUP_TIMING set, the moment the main window is first painted is printed
// (milliseconds since the epoch) with the CPU time used so far and the window's title, so a
// script can measure the start-up time and see which project it opened.
class FirstPaintReporter : public QObject {
 public:
  explicit FirstPaintReporter(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::Paint && !reported_ && widget && widget->window() == window_) {
      reported_ = true;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      const long long cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000LL +
                              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
      std::fprintf(stderr, "tesk-ruv: main window painted at %lld, cpu %lld ms: %s\n",
                   static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), cpuMs,
                   window_->windowTitle().toLocal8Bit().constData());
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  QWidget* window_;
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tesk::QtMessagePort messages;
  tesk::SetMessagePort(&messages);
  tesk::QtDesktopPort desktop;
  tesk::SetDesktopPort(&desktop);
  tesk::InstallQtPrinting();
  tesk::QtPrintDialogs printDialogs;
  tesk::SetPrintDialogPort(&printDialogs);
  tesk::QtAppDialogs dialogs;
  // The toolkit has taken its own options out of argv; the rest stay the system's bytes, so a
  // file name that is not valid UTF-8 still names its file.
  const std::vector<std::string> args = tesk::NativeArguments(argc, argv);

  tesk::StartupResult started = tesk::Main(args, dialogs);
  if (!started.window) return started.exitCode;
  messages.setParent(started.window.get());
  QObject::connect(
      started.window.get(), &tesk::frmMain::programEnded, &app, [] { QCoreApplication::exit(0); },
      Qt::QueuedConnection);
  FirstPaintReporter reporter(started.window.get());
  if (qEnvironmentVariableIsSet("TESK_STARTUP_TIMING")) app.installEventFilter(&reporter);
  return app.exec();
}
