#include "services/ui/ScreenFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace tesk {

namespace {

class KeepOnScreenFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type kind = event->type();
    if ((kind != QEvent::Show && kind != QEvent::Resize) || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog)) return false;
    if (kind == QEvent::Resize) {
      // A shown window that grows (a form showing more of itself) stays on the desktop too.
      if (window->isVisible() && !fitting_) {
        fitting_ = true;
        KeepOnScreen(window);
        fitting_ = false;
      }
      return false;
    }
    KeepOnScreen(window);
    // The window system may add its frame only once the window is on the screen.
    QTimer::singleShot(0, window, [guarded = QPointer<QWidget>(window)] {
      if (guarded && guarded->isVisible()) KeepOnScreen(guarded);
    });
    return false;
  }

 private:
  bool fitting_ = false;
};

// The frame's extent beyond the client area on each side.
QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// Places its parent window clear of the opener's buttons when the window is first shown.
class ClearOfButtonsOnShow : public QObject {
 public:
  ClearOfButtonsOnShow(QWidget* opener, QWidget* child) : QObject(child), opener_(opener) {
    child->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || event->type() != QEvent::Show) return false;
    auto* child = static_cast<QWidget*>(watched);
    child->removeEventFilter(this);
    place(child);
    QTimer::singleShot(0, child, [this, child] { place(child); });
    return false;
  }

 private:
  void place(QWidget* child) const {
    if (opener_ && opener_->isVisible()) KeepClearOfButtons(opener_, child);
  }
  QPointer<QWidget> opener_;
};

constexpr char kScrollingPage[] = "ScrollingPage";

QScrollArea* PageOf(const QWidget* window) {
  return window->findChild<QScrollArea*>(kScrollingPage, Qt::FindDirectChildrenOnly);
}

// The client size of a window with a scrolling page within `room`: the page's size where the room
// allows, and the scroll bar a smaller size needs beside or below the page where it does.
QSize SizeWithin(const QScrollArea* page, const QSize& room) {
  const QSize need = page->widget()->size();
  if (room.isEmpty()) return need;
  const int across = page->verticalScrollBar()->sizeHint().width();
  const int below = page->horizontalScrollBar()->sizeHint().height();
  QSize size = need.boundedTo(room);
  for (int pass = 0; pass < 2; ++pass) {  // a bar taken in one direction may ask for the other
    if (size.height() < need.height()) size.setWidth(std::min(room.width(), need.width() + across));
    if (size.width() < need.width()) size.setHeight(std::min(room.height(), need.height() + below));
  }
  return size;
}

// Keeps the page's scroll area over the whole window, and brings a control into view when it takes
// the keyboard focus without a click (a click already shows what it clicked, and scrolling under
// the pressed button would move the control away before the release).
class PageKeeper : public QObject {
 public:
  explicit PageKeeper(QScrollArea* page) : QObject(page), page_(page) {
    page->parentWidget()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && QApplication::mouseButtons() == Qt::NoButton && page_->widget()->isAncestorOf(now))
        page_->ensureWidgetVisible(now);
    });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_->parentWidget() && event->type() == QEvent::Resize)
      page_->setGeometry(page_->parentWidget()->rect());
    return false;
  }

 private:
  QScrollArea* page_;
};

}  // namespace

QRect FitInside(const QRect& frame, const QRect& area) {
  const QSize size = frame.size().boundedTo(area.size());
  const int left = std::clamp(frame.left(), area.left(), area.right() + 1 - size.width());
  const int top = std::clamp(frame.top(), area.top(), area.bottom() + 1 - size.height());
  return {QPoint(left, top), size};
}

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
  if (!screen) screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget* window) {
  if (window->isMaximized() || window->isFullScreen()) return;
  const QRect area = AvailableArea(window);
  const QRect frame = window->frameGeometry();
  if (area.isEmpty() || area.contains(frame)) return;
  const QMargins margins = FrameMargins(window);
  QSize client = FitInside(frame, area).marginsRemoved(margins).size();
  if (const QScrollArea* page = PageOf(window)) {
    client = SizeWithin(page, area.marginsRemoved(margins).size());
    window->setMaximumSize(window->maximumSize().expandedTo(client));
  }
  if (client != window->size()) {
    window->setMinimumSize(window->minimumSize().boundedTo(client));
    window->resize(client);
  }
  // A window's position is its frame's.
  window->move(FitInside(QRect(frame.topLeft(), client.grownBy(margins)), area).topLeft());
}

