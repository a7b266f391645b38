/*
 * Remembers the order in which windows were used and the control last focused in each, and returns
 * the user there when a child window closes. One application-wide event filter, installed by
 * FollowWindows, records this without consuming events; WorkingWindow and HandBackTo read it and
 * do without it when it is not installed. ShowStackedChild disables the opener and hands back
 * through HandBackTo once the child is destroyed.
 */
#include "services/ui/WindowStacking.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tesk {

namespace {

// Menus and tooltips are windows to Qt too, but of other types; leaving them out keeps a popup
// from counting as the window in use.
bool IsOrdinaryWindow(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return w->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// Windows from the most recently shown or activated on, and each window's last focused control.
class WindowFollower : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type kind = event->type();
    if ((kind != QEvent::Show && kind != QEvent::WindowActivate && kind != QEvent::FocusIn) ||
        !watched->isWidgetType())
      return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (kind == QEvent::FocusIn) {
      if (focused_.size() > 64)  // forget the windows that are gone
        focused_.removeIf([](const auto& entry) { return entry.value().isNull(); });
      focused_.insert(widget->window(), widget);
      return false;
    }
    // A disabled window the user clicks on is still not the one working (its child is).
    if (!IsOrdinaryWindow(widget) || (kind == QEvent::WindowActivate && !widget->isEnabled()))
      return false;
    // Removing before prepending keeps each window once: with A, B in the list, activating B gives
    // B, A. Deleted windows go as well.
    order_.removeIf([widget](const QPointer<QWidget>& w) { return !w || w == widget; });
    order_.prepend(widget);
    return false;
  }

  QWidget* front() const {
    for (const QPointer<QWidget>& w : order_)
      if (w && w->isVisible()) return w;
    return nullptr;
  }

  QWidget* focusedIn(const QWidget* window) const {
    QWidget* control = focused_.value(window);
    // The control may have moved to another window, or a new window may have the address of a
    // deleted one; both are rejected here.
    return control && control->window() == window ? control : nullptr;
  }

 private:
  QList<QPointer<QWidget>> order_;
  QHash<const QWidget*, QPointer<QWidget>> focused_;
};

QPointer<WindowFollower>& Follower() {
  static QPointer<WindowFollower> follower;
  return follower;
}

}  // namespace

void FollowWindows() {
  if (Follower() || !qApp) return;
  Follower() = new WindowFollower(qApp);
  qApp->installEventFilter(Follower());
}

QWidget* WorkingWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (Follower())
    if (QWidget* front = Follower()->front()) return front;
  return QApplication::activeWindow();
}

void HandBackTo(QWidget* opener, bool enabled) {
  if (!opener) return;
  // Comes before the focus is set, because a disabled widget cannot take it.
  opener->setEnabled(enabled);
  QWidget* window = opener->window();
  window->raise();
  window->activateWindow();
  QWidget* control = Follower() ? Follower()->focusedIn(window) : nullptr;
  if (control && control->isEnabled() && control->isVisible())
    control->setFocus(Qt::ActiveWindowFocusReason);
  else
    opener->setFocus();
}

void ShowStackedChild(QWidget* opener, QWidget* child, std::function<void()> afterClose) {
  if (!child) return;
  // Read before the opener is disabled below, so one that was already disabled stays so
  // afterwards.
  const bool openerWasEnabled = opener && opener->isEnabled();
  QPointer<QWidget> guardedOpener(opener);
  // Closing would otherwise only hide the child, and the destroyed signal that hands control back
  // would not come.
  child->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(child, &QObject::destroyed, [guardedOpener, openerWasEnabled, afterClose] {
    if (!guardedOpener) return;
    HandBackTo(guardedOpener, openerWasEnabled);
    // Queued so that it runs after the child's destruction has finished, and not at all if the
    // opener goes first.
    if (afterClose) QTimer::singleShot(0, guardedOpener, afterClose);
  });
  if (opener) opener->setEnabled(false);
  child->show();
}

}  // namespace tesk
