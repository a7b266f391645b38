// The element-grid window on small grids: cells, colours and marker of both seams, the detail
// view, a critical element outside the grid, zoom and the picture it paints; and on a wide grid
// read by a screen reader, closing at once.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "laminated/GridColors.h"
#include "laminated/LaminatedState.h"
#include "laminated/ui/GridTableModel.h"
#include "laminated/ui/frmGrid.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

const QColor kCyan(0, 255, 255);

// n elements: seam 1 "A" but openings "1" at 5 and 6, seam 2 "J" but gob "S" from element 11.
void MakeGrid(int n, int critical, int seam) {
  LaminatedState& lam = Laminated();
  lam.reset();
  lam.Grid.NumElements = static_cast<int16_t>(n);
  lam.Grid.CriticalElement = static_cast<int16_t>(critical);
  lam.Grid.CriticalSeam = static_cast<int16_t>(seam);
  lam.Codes.resize(n);
  for (int e = 1; e <= n; ++e) {
    lam.Codes.set(1, e, e == 5 || e == 6 ? '1' : 'A');
    lam.Codes.set(2, e, e >= 11 ? 'S' : 'J');
  }
}

class GridWindow : public testing::Test {
 protected:
  void SetUp() override { SetGridColorDefaults(); }
  void TearDown() override {
    Laminated().reset();
    GridColorTable().fill({});
  }
  test::ScriptedMessagePort port;
};

TEST_F(GridWindow, FullViewShowsBothSeamRowsColouredByCode) {
  MakeGrid(20, 8, 1);
  frmGrid w;
  const GridTableModel& m = *w.model();
  EXPECT_TRUE(w.optGrid[0]->isChecked());
  EXPECT_EQ(w.Label1->text(), " 6");
  ASSERT_EQ(m.rowCount(), 22);
  ASSERT_EQ(m.columnCount(), 20);
  EXPECT_EQ(m.code(10, 0), 'A');
  EXPECT_EQ(m.code(10, 4), '1');
  EXPECT_EQ(m.code(19, 0), 'J');
  EXPECT_EQ(m.code(19, 19), 'S');
  EXPECT_EQ(m.code(0, 0), '\0');
  EXPECT_EQ(m.background(10, 0), QColor(255, 0, 0));     // "A"
  EXPECT_EQ(m.background(10, 4), QColor(Qt::white));     // "1"
  EXPECT_EQ(m.background(19, 0), QColor(253, 41, 253));  // "J"
  EXPECT_EQ(m.background(19, 19), QColor(84, 54, 252));  // "S"
  EXPECT_EQ(m.background(15, 3), QColor(Qt::white));     // interburden
  EXPECT_EQ(m.foreground(10, 0), QColor(Qt::black));
  EXPECT_EQ(m.data(m.index(10, 0), Qt::DisplayRole).toString(), "A");
  EXPECT_EQ(w.vsFlexArray1->horizontalHeader()->defaultSectionSize(),
            180 / 15);  // two digits at 6 pt
}

TEST_F(GridWindow, MarkerPointsAtTheCriticalElementOfEitherSeam) {
  for (int seam : {1, 2}) {
    SCOPED_TRACE(seam);
    MakeGrid(20, 4, seam);
    frmGrid w;
    w.resize(900, 500);
    w.optGrid_Click(0);
    const GridTableModel& m = *w.model();
    const int first = seam == 1 ? 0 : 11;
    const int last = seam == 1 ? 9 : 18;
    for (int row = first; row <= last; ++row) EXPECT_EQ(m.background(row, 3), kCyan) << row;
    EXPECT_NE(m.background(seam == 1 ? 11 : 0, 3), kCyan);
    // Arrowhead beside the shaft's last row; "Critical Pillar Edge" on the shaft's top row, right
    // of the shaft and of the overburden or interburden label the shaft's top lies under.
    EXPECT_EQ(m.background(last - 1, 2), kCyan);
    EXPECT_EQ(m.background(last - 1, 4), kCyan);
    EXPECT_NE(m.background(last, 2), kCyan);
    EXPECT_FALSE(w.lblCritical->isHidden());
    const QRect cell = w.vsFlexArray1->visualRect(m.index(first, 4));
    const QLabel* rowLabel = seam == 1 ? w.lblOverburden : w.lblInterBurden;
    EXPECT_EQ(w.lblCritical->y(), cell.top());
    EXPECT_EQ(w.lblCritical->x(), rowLabel->geometry().right() + 1 + 6);
    EXPECT_EQ(w.lblInterBurden->pos(), w.vsFlexArray1->visualRect(m.index(11, 0)).topLeft());
  }
}

