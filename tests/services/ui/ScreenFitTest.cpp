// Windows on the desktop: fitting a frame into the available area, a window larger than its
// screen shown (or growing once shown) under the application-wide fitting, and the place of a
// window opened beside another that must leave the other's buttons free.
#include "services/ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <vector>

using namespace tesk;

namespace {

TEST(ScreenFit, FitInsideShrinksThenMovesAsLittleAsPossible) {
  const QRect area(0, 30, 960, 570);  // a desktop with a 30-pixel panel on top
  const struct {
    QRect frame, fitted;
  } cases[] = {
      {{100, 100, 400, 300}, {100, 100, 400, 300}},  // inside: unchanged
      {{0, 0, 400, 300}, {0, 30, 400, 300}},         // under the panel: moved down
      {{700, 400, 400, 300}, {560, 300, 400, 300}},  // past the lower right corner: moved back
      {{-50, -50, 400, 300}, {0, 30, 400, 300}},     // past the upper left corner
      {{30, 0, 902, 642}, {30, 30, 902, 570}},       // taller than the area: as tall, at its top
      {{10, 10, 1306, 624}, {0, 30, 960, 570}},      // larger both ways: the whole area
  };
  for (const auto& c : cases) EXPECT_EQ(FitInside(c.frame, area), c.fitted) << c.frame.x();
}

TEST(ScreenFit, WindowsLargerThanTheDesktopOpenInsideIt) {
  KeepEveryWindowOnScreen();
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  QMainWindow resizable;
  resizable.resize(area.width() + 100, area.height() + 200);
  resizable.move(area.left() + 40, area.top() - 20);
  QDialog fixed;  // a form of controls at fixed places, larger than the desktop
  fixed.setFixedSize(area.width() + 60, 200);
  fixed.move(area.right() - 100, area.bottom() - 100);
  for (QWidget* w : {static_cast<QWidget*>(&resizable), static_cast<QWidget*>(&fixed)}) {
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(w->frameGeometry())) << w->metaObject()->className();
  }
  EXPECT_EQ(fixed.frameGeometry().width(), area.width());
  EXPECT_EQ(fixed.frameGeometry().bottom(), area.bottom());
  // A shown window that grows (a form showing more of itself) stays inside too.
  fixed.setFixedSize(300, area.height() + 50);
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(fixed.frameGeometry()));
  EXPECT_EQ(fixed.frameGeometry().height(), area.height());
}

// The results window (675 x 440 pixels, buttons in a column on its right and a row along its
// bottom) and a chart of 655 x 314 on desktops of several sizes.
TEST(ScreenFit, ChildBesideItsOpenerLeavesTheOpenersButtonsFree) {
  const QSize results(675, 440), chart(655, 314);
  const QList<QRect> buttons = {{710, 80, 100, 300}, {150, 488, 560, 25}};  // at opener (142, 80)
  const QRect opener(QPoint(142, 80), results);
  const struct {
    const char* desktop;
    QRect area;
    std::optional<BesidePlacement> place;
  } cases[] = {
      // Room below the results window: the chart goes there, nothing else moves.
      {"1920 x 1200", {0, 0, 1920, 1200}, BesidePlacement{{142, 80}, {142, 520}}},
      // Room beside it only: the chart stands to its right.
      {"1600 x 600", {0, 0, 1600, 600}, BesidePlacement{{142, 80}, {817, 80}}},
      // Room for neither (a 1920 x 1200 desktop at scale 2): the chart covers the report's upper
      // left, clear of both button rows.
      {"960 x 600", {0, 0, 960, 600}, BesidePlacement{{142, 80}, {0, 0}}},
      // Too small to keep the buttons free: nothing moves.
      {"700 x 500", {0, 0, 700, 500}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop);
    const QRect area = c.area;
    const QRect start = FitInside(opener, area);
    QList<QRect> free;
    for (const QRect& b : buttons) free.append(b.translated(start.topLeft() - opener.topLeft()));
    const std::optional<BesidePlacement> place = PlaceBeside(area, start, free, chart);
    EXPECT_EQ(place, c.place);
    if (!place) continue;
    const QRect child(place->child, chart);
    EXPECT_TRUE(area.contains(child));
    EXPECT_TRUE(area.contains(QRect(place->opener, results)));
    for (const QRect& b : free)
      EXPECT_FALSE(child.intersects(b.translated(place->opener - start.topLeft())));
  }
}

