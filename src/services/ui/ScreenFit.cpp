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
#include <QWindow>

#include <algorithm>
#include <utility>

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
    // The window system may add its frame only once the window is on the screen.
    PlaceOnceFramed(window, [window] {
      if (window->isVisible()) KeepOnScreen(window);
    });
    QTimer::singleShot(0, window, [window] {
      if (window->isVisible()) KeepOnScreen(window);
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

// Runs its job, from the event loop, when its window is first exposed: on a desktop with a window
// manager, once the window has its frame.
class AtFirstExposure : public QObject {
 public:
  AtFirstExposure(QWidget* window, std::function<void()> job)
      : QObject(window), window_(window), job_(std::move(job)) {
    window->windowHandle()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
      return false;
    watched->removeEventFilter(this);
    QTimer::singleShot(0, window_, std::move(job_));
    deleteLater();
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> job_;
};

// Names the window a child was placed from, so that the windows placed from one opener keep
// clear of each other.
class PlacedFrom : public QObject {
 public:
  PlacedFrom(QWidget* child, QWidget* opener) : QObject(child), opener(opener) {
    setObjectName(kName);
  }
  static const QWidget* of(const QWidget* window) {
    const auto* mark = window->findChild<PlacedFrom*>(kName, Qt::FindDirectChildrenOnly);
    return mark ? mark->opener.data() : nullptr;
  }
  static void mark(QWidget* child, QWidget* opener) {
    if (auto* mark = child->findChild<PlacedFrom*>(kName, Qt::FindDirectChildrenOnly)) {
      mark->opener = opener;
      return;
    }
    new PlacedFrom(child, opener);
  }
  static constexpr char kName[] = "PlacedFrom";
  QPointer<QWidget> opener;
};

// The frames of the shown windows other than `child` placed from `opener`.
QList<QRect> OtherWindowsFrom(const QWidget* opener, const QWidget* child) {
  QList<QRect> frames;
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (top != child && top->isVisible() && PlacedFrom::of(top) == opener)
      frames.append(top->frameGeometry());
  return frames;
}

bool MeetsAny(const QRect& r, const QList<QRect>& others) {
  return std::any_of(others.begin(), others.end(),
                     [&r](const QRect& o) { return r.intersects(o); });
}

// How much of `others` the rectangle covers, in square pixels (overlaps among them counted twice).
qint64 CoveredArea(const QRect& r, const QList<QRect>& others) {
  qint64 covered = 0;
  for (const QRect& o : others) {
    const QRect both = r.intersected(o);
    covered += qint64(both.width()) * both.height();
  }
  return covered;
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
    // A modal dialog is placed before it appears, and once more when its frame is known.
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

void PlaceOnceFramed(QWidget* window, std::function<void()> place) {
  place();
  const QWindow* handle = window->windowHandle();
  if (handle && !handle->isExposed()) new AtFirstExposure(window, std::move(place));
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
                                           const QList<QRect>& keepFree, const QSize& child,
                                           const QList<QRect>& others) {
  const QSize o = opener.size();
  const auto corners = [&area](QSize s) {
    const int right = area.right() + 1 - s.width(), bottom = area.bottom() + 1 - s.height();
    return QList<QPoint>{
        area.topLeft(), {right, area.top()}, {area.left(), bottom}, {right, bottom}};
  };
  QList<QPoint> openerPlaces = {opener.topLeft()};
  openerPlaces += corners(o);
  // Passes: clear of the whole opener, then of its buttons; first clear of the others too, then
  // over as little of them as can be.
  const int passes = others.isEmpty() ? 2 : 4;
  for (int pass = 0; pass < passes; ++pass) {
    const bool wholeOpener = pass % 2 == 0;
    const bool avoidOthers = pass < 2 && !others.isEmpty();
    std::optional<BesidePlacement> best;
    qint64 bestCover = 0;
    for (const QPoint& place : openerPlaces) {
      const QRect moved = FitInside(QRect(place, o), area);
      const QPoint shift = moved.topLeft() - opener.topLeft();
      // Kept clear of the others, the opener does not move where they would lie over its buttons.
      if (avoidOthers && !shift.isNull() &&
          std::any_of(keepFree.begin(), keepFree.end(),
                      [&](const QRect& k) { return MeetsAny(k.translated(shift), others); }))
        continue;
      QList<QPoint> childPlaces = {{moved.left(), moved.bottom() + 1},
                                   {moved.right() + 1, moved.top()},
                                   {moved.left(), moved.top() - child.height()},
                                   {moved.left() - child.width(), moved.top()}};
      childPlaces += corners(child);
      for (const QPoint& at : childPlaces) {
        const QRect r(at, child);
        if (!area.contains(r) || (avoidOthers && MeetsAny(r, others))) continue;
        const bool clear =
            wholeOpener ? !r.intersects(moved)
                        : std::none_of(keepFree.begin(), keepFree.end(), [&](const QRect& k) {
                            return r.intersects(k.translated(shift));
                          });
        if (!clear) continue;
        const qint64 cover = CoveredArea(r, others);
        if (cover == 0) return BesidePlacement{moved.topLeft(), at};
        if (!best || cover < bestCover) {
          best = BesidePlacement{moved.topLeft(), at};
          bestCover = cover;
        }
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

void KeepClearOfButtons(QWidget* opener, QWidget* child) {
  PlacedFrom::mark(child, opener);
  const auto place = [opener = QPointer<QWidget>(opener), child] {
    if (!opener || !opener->isVisible() || !child->isVisible()) return;
    const QRect area = AvailableArea(opener);
    QList<QRect> buttons;
    for (const QAbstractButton* b : opener->findChildren<QAbstractButton*>())
      if (b->window() == opener && b->isVisible())
        buttons.append(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
    const QList<QRect> others = OtherWindowsFrom(opener, child);
    const QRect frame = child->frameGeometry();
    const bool clearOfButtons = area.contains(frame) && !MeetsAny(frame, buttons);
    if (clearOfButtons && !MeetsAny(frame, others)) return;
    const std::optional<BesidePlacement> place =
        PlaceBeside(area, opener->frameGeometry(), buttons, frame.size(), others);
    // A window already clear of the buttons moves only to cover less of the others.
    if (!place || (clearOfButtons && CoveredArea(QRect(place->child, frame.size()), others) >=
                                         CoveredArea(frame, others)))
      return;
    if (place->opener != opener->frameGeometry().topLeft()) {
      // The opener moved to make room: in front again, with its buttons, over windows it may now
      // lie under, and the child in front of it.
      opener->move(place->opener);
      opener->raise();
      child->raise();
    }
    child->move(place->child);
  };
  PlaceOnceFramed(child, place);
}

void KeepClearOfButtonsWhenShown(QWidget* opener, QWidget* child) {
  new ClearOfButtonsOnShow(opener, child);
}

}  // namespace tesk