// A grid too narrow to scroll the shaft clear of the row label, in windows that have room for both
// labels on the shaft's top row and windows that don't (as at larger text): the labels never
// overlap and both stay whole in sight.
TEST_F(GridWindow, CriticalLabelKeepsClearOfTheRowLabel) {
  struct Case {
    int seam, width;
    bool sameRow;
  };
  for (const Case& c :
       {Case{1, 900, true}, Case{2, 900, true}, Case{1, 360, false}, Case{2, 360, false}}) {
    SCOPED_TRACE(testing::Message() << "seam " << c.seam << ", width " << c.width);
    MakeGrid(20, 4, c.seam);
    frmGrid w;
    w.resize(c.width, 500);
    w.show();
    QApplication::processEvents();
    const QLabel* rowLabel = c.seam == 1 ? w.lblOverburden : w.lblInterBurden;
    const QRect critical = w.lblCritical->geometry();
    ASSERT_FALSE(w.lblCritical->isHidden());
    EXPECT_FALSE(critical.intersects(rowLabel->geometry()));
    EXPECT_TRUE(w.vsFlexArray1->viewport()->rect().contains(critical));
    EXPECT_EQ(critical.top() == rowLabel->y(), c.sameRow);
    if (!c.sameRow) {
      EXPECT_EQ(critical.top(), rowLabel->geometry().bottom() + 1);
      EXPECT_EQ(critical.left(), w.vsFlexArray1->visualRect(w.model()->index(0, 4)).left());
    }
  }
}

TEST_F(GridWindow, NoMarkerForACriticalElementOutsideTheGridOrAtTheEdge) {
  for (int c : {0, 21, 1}) {
    SCOPED_TRACE(c);
    MakeGrid(20, c, 1);
    frmGrid w;
    const GridTableModel& m = *w.model();
    for (int col = 0; col < m.columnCount(); ++col)
      for (int row = 0; row < 10; ++row)
        if (c != 1 || col != 0) {
          EXPECT_NE(m.background(row, col), kCyan) << row << "," << col;
        }
    EXPECT_TRUE(w.lblCritical->isHidden());  // element 1 sits in the first visible column
  }
}

TEST_F(GridWindow, DetailViewAroundTheCriticalElement) {
  MakeGrid(1000, 301, 1);
  frmGrid w;
  w.optGrid[1]->click();
  EXPECT_EQ(w.view(), (GridViewRange{150, 452}));
  EXPECT_EQ(w.model()->columnCount(), 303);
  EXPECT_EQ(w.marker().Column, 151);
  EXPECT_EQ(w.model()->background(0, 151), kCyan);
  EXPECT_EQ(w.vsFlexArray1->horizontalHeader()->defaultSectionSize(), 15 * 3 * 6 / 15);

  MakeGrid(1000, 0, 1);
  w.optGrid[1]->click();
  EXPECT_EQ(w.model()->columnCount(), 0);  // nothing to show around no element; nothing breaks
}

TEST_F(GridWindow, ZoomSetsFontLabelAndColumnWidth) {
  MakeGrid(1000, 300, 1);
  frmGrid w;
  struct ZoomCase {
    int zoom;
    int columnPixels;
  };
  for (const ZoomCase& z : {ZoomCase{1, 1}, ZoomCase{2, 8}, ZoomCase{36, 144}}) {
    w.zoom->setValue(z.zoom);
    EXPECT_EQ(w.Label1->text(), QString(" %1").arg(z.zoom));
    EXPECT_EQ(w.vsFlexArray1->font().pointSize(), z.zoom);
    EXPECT_EQ(w.vsFlexArray1->horizontalHeader()->defaultSectionSize(), z.columnPixels);
    // The value shows whole, clear of the option right of it.
    EXPECT_LE(w.Label1->sizeHint().width(), w.Label1->width());
    EXPECT_LT(w.Label1->geometry().right(), w.optGrid[0]->x());
  }
}

