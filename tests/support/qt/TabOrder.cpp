#include "support/qt/TabOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

#include <functional>

namespace tesk::test {

namespace {

// Presses Tab up to `steps` times from `start` and names the first control the focus reaches for
// which `stop` holds ("" when none; "(no focus)" when the focus is lost).
QString WalkTab(QWidget* start, int steps, const std::function<bool(QWidget*)>& stop) {
  start->setFocus();
  for (int step = 0; step < steps; ++step) {
    QWidget* from = QApplication::focusWidget();
    if (!from) return "(no focus)";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(from, &press);
    QWidget* now = QApplication::focusWidget();
    if (!now) return "(no focus)";
    if (stop(now)) return now->objectName();
  }
  return {};
}

}  // namespace

QString TabReachesHiddenPage(QTabWidget* tabs, QWidget* start, int steps) {
  QWidget* shown = tabs->currentWidget();
  return WalkTab(start, steps, [tabs, shown](QWidget* now) {
    for (int page = 0; page < tabs->count(); ++page)
      if (tabs->widget(page) != shown && tabs->widget(page)->isAncestorOf(now)) return true;
    return false;
  });
}

QString TabReachesOutsideWindow(QWidget* window, QWidget* start, int steps,
                                QList<QWidget*>* reached) {
  return WalkTab(start, steps, [window, reached](QWidget* now) {
    if (reached) reached->append(now);
    return !window->rect().contains(QRect(now->mapTo(window, QPoint(0, 0)), now->size()));
  });
}

}  // namespace tesk::test
