#include "services/ui/InputRules.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

namespace tesk {

namespace {

// A scroll bar of a scrolling view or page is the page's own, not a value.
bool IsScrollAreaBar(const QAbstractSlider* slider) {
  for (const QWidget* w = slider->parentWidget(); w; w = w->parentWidget())
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
      return area->verticalScrollBar() == slider || area->horizontalScrollBar() == slider;
  return false;
}

// A control that steps its value at a wheel notch.
bool StepsAtTheWheel(const QWidget* control) {
  if (qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
      qobject_cast<const QTabBar*>(control))
    return true;
  const auto* slider = qobject_cast<const QAbstractSlider*>(control);
  return slider && !IsScrollAreaBar(slider);
}

bool HoldsFocus(const QWidget* control) {
  const QWidget* focus = QApplication::focusWidget();
  return control->hasFocus() || (focus && control->isAncestorOf(focus));
}

// A key press that would type a character with Alt held and neither Ctrl (AltGr on some
// keyboards) nor a menu of its own to take it.
bool UnclaimedAltCharacter(const QObject* receiver, const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers();
  if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier)) return false;
  if (key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
  return !qobject_cast<const QMenu*>(receiver) && !qobject_cast<const QMenuBar*>(receiver);
}

class InputRulesFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Polish:
        // The toolkit gives a list or spin box the focus at a wheel notch before the notch is
        // delivered; such a control takes the focus by a click or Tab only.
        if (widget->focusPolicy() == Qt::WheelFocus && StepsAtTheWheel(widget))
          widget->setFocusPolicy(Qt::StrongFocus);
        return false;
      case QEvent::Wheel:
        if (!StepsAtTheWheel(widget) || HoldsFocus(widget)) return false;
        // Ignored and held back, the notch goes on to the control's parent, up to a page that
        // scrolls.
        event->ignore();
        return true;
      case QEvent::KeyPress:
        return UnclaimedAltCharacter(widget, static_cast<QKeyEvent*>(event));
      default:
        return false;
    }
  }
};

}  // namespace

void InstallInputRules() {
  static QPointer<QObject> installed;
  if (installed || !qApp) return;
  installed = new InputRulesFilter(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace tesk
