#include "services/ui/HelpKey.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tesk {
namespace {

class HelpKeyFilter : public QObject {
 public:
  HelpKeyFilter(QObject& owner, std::function<void()> showHelp)
      : QObject(&owner), showHelp_(std::move(showHelp)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Widgets only: a key reaches the window system's window first and is then passed on to the
    // focus widget, and one press must show one box.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    if (!showing_ && !key->isAutoRepeat()) {
      showing_ = true;
      showHelp_();
      showing_ = false;
    }
    return true;
  }

 private:
  std::function<void()> showHelp_;
  bool showing_ = false;
};

}  // namespace

void InstallHelpKey(QObject& owner, std::function<void()> showHelp) {
  QCoreApplication::instance()->installEventFilter(new HelpKeyFilter(owner, std::move(showHelp)));
}

}  // namespace tesk
