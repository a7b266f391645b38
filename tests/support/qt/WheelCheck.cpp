/*
 * Turns the wheel over a window with made-up events and gathers, as text, the controls whose
 * value, focus or page reacts in the wrong way. WheelFaults activates the window, looks at what is
 * shown and then at each tab page in turn; LookAt tries one control, first without the focus and
 * then with it. The `done` set is shared by these passes, so a control that stays visible across
 * tab pages is tried once.
 */
#include "support/qt/WheelCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMap>
#include <QMetaProperty>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QWheelEvent>
#include <QWindow>
#include <qtestspontaneevent.h>

#include <cstdlib>
#include <optional>

namespace tesk::test {

namespace {

std::string Name(const QWidget* w) {
  return w ? w->metaObject()->className() + std::string(" ") + w->objectName().toStdString()
           : "nothing";
}

// Lists and tab rows are read by index, since two entries with the same text would hide a step.
QVariant ValueOf(const QWidget* w) {
  if (const auto* list = qobject_cast<const QComboBox*>(w)) return list->currentIndex();
  if (const auto* tabs = qobject_cast<const QTabBar*>(w)) return tabs->currentIndex();
  if (const auto* slider = qobject_cast<const QAbstractSlider*>(w)) return slider->value();
  return w->metaObject()->userProperty().read(w);  // a spin box's value
}

// Takes the same branches as ValueOf, because the variant holds an index, a slider value or a user
// property depending on the type.
void PutBack(QWidget* w, const QVariant& value) {
  if (auto* list = qobject_cast<QComboBox*>(w))
    list->setCurrentIndex(value.toInt());
  else if (auto* tabs = qobject_cast<QTabBar*>(w))
    tabs->setCurrentIndex(value.toInt());
  else if (auto* slider = qobject_cast<QAbstractSlider*>(w))
    slider->setValue(value.toInt());
  else
    w->metaObject()->userProperty().write(w, value);
}

// The values of every control of the window that steps at the wheel.
QMap<const QWidget*, QVariant> Values(const QWidget* window) {
  QMap<const QWidget*, QVariant> values;
  for (const QWidget* w : window->findChildren<QWidget*>())
    if (StepsAtTheWheel(w)) values.insert(w, ValueOf(w));
  return values;
}

// Only controls present in `before` are compared, so one that appears in between is not reported.
std::string Changed(const QMap<const QWidget*, QVariant>& before, const QWidget* window) {
  std::string changed;
  const QMap<const QWidget*, QVariant> after = Values(window);
  for (auto it = before.begin(); it != before.end(); ++it)
    if (after.value(it.key()) != it.value()) changed += " " + Name(it.key());
  return changed;
}

// The scrolling view the control stands in, if any.
QAbstractScrollArea* PageAround(const QWidget* w) {
  // The nearest area wins. Asking its viewport leaves out widgets beside the page, such as the
  // area's own scroll bars.
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(p);
        area && area->viewport()->isAncestorOf(w))
      return area;
  return nullptr;
}

// A focused child counts as well, as a control may have an inner editor.
bool HoldsFocus(const QWidget* w) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

// Brings `w` into view on its page; the point of its window at its centre, or nothing when
// another widget lies there.
std::optional<QPoint> InView(QWidget* w) {
  if (auto* page = qobject_cast<QScrollArea*>(PageAround(w))) page->ensureWidgetVisible(w, 4, 4);
  // Lets the scrolling and any pending layout take effect before the centre is worked out.
  QApplication::processEvents();
  QWidget* window = w->window();
  const QPoint centre = w->mapTo(window, w->rect().center());
  const QWidget* hit = window->childAt(centre);
  if (hit != w && !(hit && w->isAncestorOf(hit))) return std::nullopt;
  return centre;
}

// A control to hold the focus meanwhile that takes no wheel and warns of nothing when it leaves.
QWidget* NeutralFocus(QWidget* window) {
  // findChildren() also returns buttons of dialogs that are children of this window, hence the
  // test of window().
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->window() == window && b->isVisible() && b->isEnabled() &&
        (b->focusPolicy() & Qt::TabFocus))
      return b;
  return nullptr;
}

// With one entry, or equal ends of the range, no notch can change the value, so the step check
// would report a false fault.
bool CanStep(const QWidget* w) {
  if (const auto* list = qobject_cast<const QComboBox*>(w)) return list->count() > 1;
  if (const auto* tabs = qobject_cast<const QTabBar*>(w)) return tabs->count() > 1;
  if (const auto* slider = qobject_cast<const QAbstractSlider*>(w))
    return slider->minimum() < slider->maximum();
  return true;
}

