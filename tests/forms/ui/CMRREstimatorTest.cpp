// The roof-rating estimator through CMRREst(): opening on the caller's region and row, the
// manual row, switching regions, OK and Cancel, and the regions and rows it has no entry for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>

#include "forms/CMRREstState.h"
#include "forms/CMRRTable.h"
#include "forms/ui/frmCMRREst.h"
#include "project/ProjectState.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

// The dialog and its caller talk through the shared CMRREst() state, so both it and the project
// are reset around each test to keep a selection or the saved flag from leaking into the next.
class Estimator : public testing::Test {
 protected:
  void SetUp() override {
    SetCMRRTable();
    CMRREst().reset();
    Project().reset();
  }
  void TearDown() override {
    CMRREst().reset();
    Project().reset();
  }
  // Prepares the shared state as a caller would; it must run before the dialog is constructed,
  // which reads region and row on opening. The value starts at 0, so a nonzero one afterwards
  // shows that OK took a rating. CMRREstManual is left as it was.
  static void Open(int region, int row, int callerValue = 0) {
    CMRREstState& e = CMRREst();
    e.CMRREstValue = 0;
    e.CMRREstRegion = static_cast<int16_t>(region);
    e.CMRREstRockType = static_cast<int16_t>(row);
    e.CMRREstInput = static_cast<int16_t>(callerValue);
  }
  test::ScriptedMessagePort port;
};

// Rows count from 0 in the state but from 1 on screen, so row 6 shows "7". It is not the last of
// the eight rows, which is why the manual flag stays 0.
TEST_F(Estimator, OpensOnTheCallersRegionAndRowAndOkTakesIt) {
  Open(0, 6);
  frmCMRREst d;
  EXPECT_TRUE(d.optLocation[0]->isChecked());
  EXPECT_FALSE(d.Picture1[0]->isHidden());
  for (int r = 1; r < 6; ++r) EXPECT_TRUE(d.Picture1[r]->isHidden());
  EXPECT_EQ(d.VSFlexGrid1->rowCount(), 8);
  EXPECT_EQ(d.VSFlexGrid1->currentRow(), 6);
  EXPECT_EQ(d.VSFlexGrid1->item(6, 0)->text(), "7");
  EXPECT_EQ(d.VSFlexGrid1->item(6, 1)->text(), "Unknown");
  EXPECT_EQ(d.txtCMRR->text(), "38");
  d.Command2->click();
  const CMRREstState& e = CMRREst();
  EXPECT_EQ(e.CMRREstValue, 38);
  EXPECT_EQ(e.CMRREstRegion, 0);
  EXPECT_EQ(e.CMRREstRockType, 6);
  EXPECT_EQ(e.CMRREstManual, 0);
  EXPECT_FALSE(Project().ProjectSaved);
  EXPECT_EQ(test::HistoryLines().back(), "CMRR Form Modified");
}

// Every cell of every region shows its whole text in its column ("Stackrock (laminated
// sandstone/shale)" the longest name, a three-digit rating the caller typed), every row shows
// without scrolling, the grid stays clear of the charts beside it and the buttons below it, and
// the regions, the rating and the buttons show their whole texts (also at 125 % and 150 % text).
TEST_F(Estimator, EveryTextShowsWhole) {
  // A caller value of 100 puts a three-digit rating in the last row, the widest number the column
  // is checked with.
  Open(0, 0, 100);
  frmCMRREst d;
  d.show();
  QTableWidget* grid = d.VSFlexGrid1;
  const QFontMetricsF metrics(grid->font());
  // Horizontal room that the style keeps free around an item's text, counted for both sides;
  // without it a text could fit the cell by measure and still be cut off when drawn.
  const int margins =
      2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  for (int region = 0; region < 6; ++region) {
    d.optLocation[region]->click();
    for (int row = 0; row < grid->rowCount(); ++row) {
      for (int column = 0; column < 3; ++column) {
        const QString text = grid->item(row, column)->text();
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        EXPECT_LE(metrics.horizontalAdvance(text), cell.width() - margins) << text.toStdString();
        EXPECT_LE(metrics.height(), cell.height()) << text.toStdString();
        EXPECT_LE(cell.bottom(), grid->viewport()->height()) << text.toStdString();
      }
    }
    EXPECT_EQ(grid->item(grid->rowCount() - 1, 2)->text(), "100");
  }
  EXPECT_LT(grid->geometry().right(), d.Picture1[0]->x());
  EXPECT_LE(d.Picture1[0]->geometry().right(), d.width());
  EXPECT_LT(grid->geometry().bottom(), d.Command2->y());
  EXPECT_LE(d.Command2->geometry().bottom(), d.height());

  EXPECT_GE(d.optLocation[0]->y(), d.Frame1->fontMetrics().height());  // below the frame's title
  for (QRadioButton* option : d.optLocation) EXPECT_LE(option->sizeHint().width(), option->width());
  for (QPushButton* button : {d.Command1, d.Command2, d.Command3})
    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
  EXPECT_LE(d.txtCMRR->fontMetrics().horizontalAdvance(d.txtCMRR->text()),
            d.txtCMRR->contentsRect().width());
}

