/*
 * Helpers that place windows, check typed numbers and drive option groups, fonts and the history
 * view. Numbers are checked at two points: an event filter drops single characters as they are
 * typed, and CheckTypedBox tests the finished text, which covers pasted text too, since Ctrl+V
 * passes the filter. Each filter is a child of the box it watches and dies with it. Option groups
 * become flag vectors, which the core functions of the same names read and set.
 */
#include "services/ui/WindowServices.h"

#include "services/InputChecks.h"
#include "services/Messages.h"
#include "services/ui/QtPrinting.h"
#include "services/ui/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <vector>

namespace tesk {

namespace {

class NumericKeyFilterObject : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (!box || typed.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false;  // navigation, shortcuts and control keys are not characters
    // Backspace (8), Enter (13) and Delete (127) can also arrive as one-character text; they must
    // reach the box for editing to work.
    const int code = typed.at(0).unicode();
    if (code < 32 || code == 127) return false;
    // The text passed is the one before this key. A result of 0 means drop, and returning true
    // keeps the key press from the box.
    return NumericKeyFilter(code, box->text().toStdString()) == 0;
  }
};

}  // namespace

void CenterForm(QWidget* form) {
  QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = form->frameGeometry().size();
  // For a screen 600 high and a window 700 high, top is -50; -50 + 700 = 650 exceeds 600, so top
  // becomes 0 and the title bar stays in view.
  int top = (area.height() - size.height()) / 2;
  int left = (area.width() - size.width()) / 2;
  if (top + size.height() > area.height()) top = 0;
  if (left + size.width() > area.width()) left = 0;
  form->move(area.left() + std::max(left, 0), area.top() + std::max(top, 0));
}

void CenterOnOwner(QWidget* form, const QWidget* owner) {
  if (!owner || !owner->isVisible()) {
    CenterForm(form);
    return;
  }
  const QRect around = owner->frameGeometry();
  const QSize size = form->frameGeometry().size();
  // Beside a screen edge this corner can put the form partly outside, so FitInside moves it back.
  // Only the corner of its result is used; the form keeps its size.
  QPoint topLeft(around.center().x() - size.width() / 2, around.center().y() - size.height() / 2);
  if (const QScreen* screen = owner->screen())
    topLeft = FitInside(QRect(topLeft, size), screen->availableGeometry()).topLeft();
  form->move(topLeft);
}

void CloseOnEscape(QWidget* window) {
  auto* escape = new QAction(window);
  escape->setObjectName("actEscape");
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  escape->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(escape, &QAction::triggered, window, &QWidget::close);
  window->addAction(escape);
}

void BindHistoryPane(QPlainTextEdit* pane) {
  pane->setReadOnly(true);
  pane->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto show = [pane](const std::string& text) {
    if (!pane) return;
    QString shown = QString::fromStdString(text);
    shown.replace("\r\n", "\n");
    pane->setPlainText(shown);
    pane->moveCursor(QTextCursor::End);
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
  };
  show(History().Text);
  History().onChanged = show;
  // The handler holds a bare pointer to the pane, so it is dropped with the pane; a later change
  // to the log would otherwise write to a deleted widget.
  QObject::connect(pane, &QObject::destroyed, [] { History().onChanged = nullptr; });
}

void SetUpReportBox(QPlainTextEdit* box) {
  box->setReadOnly(true);
  // Must follow setReadOnly, which sets these flags itself; this adds selection by keyboard.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(ReportFontFamily());
  font.setPointSize(9);
  font.setStyleHint(QFont::TypeWriter);
  box->setFont(font);
}

bool ApplyDisplayFont(QWidget* pane, const std::string& name, double size, bool bold, bool italic) {
  const QString family = QString::fromStdString(name);
  // Qt silently substitutes another font for an unknown family, so the name is checked before the
  // pane is changed.
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
    ShowMessage("Invalid font selection:" + name, MbOk, Titles().ErrorTitle);
    return false;
  }
  QFont font(family);
  if (size > 0) font.setPointSizeF(size);
  font.setBold(bold);
  font.setItalic(italic);
  pane->setFont(font);
  return true;
}

int GetArrayIndex(const QList<QAbstractButton*>& group) {
  std::vector<bool> flags;
  // A null member counts as unchecked, so the flags keep the group's numbering.
  for (QAbstractButton* b : group) flags.push_back(b && b->isChecked());
  return tesk::GetArrayIndex(flags);
}

void SetArrayIndex(const QList<QAbstractButton*>& group, int index) {
  std::vector<bool> flags(static_cast<size_t>(group.size()), false);
  tesk::SetArrayIndex(flags, index);
  // Auto-exclusive buttons cannot all be cleared; lift that while the flags are written.
  for (QAbstractButton* b : group) {
    if (!b) continue;
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
  }
  // With every button cleared first, checking is a real change even for the one that was on
  // before, so its toggled signal fires. With three buttons and index 1, only the second is
  // checked.
  for (qsizetype i = 0; i < group.size(); ++i)
    if (flags[static_cast<size_t>(i)] && group[i]) group[i]->setChecked(true);
}

namespace {
class SelectAllOnFocusFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      auto* box = static_cast<QLineEdit*>(watched);
      box->selectAll();
      // A click that gives the focus goes on to place the cursor: select again after it, so
      // that typing replaces the whole text however the box was reached.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, box, [box] {
          // By the time this runs the focus may have moved on. The box is the timer's context, so
          // nothing runs once it is deleted.
          if (box->hasFocus()) box->selectAll();
        });
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

void SelectAllTextOnFocus(QLineEdit* box) {
  box->installEventFilter(new SelectAllOnFocusFilter(box));
}

// The walk goes from the box up to its window. A QTabWidget keeps its pages in an inner stacked
// widget, so the tab widget is looked for two parents above the page. Where there is no such
// ancestor the cast gives null and the step is skipped. A box still hidden afterwards gets no
// focus.
bool CheckTypedBox(QLineEdit* box, const std::string& fieldName) {
  const std::string name = fieldName.empty() ? box->accessibleName().toStdString() : fieldName;
  if (CheckTypedNumber(box->text().toStdString(), name)) return true;
  // Bring the box's pages forward, innermost last; a hidden page cannot be shown.
  for (QWidget* child = box; child && child->parentWidget(); child = child->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(child->parentWidget()->parentWidget()))
      if (const int page = tabs->indexOf(child); page >= 0 && tabs->isTabVisible(page))
        tabs->setCurrentIndex(page);
  if (box->isVisibleTo(box->window()) && box->isEnabled()) {
    box->setFocus();
    box->selectAll();
  }
  return false;
}

bool CheckTypedBoxes(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* box : boxes)
    if (!CheckTypedBox(box)) return false;
  return true;
}

void InstallNumericKeyFilter(QLineEdit* box) {
  box->installEventFilter(new NumericKeyFilterObject(box));
}

void CopyDialogToClipboard(QWidget* dialog) {
  // The whole of a window that scrolls, not only the part in view.
  if (dialog) QApplication::clipboard()->setPixmap(ControlsHolder(dialog->window())->grab());
  ShowMessage("Screenshot of dialog copied to clipboard", MbOk, Titles().DefaultMsgTitle);
}

}  // namespace tesk