QWidget* GiveScrollingPage(QWidget* window) {
  if (QScrollArea* page = PageOf(window)) return page->widget();
  auto* page = new QScrollArea(window);
  page->setObjectName(kScrollingPage);
  page->setFrameShape(QFrame::NoFrame);
  page->setFocusPolicy(Qt::NoFocus);
  page->setWidgetResizable(false);
  auto* holder = new QWidget;
  holder->setObjectName("page");
  page->setWidget(holder);
  page->setGeometry(window->rect());
  new PageKeeper(page);
  return holder;
}

QWidget* ControlsHolder(QWidget* window) {
  const QScrollArea* page = PageOf(window);
  return page ? page->widget() : window;
}

void FitWindowToPage(QWidget* window) {
  const QScrollArea* page = PageOf(window);
  if (!page) return;
  const QMargins margins = FrameMargins(window);
  window->setFixedSize(SizeWithin(page, AvailableArea(window).marginsRemoved(margins).size()));
}

void KeepEveryWindowOnScreen() {
  static QPointer<QObject> installed;
  if (installed || !qApp) return;
  installed = new KeepOnScreenFilter(qApp);
  qApp->installEventFilter(installed);
}

std::optional<BesidePlacement> PlaceBeside(const QRect& area, const QRect& opener,
                                           const QList<QRect>& keepFree, const QSize& child) {
  const QSize o = opener.size();
  const auto corners = [&area](QSize s) {
    const int right = area.right() + 1 - s.width(), bottom = area.bottom() + 1 - s.height();
    return QList<QPoint>{
        area.topLeft(), {right, area.top()}, {area.left(), bottom}, {right, bottom}};
  };
  QList<QPoint> openerPlaces = {opener.topLeft()};
  openerPlaces += corners(o);
  for (int pass = 0; pass < 2; ++pass) {
    for (const QPoint& place : openerPlaces) {
      const QRect moved = FitInside(QRect(place, o), area);
      const QPoint shift = moved.topLeft() - opener.topLeft();
      QList<QPoint> childPlaces = {{moved.left(), moved.bottom() + 1},
                                   {moved.right() + 1, moved.top()},
                                   {moved.left(), moved.top() - child.height()},
                                   {moved.left() - child.width(), moved.top()}};
      childPlaces += corners(child);
      for (const QPoint& at : childPlaces) {
        const QRect r(at, child);
        if (!area.contains(r)) continue;
        const bool clear =
            pass == 0 ? !r.intersects(moved)
                      : std::none_of(keepFree.begin(), keepFree.end(), [&](const QRect& k) {
                          return r.intersects(k.translated(shift));
                        });
        if (clear) return BesidePlacement{moved.topLeft(), at};
      }
    }
  }
  return std::nullopt;
}

void KeepClearOfButtons(QWidget* opener, QWidget* child) {
  const QRect area = AvailableArea(opener);
  QList<QRect> buttons;
  for (const QAbstractButton* b : opener->findChildren<QAbstractButton*>())
    if (b->window() == opener && b->isVisible())
      buttons.append(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
  const QRect frame = child->frameGeometry();
  const bool clear = area.contains(frame) &&
                     std::none_of(buttons.begin(), buttons.end(),
                                  [&frame](const QRect& b) { return frame.intersects(b); });
  if (clear) return;
  const std::optional<BesidePlacement> place =
      PlaceBeside(area, opener->frameGeometry(), buttons, frame.size());
  if (!place) return;
  if (place->opener != opener->frameGeometry().topLeft()) {
    // The opener moved to make room: in front again, with its buttons, over windows it may now
    // lie under, and the child in front of it.
    opener->move(place->opener);
    opener->raise();
    child->raise();
  }
  child->move(place->child);
}

void KeepClearOfButtonsWhenShown(QWidget* opener, QWidget* child) {
  new ClearOfButtonsOnShow(opener, child);
}

}  // namespace tesk