TEST_F(GridWindow, LabelsFollowTheTableWhenItScrolls) {
  MakeGrid(1000, 300, 1);
  frmGrid w;
  w.show();
  QScrollBar* bar = w.vsFlexArray1->horizontalScrollBar();
  for (int value : {bar->maximum() / 2, bar->maximum() / 2 + 5}) {
    bar->setValue(value);
    // The first column whose left edge is in sight: the label is never cut on the left.
    int column = w.vsFlexArray1->columnAt(0);
    if (w.vsFlexArray1->columnViewportPosition(column) < 0) ++column;
    const QModelIndex first = w.model()->index(11, column);
    EXPECT_EQ(w.lblInterBurden->pos(), w.vsFlexArray1->visualRect(first).topLeft());
    EXPECT_GE(w.lblOverburden->x(), 0);
  }
}

// The critical element far right of the start view: on opening, after each view and after each
// zoom the table is scrolled so that its column with the arrowhead's beside it and "Critical
// Pillar Edge" at the shaft's top are in sight, for either seam.
TEST_F(GridWindow, CriticalElementAndItsLabelAreScrolledIntoView) {
  for (int seam : {1, 2}) {
    SCOPED_TRACE(seam);
    MakeGrid(1000, 700, seam);
    frmGrid w;
    w.show();
    QApplication::processEvents();
    QWidget* cells = w.vsFlexArray1->viewport();
    const auto expectInSight = [&](const std::string& when) {
      const int column = w.marker().Column;
      const QRect marker =
          w.vsFlexArray1->visualRect(w.model()->index(w.marker().FirstRow, column));
      const QRect left =
          w.vsFlexArray1->visualRect(w.model()->index(w.marker().HeadRow(), column - 1));
      EXPECT_TRUE(cells->rect().contains(marker)) << when;
      // The arrowhead's columns (at the largest zooms its row may lie below the label's sight).
      EXPECT_TRUE(left.left() >= 0 && left.right() + 3 * left.width() <= cells->width()) << when;
      EXPECT_FALSE(w.lblCritical->isHidden()) << when;
      EXPECT_TRUE(cells->rect().contains(w.lblCritical->geometry())) << when;
      // At the shaft's top right of it, unless the window is too narrow for both texts there (as
      // at larger text): then clear of the overburden or interburden label.
      const QPoint natural =
          w.vsFlexArray1->visualRect(w.model()->index(w.marker().FirstRow, column + 1)).topLeft();
      const QRect rowLabel = (seam == 1 ? w.lblOverburden : w.lblInterBurden)->geometry();
      if (QRect(natural, w.lblCritical->size()).intersects(rowLabel))
        EXPECT_FALSE(w.lblCritical->geometry().intersects(rowLabel)) << when;
      else
        EXPECT_EQ(w.lblCritical->pos(), natural) << when;
      EXPECT_EQ(w.model()->background(w.marker().HeadRow(), column + 1), kCyan) << when;
    };
    expectInSight("opening");
    w.optGrid[1]->click();
    expectInSight("detail view");
    for (int zoom : {1, 20, 36, 6}) {
      w.zoom->setValue(zoom);
      expectInSight("zoom " + std::to_string(zoom));
    }
    w.optGrid[0]->click();
    expectInSight("full view at zoom 6");
    // Nothing is selected: no frame drawn on cell (1, 1), which stays the current cell.
    EXPECT_FALSE(w.vsFlexArray1->selectionModel()->hasSelection());
    EXPECT_EQ(w.vsFlexArray1->currentIndex(), w.model()->index(1, 1));
  }
}