TEST_F(Estimator, ManualRowShowsTheCallersValue) {
  Open(0, 0, 52);
  frmCMRREst d;
  d.optLocation[1]->click();
  // Row 7 is the manual row of region 1. Selecting it sets the manual flag to -1 at once, before
  // OK is clicked.
  d.VSFlexGrid1->setCurrentCell(7, 1);
  EXPECT_EQ(d.txtCMRR->text(), "52");
  EXPECT_EQ(CMRREst().CMRREstManual, -1);
  d.Command2->click();
  EXPECT_EQ(CMRREst().CMRREstValue, 52);
  EXPECT_EQ(CMRREst().CMRREstRegion, 1);
  EXPECT_EQ(CMRREst().CMRREstRockType, 7);
}

// With a caller value of 0 the manual row falls back to the rating in the table, which differs
// between regions.
TEST_F(Estimator, ManualRowWithoutACallerValueShowsTheTables) {
  const char* values[] = {"38", "45", "45", "35", "45", "35"};
  for (int region = 0; region < 6; ++region) {
    // Regions 0 to 3 have eight rows and regions 4 and 5 have seven, so the manual row is 7 or 6.
    const int last = region <= 3 ? 7 : 6;
    Open(region, last);
    frmCMRREst d;
    EXPECT_EQ(d.VSFlexGrid1->item(last, 1)->text(), "Manual Setting") << region;
    EXPECT_EQ(d.txtCMRR->text(), values[region]) << region;
    EXPECT_EQ(CMRREst().CMRREstManual, -1) << region;  // set on opening
  }
}

// Region 4 has one row fewer than region 3, but row 2 exists in both, so the selection survives
// the refill and the rating follows the new region.
TEST_F(Estimator, SwitchingRegionsKeepsTheRow) {
  Open(3, 2);
  frmCMRREst d;
  EXPECT_EQ(d.VSFlexGrid1->rowCount(), 8);
  d.optLocation[4]->click();
  EXPECT_FALSE(d.Picture1[4]->isHidden());
  EXPECT_TRUE(d.Picture1[3]->isHidden());
  EXPECT_EQ(d.VSFlexGrid1->rowCount(), 7);
  EXPECT_EQ(d.VSFlexGrid1->currentRow(), 2);
  EXPECT_EQ(d.VSFlexGrid1->item(2, 1)->text(), "Siltstone");
  EXPECT_EQ(d.txtCMRR->text(), "55");
}

// Region, row and value wait for OK, so the switch to region 5 and row 6 leaves the caller's 2 and
// 3 in place. The manual flag is written on selection and is not rolled back by Cancel.
TEST_F(Estimator, CancelTakesNothing) {
  Open(2, 3);
  frmCMRREst d;
  d.optLocation[5]->click();
  d.VSFlexGrid1->setCurrentCell(6, 1);
  d.Command1->click();
  const CMRREstState& e = CMRREst();
  EXPECT_EQ(e.CMRREstValue, 0);
  EXPECT_EQ(e.CMRREstRegion, 2);
  EXPECT_EQ(e.CMRREstRockType, 3);
  EXPECT_EQ(e.CMRREstManual, -1);  // the last row selected was "Manual Setting"
  EXPECT_TRUE(Project().ProjectSaved);
}

// A bad region is reported and leaves the grid empty. A bad row gives no message: the region's
// rows appear with none selected, as for row 7 of region 4, whose last row is 6.
TEST_F(Estimator, RegionOrRowOutsideTheTable) {
  struct Case {
    int region, row;
    bool message;
    int rows;
  };
  for (const Case& c : {Case{6, 0, true, 0}, Case{-1, 0, true, 0}, Case{0, 8, false, 8},
                        Case{4, 7, false, 7}, Case{1, -1, false, 8}}) {
    SCOPED_TRACE(testing::Message() << c.region << "/" << c.row);
    // The port lives through the whole loop and keeps earlier messages, so each case compares
    // against the count it started with.
    const size_t before = port.boxes().size();
    Open(c.region, c.row);
    frmCMRREst d;
    EXPECT_EQ(port.boxes().size(), before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(port.last().prompt, "Internal Error: SetArrayIndex. Check input/form data.");
    }
    EXPECT_EQ(d.VSFlexGrid1->rowCount(), c.rows);
    EXPECT_EQ(d.VSFlexGrid1->currentRow(), -1);
    EXPECT_EQ(d.txtCMRR->text(), "");
    // OK with no row selected takes nothing.
    d.Command2->click();
    EXPECT_EQ(CMRREst().CMRREstValue, 0);
    EXPECT_EQ(CMRREst().CMRREstRegion, c.region);
    EXPECT_TRUE(Project().ProjectSaved);
  }
}

// The estimator on each region, for a look.
TESK_SNAPSHOTS(Estimator) {
  const QString dir = test::PictureFolder();
  for (int region = 0; region < 6; ++region) {
    Open(region, 2);
    frmCMRREst d;
    d.show();
    d.grab().save(dir + QString("/frmCMRREst-region%1.png").arg(region));
  }
}

}  // namespace
}  // namespace tesk
