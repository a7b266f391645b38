#include "support/qt/TabOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

namespace tesk::test {

QString TabReachesHiddenPage(QTabWidget* tabs, QWidget* start, int steps) {
  QWidget* shown = tabs->currentWidget();
  start->setFocus();
  for (int step = 0; step < steps; ++step) {
    QWidget* from = QApplication::focusWidget();
    if (!from) return "(no focus)";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(from, &press);
    QWidget* now = QApplication::focusWidget();
    for (int page = 0; now && page < tabs->count(); ++page)
      if (tabs->widget(page) != shown && tabs->widget(page)->isAncestorOf(now))
        return now->objectName();
  }
  return {};
}

}  // namespace tesk::test