std::string LookAt(QWidget* w) {
  QWidget* window = w->window();
  // The first half needs the control without the focus, wherever an earlier look left it.
  if (HoldsFocus(w)) {
    if (QWidget* other = NeutralFocus(window))
      other->setFocus(Qt::OtherFocusReason);
    else
      w->clearFocus();
  }
  const std::optional<QPoint> at = InView(w);
  if (!at) return " " + Name(w) + " out of reach;";
  std::string faults;

  // Without the focus: two notches, the way the page can scroll.
  QWidget* focus = QApplication::focusWidget();
  QAbstractScrollArea* page = PageAround(w);
  QScrollBar* bar = page ? page->verticalScrollBar() : nullptr;
  // Up only when the page is already at its bottom; from anywhere else down has room.
  const int way = bar && bar->value() == bar->maximum() && bar->maximum() > 0 ? 1 : -1;
  const int scrolled = bar ? bar->value() : 0;
  // Holds the whole window's values, so a change in a neighbouring control is caught too.
  const QMap<const QWidget*, QVariant> before = Values(window);
  TurnWheel(window, *at, 2 * way);
  if (const std::string changed = Changed(before, window); !changed.empty())
    faults += " wheel over " + Name(w) + " without the focus changed" + changed + ";";
  if (QApplication::focusWidget() != focus)
    faults +=
        " wheel over " + Name(w) + " moved the focus to " + Name(QApplication::focusWidget()) + ";";
  // Turning down raises the bar's value: 0 to 60 with way -1 gives -60, and 100 to 40 with way 1
  // gives -60 too. Zero means it stood still, a positive product that it went the wrong way.
  if (bar && bar->maximum() > bar->minimum() && (bar->value() - scrolled) * way >= 0)
    faults += " wheel over " + Name(w) + " did not scroll its page;";

  // With the focus, as after a click or Tab: a notch steps it.
  if (!CanStep(w)) return faults;
  w->setFocus(Qt::TabFocusReason);
  // The point is worked out again because the two notches may have scrolled the page.
  const std::optional<QPoint> focused = InView(w);
  if (!focused || !HoldsFocus(w)) return faults + " " + Name(w) + " takes no focus;";
  const QVariant value = ValueOf(w);
  TurnWheel(window, *focused, -1);
  // A control at one end of its range cannot step down, so the other direction gets a try before
  // it counts as a fault.
  if (ValueOf(w) == value) TurnWheel(window, *focused, 1);
  if (ValueOf(w) == value) faults += " wheel over " + Name(w) + " with the focus did not step it;";
  PutBack(w, value);
  if (focus) focus->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  return faults;
}

std::string LookAtShown(QWidget* window, QSet<const QWidget*>& done) {
  std::string faults;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Controls on hidden tab pages are passed over without entering `done`, so they are still
    // looked at once their page is shown.
    if (done.contains(w) || !StepsAtTheWheel(w) || !w->isVisible() || !w->isEnabled()) continue;
    done.insert(w);
    faults += LookAt(w);
  }
  return faults;
}

}  // namespace

void TurnWheel(QWidget* window, QPoint point, int notches) {
  // `window` must be a top-level widget with a native window; a plain child widget has no handle
  // of its own.
  QWindow* handle = window->windowHandle();
  const QPointF local(point);
  const QPointF global(window->mapToGlobal(point));
  for (int i = 0; i < std::abs(notches); ++i) {
    // The angle is in eighths of a degree: 120 is the usual 15 degree notch. For -2 notches the
    // loop sends two events of -120.
    QWheelEvent wheel(local, global, QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // A notch from the window system, not from the program: sendEvent() would mark it the
    // program's own, which goes to the widget under the pointer alone.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(handle, &wheel);
    QApplication::processEvents();
  }
}

bool StepsAtTheWheel(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
      qobject_cast<const QTabBar*>(w))
    return true;
  const auto* slider = qobject_cast<const QAbstractSlider*>(w);
  if (!slider) return false;
  // The nearest scroll area decides: its own two bars only move the view, while a slider or bar
  // placed on its page holds a value.
  for (const QWidget* p = slider->parentWidget(); p; p = p->parentWidget())
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p))
      return area->verticalScrollBar() != slider && area->horizontalScrollBar() != slider;
  return true;
}

std::string WheelFaults(QWidget* window, QSet<const QWidget*>& done) {
  window->activateWindow();
  QElapsedTimer waited;
  waited.start();
  // Activation comes later through the event loop. After two seconds the check goes on even if the
  // window is still inactive.
  while (!window->isActiveWindow() && waited.elapsed() < 2000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  std::string faults = LookAtShown(window, done);
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      // A tab widget on a hidden page of another one is skipped here.
      if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i) || !tabs->isVisible()) continue;
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      if (const std::string found = LookAtShown(window, done); !found.empty())
        faults += " [tab " + tabs->tabText(i).toStdString() + "]" + found;
    }
    tabs->setCurrentIndex(shown);
    QApplication::processEvents();
  }
  return faults;
}

}  // namespace tesk::test