// A second window from the same opener (a graph of 560 x 400) keeps clear of the chart already
// below the results window, where without it it would land on the chart.
TEST(ScreenFit, ChildBesideItsOpenerKeepsClearOfTheOpenersOtherWindows) {
  const QRect area(0, 0, 1920, 1200), opener(142, 80, 675, 440), chart(142, 520, 655, 314);
  const QList<QRect> buttons = {{710, 80, 100, 300}, {150, 488, 560, 25}};
  EXPECT_EQ(PlaceBeside(area, opener, buttons, {560, 400}),
            (BesidePlacement{{142, 80}, {142, 520}}));
  EXPECT_EQ(PlaceBeside(area, opener, buttons, {560, 400}, {chart}),
            (BesidePlacement{{142, 80}, {817, 80}}));
  // On 1366 x 768 with the chart in the upper-left corner no place is clear of it: the graph
  // (662 x 480) covers as little of it as it can, not the whole.
  const QRect small(0, 0, 1366, 768), centred(322, 165, 675, 440), corner(0, 0, 655, 333);
  const QList<QRect> centredButtons = {{890, 165, 100, 300}, {330, 573, 560, 25}};
  const std::optional<BesidePlacement> place =
      PlaceBeside(small, centred, centredButtons, {662, 480}, {corner});
  ASSERT_TRUE(place);
  const QRect graph(place->child, QSize(662, 480));
  EXPECT_LT(graph.intersected(corner).height(), corner.height() / 2);
  for (const QRect& b : centredButtons)
    EXPECT_FALSE(graph.intersects(b.translated(place->opener - centred.topLeft())));
}

TEST(ScreenFit, KeepClearOfButtonsMovesAChildOffTheOpenersButtons) {
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  QDialog opener;
  opener.setFixedSize(400, 300);
  auto* ok = new QPushButton("OK", &opener);
  ok->setGeometry(300, 250, 90, 30);
  opener.move(area.topLeft());
  opener.show();
  QWidget child(&opener, Qt::Window);
  child.setFixedSize(200, 150);
  child.show();
  child.move(opener.frameGeometry().topLeft() + QPoint(250, 200));  // over OK
  QApplication::processEvents();
  KeepClearOfButtons(&opener, &child);
  const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
  EXPECT_FALSE(child.frameGeometry().intersects(button));
  EXPECT_TRUE(area.contains(child.frameGeometry()));
}

// A window that had to move to make room for the one it opened may now lie under windows it did
// not meet before: it comes to the front, and the window it opened in front of it. An opener that
// keeps its place is left where it is in the stack.
TEST(ScreenFit, AnOpenerMovedForItsChildComesToTheFrontBehindTheChild) {
  struct RaiseLog : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::ZOrderChange) raised.push_back(watched);
      return false;
    }
    std::vector<QObject*> raised;
  } log;
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  QDialog opener;
  opener.setFixedSize(area.width() / 2, area.height() * 3 / 8);
  auto* ok = new QPushButton("OK", &opener);
  ok->setGeometry(opener.width() - 100, opener.height() - 40, 90, 30);
  opener.move(area.center() - opener.rect().center());  // no room beside it for the child
  opener.show();
  QWidget child(&opener, Qt::Window);
  child.setFixedSize(area.width() * 7 / 8, area.height() / 2);
  child.show();
  child.move(opener.frameGeometry().topLeft());
  QApplication::processEvents();
  const QPoint start = opener.frameGeometry().topLeft();
  opener.installEventFilter(&log);
  child.installEventFilter(&log);

  KeepClearOfButtons(&opener, &child);
  EXPECT_NE(opener.frameGeometry().topLeft(), start);
  EXPECT_FALSE(child.frameGeometry().intersects(opener.frameGeometry()));
  EXPECT_EQ(log.raised, (std::vector<QObject*>{&opener, &child}));

  log.raised.clear();
  const QPoint moved = opener.frameGeometry().topLeft();
  child.move(opener.frameGeometry().topLeft());  // over the opener again, which now has room
  KeepClearOfButtons(&opener, &child);
  EXPECT_EQ(opener.frameGeometry().topLeft(), moved);
  EXPECT_TRUE(log.raised.empty());
}

}  // namespace
