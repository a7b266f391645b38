/*
 * Examines a window as it stands on the screen and gives tests ways to activate and click it.
 * look() shows the window, lets its layout settle, and then tests its place on the desktop, cut
 * texts, covered controls, overlapping texts and the F1 key. Positions are compared in window
 * coordinates, which the helpers produce. Faults are collected as text instead of ending the test,
 * so one look can report several and further looks add to the same list.
 */
#include "WindowCheck.h"

#include "services/Messages.h"
#include "support/ScriptedMessagePort.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <utility>

namespace tesk::test {

namespace {

// A widget without an object name is described through its parents up to the first named one, as
// in "a QLabel in a QWidget in frmPath". Null gives "nothing", for a point where no child was hit.
std::string Name(const QWidget* w) {
  if (!w) return "nothing";
  std::string name = w->objectName().toStdString();
  if (name.empty()) name = std::string("a ") + w->metaObject()->className();
  if (const QWidget* p = w->parentWidget(); p && w->objectName().isEmpty())
    name += " in " + Name(p);
  return name;
}

bool Clickable(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// QLabel treats & as a mnemonic mark only when it has a buddy, so only then is it taken out before
// measuring. "Save && &Open" becomes "Save & Open"; the placeholder keeps the doubled sign from
// being removed with the single one.
QString Shown(const QLabel* label) {
  QString text = label->text();
  if (label->buddy()) {
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
  }
  return text;
}

// Where the text of a label, check box or option is drawn, in window coordinates; the whole
// rectangle for other controls.
QRect ContentRect(const QWidget* w) {
  QRect r = w->rect();
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    // Only a label that does not wrap and shows text is narrowed to its text; otherwise the empty
    // part of a wide label would count as overlapping its neighbours.
    if (!label->wordWrap() && label->pixmap().isNull() && !label->text().isEmpty()) {
      const QSize text =
          label->fontMetrics().size(0, Shown(label)).boundedTo(label->contentsRect().size());
      r = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text,
                              label->contentsRect());
    }
  } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    // The size hint covers the indicator and the caption. A box 300 wide with a hint of 90 counts
    // as 90, so the blank space to its right may hold another control.
    const QSize hint = w->sizeHint().boundedTo(w->size());
    r = QStyle::alignedRect(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, hint,
                            w->rect());
  }
  r = r.intersected(w->visibleRegion().boundingRect());  // as far as its parents let it show
  return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

// Whether the label shows its whole text.
bool LabelFits(const QLabel* label) {
  if (label->text().isEmpty() || !label->pixmap().isNull()) return true;
  const QRect room = label->contentsRect();
  if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
  // Rich text goes by its size hint, because font metrics would measure the tags as if they were
  // drawn.
  if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText)
    return label->sizeHint().width() <= label->width() &&
           label->sizeHint().height() <= label->height();
  const QSize need = label->fontMetrics().size(0, Shown(label));
  return need.width() <= room.width() && label->fontMetrics().height() <= room.height();
}

std::string Text(const QRect& r) {
  return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" +
         std::to_string(r.left()) + ", " + std::to_string(r.top()) + ")";
}

// A control and its own parts always share space, so such pairs are no overlap or cover.
bool Related(const QWidget* a, const QWidget* b) {
  return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

bool HasHelpButton(const QWidget* window) {
  // findChildren() also reaches dialogs owned by this window, so the button must belong to the
  // window itself.
  for (const QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && b->isVisible() && QString(b->text()).remove('&') == "Help")
      return true;
  return false;
}

}  // namespace

