#include "services/ui/WindowStacking.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tesk {

void ShowStackedChild(QWidget* opener, QWidget* child, std::function<void()> afterClose) {
  if (!child) return;
  const bool openerWasEnabled = opener && opener->isEnabled();
  QPointer<QWidget> guardedOpener(opener);
  child->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(child, &QObject::destroyed, [guardedOpener, openerWasEnabled, afterClose] {
    if (!guardedOpener) return;
    guardedOpener->setEnabled(openerWasEnabled);
    guardedOpener->activateWindow();
    guardedOpener->setFocus();
    if (afterClose) QTimer::singleShot(0, guardedOpener, afterClose);
  });
  if (opener) opener->setEnabled(false);
  child->show();
}

}  // namespace tesk