// A screen reader that has read the grid holds an interface, and in it a persistent index, for
// every cell. Closing the window (as "View Grid" runs it: modal, destroyed when it closes) drops
// them all and must not hold the program. A grid of 400 elements, as a wide panel gives.
TEST_F(GridWindow, ClosesWithinASecondAfterAScreenReaderReadEveryCell) {
  constexpr int kElements = 400;
  MakeGrid(kElements, 200, 1);
  // Switched on where the platform has a reader bridge; offscreen the interfaces are made when
  // asked for all the same.
  QAccessible::setActive(true);
  struct ReaderOff {
    ~ReaderOff() { QAccessible::setActive(false); }
  } readerOff;
  QElapsedTimer closing;
  {
    frmGrid w;
    const auto readEveryCell = [&] {
      QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.vsFlexArray1);
      ASSERT_TRUE(grid && grid->tableInterface());
      QAccessibleTableInterface* table = grid->tableInterface();
      ASSERT_EQ(table->rowCount(), kGridRows);
      ASSERT_EQ(table->columnCount(), kElements);
      QString seams[2];
      for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kElements; ++column) {
          QAccessibleInterface* cell = table->cellAt(row, column);
          ASSERT_TRUE(cell) << row << ", " << column;
          const QString name = cell->text(QAccessible::Name);
          if (row == kGridSeam1Row) seams[0] += name;
          if (row == kGridSeam2Row) seams[1] += name;
          if (row != kGridSeam1Row && row != kGridSeam2Row) {
            ASSERT_EQ(name, "");
          }
        }
      EXPECT_EQ(seams[0].size(), kElements);
      EXPECT_EQ(seams[0].left(8), "AAAA11AA");
      EXPECT_EQ(seams[1].mid(8, 4), "JJSS");
    };
    QTimer::singleShot(0, &w, [&] {
      readEveryCell();
      closing.start();
      w.cmdClose->click();
    });
    w.exec();
  }
  EXPECT_LT(closing.elapsed(), 1000) << "ms from Close until the window was gone";
}

// The picture as the user sees it: cells A, J, S and 1 in their colours and the cyan shaft.
TEST_F(GridWindow, PaintsCellsAndMarker) {
  for (int seam : {1, 2}) {
    SCOPED_TRACE(seam);
    MakeGrid(20, 4, seam);
    frmGrid w;
    w.zoom->setValue(12);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    const QImage picture = w.vsFlexArray1->viewport()->grab().toImage();
    const auto at = [&](int row, int col) {
      const QRect r = w.vsFlexArray1->visualRect(w.model()->index(row, col));
      return QColor(picture.pixel(r.left() + 2, r.top() + 2));
    };
    EXPECT_EQ(at(10, 0), QColor(255, 0, 0));     // A
    EXPECT_EQ(at(10, 4), QColor(Qt::white));     // 1
    EXPECT_EQ(at(19, 0), QColor(253, 41, 253));  // J
    EXPECT_EQ(at(19, 12), QColor(84, 54, 252));  // S
    EXPECT_EQ(at(seam == 1 ? 5 : 15, 3), kCyan);
    EXPECT_EQ(at(seam == 1 ? 15 : 5, 3), QColor(Qt::white));
    if (const QString dir = test::PictureFolder(); !dir.isEmpty())
      w.grab().save(dir + QString("/frmGrid-seam%1.png").arg(seam));
  }
}

// Pictures of the window at zoom 1, 6 and 36, and of
// the detail view, for a look.
TESK_SNAPSHOTS(GridWindow) {
  const QString dir = test::PictureFolder();
  MakeGrid(200, 30, 2);
  frmGrid w;
  w.show();
  for (int zoom : {1, 6, 36}) {
    w.zoom->setValue(zoom);
    QApplication::processEvents();
    w.grab().save(dir + QString("/frmGrid-zoom%1.png").arg(zoom));
  }
  w.zoom->setValue(6);
  w.optGrid[1]->click();
  QApplication::processEvents();
  w.grab().save(dir + "/frmGrid-detail.png");
}

}  // namespace
}  // namespace tesk