QPoint CentreInWindow(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

// The caller passes an open list as dropDown when it may cover other controls without that being a
// fault; null means no such list.
void WindowCheck::look(QWidget* window, const std::string& state, const QWidget* dropDown) {
  if (!window->isVisible()) window->show();
  QApplication::processEvents();
  const std::string where = window->objectName().toStdString() + " (" + state + "): ";
  seen_.push_back(where);
  if (const QScreen* screen = window->screen()) {
    const QRect area = screen->availableGeometry();
    if (!area.contains(window->frameGeometry()))
      faults_.push_back(where + "lies outside the desktop's " + Text(area) + ": " +
                        Text(window->frameGeometry()));
  }
  // Where a window scrolls, only the part of its page in view.
  QRect inView = window->rect();
  if (const auto* page = window->findChild<QAbstractScrollArea*>("ScrollingPage"))
    inView = QRect(page->viewport()->mapTo(window, QPoint(0, 0)), page->viewport()->size());
  // Labels with text and clickable controls, gathered here for the pairwise overlap test further
  // down.
  std::vector<const QWidget*> content;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisible()) continue;
    if (auto* label = qobject_cast<const QLabel*>(w)) {
      if (!LabelFits(label))
        faults_.push_back(where + Name(w) + " cuts its text \"" + label->text().toStdString() +
                          "\"");
      if (!label->text().isEmpty()) content.push_back(w);
    }
    // ContentRect() is limited by the box's size and by what its parents show, so a hint of 120 in
    // a box 100 wide gives 100 and is reported.
    if ((qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) &&
        ContentRect(w).width() < w->sizeHint().width())
      faults_.push_back(where + Name(w) + " cuts its caption \"" +
                        static_cast<const QAbstractButton*>(w)->text().toStdString() + "\"");
    if (auto* bar = qobject_cast<const QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || !bar->isTabEnabled(i)) continue;
        const QPoint centre = bar->mapTo(window, bar->tabRect(i).center());
        // childAt() gives the topmost child at the point; anything but the bar, its parts or its
        // parents means that a click would miss the tab.
        const QWidget* hit = window->childAt(centre);
        if (!hit || !Related(bar, hit))
          faults_.push_back(where + "tab \"" + bar->tabText(i).toStdString() + "\" lies under " +
                            Name(hit));
      }
      continue;
    }
    if (!Clickable(w)) continue;
    // Added before the checks for enabled and in view, so a disabled control still takes part in
    // the overlap test.
    content.push_back(w);
    // A control below the window's edge is out of the user's sight (the parameter forms' progress
    // box at their short height), and so is one scrolled out of view.
    if (!w->isEnabled() || !inView.contains(CentreInWindow(w))) continue;
    const QWidget* hit = window->childAt(CentreInWindow(w));
    // A hit on a part of the control is fine, such as the viewport of a list or the edit field of
    // a combo box.
    if (hit != w && !(hit && w->isAncestorOf(hit)) &&
        !(hit && dropDown && dropDown->isAncestorOf(hit)))
      faults_.push_back(where + Name(w) + " lies under " + Name(hit));
  }
  // A text runs under no other control (one control over another, as a list over the report it
  // drops over, is the windows' own design).
  const auto hasText = [](const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
  };
  for (size_t i = 0; i < content.size(); ++i)
    for (size_t j = i + 1; j < content.size(); ++j)
      if ((hasText(content[i]) || hasText(content[j])) && !Related(content[i], content[j]) &&
          ContentRect(content[i]).intersects(ContentRect(content[j])))
        faults_.push_back(where + Name(content[i]) + " and " + Name(content[j]) + " overlap");

  // F1, which the window's Help button points to, does what Help > Help Contents does.
  if (HasHelpButton(window)) {
    // The setting is put back right after the key press, so the check leaves it as it was.
    const int keptLog = std::exchange(History().DisplayHistoryWin, 1);  // the log keeps the line
    const int counter = History().HistoryCounter;
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus && focus->isVisible() ? focus : window, Qt::Key_F1);
    History().DisplayHistoryWin = keptLog;
    const std::vector<std::string> lines = HistoryLines();
    // The counter must have moved as well, or a help line left by an earlier look would pass for
    // this one.
    if (History().HistoryCounter == counter || lines.empty() ||
        lines.back() != "Message: Help file (TESK-RUV.CHM) not available")
      faults_.push_back(where + "F1 shows no help");
    else
      helpAnswered_.insert(window->objectName().toStdString());
  }
}

// Activation is asynchronous, so events are processed for up to 2 s. The result is false if the
// window is still inactive then, and the caller has to check it.
bool Activate(QWidget* window) {
  window->activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!window->isActiveWindow() && waited.elapsed() < 2000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return window->isActiveWindow();
}

// The events go to the native window, so Qt picks the widget under the point as for a real mouse,
// and a control on top gets the click. The window must have been shown before, as it has no handle
// until it is created.
void ClickAt(QWidget* window, QPoint point) {
  QWindow* handle = window->windowHandle();
  const QPointF local(point);
  const QPointF global(window->mapToGlobal(point));
  QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(handle, &press);
  // The button state is empty because the left button is no longer held once it is released.
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &release);
  QApplication::processEvents();
}

}  // namespace tesk::test
