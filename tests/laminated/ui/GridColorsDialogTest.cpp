// The colour dialog: the two preset buttons change the table at once, picks change only the
// cells (a block, either target), and OK stores all 30 cells with its log lines.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <optional>

#include "laminated/GridColors.h"
#include "laminated/ui/frmGridColors.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

// A colour dialog that answers from a list and records what it was started with.
struct ScriptedPicker {
  std::vector<std::optional<QColor>> answers;
  std::vector<QColor> started;
  // The returned function holds a pointer to this object, so the object must outlive the dialog.
  // Answers are looked up when the dialog asks, which lets a test fill them in after the dialog is
  // built.
  ColorPicker picker() {
    return [this](QWidget*, const QColor& initial) {
      started.push_back(initial);
      // Takes the answers in order. An empty list gives nullopt, the same as a cancelled dialog,
      // so an unplanned request changes no colour. The answer is copied before its entry is
      // erased.
      std::optional<QColor> a = answers.empty() ? std::nullopt : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
  }
};

class GridColorsDialog : public testing::Test {
 protected:
  // The colour table is global, so each test starts from the defaults and TearDown empties it
  // again for whatever runs next.
  void SetUp() override { SetGridColorDefaults(); }
  void TearDown() override { GridColorTable().fill({}); }
  // Reads the colour from the cell, not from the global table; the two differ between a pick and
  // OK.
  QColor Back(frmGridColors& d, int row, int col) {
    return d.vsFlexArray1->item(row, col)->background().color();
  }
  QColor Fore(frmGridColors& d, int row, int col) {
    return d.vsFlexArray1->item(row, col)->foreground().color();
  }
  test::ScriptedMessagePort port;
  ScriptedPicker picks;
};

TEST_F(GridColorsDialog, OpensOnTheTable) {
  frmGridColors d(picks.picker());
  EXPECT_EQ(test::HistoryLines(), std::vector<std::string>{"Loading Grid Colors"});
  EXPECT_TRUE(d.Option1[0]->isChecked());
  EXPECT_EQ(d.vsFlexArray1->item(0, 0)->text(), "A");
  // The cells run row by row, ten to a row, so cell (row, col) is table entry row * 10 + col + 1.
  // Cell (2, 6) is entry 27 and (2, 7) is 28; the last two, (2, 8) and (2, 9), are the spare
  // entries 29 and 30.
  EXPECT_EQ(d.vsFlexArray1->item(2, 6)->text(), "0");
  EXPECT_EQ(d.vsFlexArray1->item(2, 7)->text(), "1");
  EXPECT_EQ(d.vsFlexArray1->item(2, 8)->text(), "");
  EXPECT_EQ(Back(d, 0, 0), QColor(255, 0, 0));
  EXPECT_EQ(Back(d, 2, 9), QColor(Qt::black));  // spare entries: black on black
  EXPECT_EQ(d.vsFlexArray1->currentRow(), 2);
  EXPECT_EQ(d.vsFlexArray1->currentColumn(), 9);
  // "&&" is Qt's way to write a plain ampersand; a single one would mark a shortcut letter.
  EXPECT_EQ(d.Command4->text(), "Black && White");
}

TEST_F(GridColorsDialog, PresetsThenCancelKeepThePreset) {
  struct Preset {
    const char* name;
    void (frmGridColors::*click)();
    uint32_t backOfA;
  };
  for (const Preset& p :
       {Preset{"Black && White", &frmGridColors::Command4_Click, kWhite},
        Preset{"Default Set", &frmGridColors::Command5_Click, RGBColor(255, 0, 0)}}) {
    SCOPED_TRACE(p.name);
    SetGridColorsBlackAndWhite();
    // Entry 1 gets a colour that neither preset uses, so the check below passes only if the click
    // really changed it.
    GridColorTable()(1).Back = RGBColor(1, 2, 3);
    History().clear();
    frmGridColors d(picks.picker());
    (d.*p.click)();
    const QColor a = Back(d, 0, 0);
    EXPECT_EQ(RGBColor(a.red(), a.green(), a.blue()), p.backOfA);
    // Cancel does not bring back RGB 1, 2, 3: the preset went straight into the table, even though
    // the log says the colours were not modified.
    d.Command1->click();
    EXPECT_EQ(GridColorTable()(1).Back, p.backOfA);
    EXPECT_EQ(test::HistoryLines().back(), "Grid Colors Not Modified");
  }
}

TEST_F(GridColorsDialog, BlockPickColoursEveryCellAndKeepsTheSelection) {
  frmGridColors d(picks.picker());
  d.vsFlexArray1->setCurrentCell(0, 1);
  // Extends the selection to rows 0 to 1 and columns 1 to 3, six cells, without moving the current
  // cell from (0, 1). The current cell must stay there because its colour is the one the picker
  // starts with.
  d.vsFlexArray1->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 3), true);
  // One answer for six cells: the picker may be asked only once for the whole block.
  picks.answers = {QColor(10, 20, 30)};
  d.PickGridColor();
  ASSERT_EQ(picks.started.size(), 1u);
  EXPECT_EQ(picks.started[0], QColor(252, 118, 54));  // "B", the current cell's background
  for (int r = 0; r <= 1; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Back(d, r, c), QColor(10, 20, 30)) << r << c;
  EXPECT_EQ(Back(d, 0, 0), QColor(255, 0, 0));
  // The spare cells lie outside the block, yet an accepted pick turns them from black on black to
  // black on white.
  EXPECT_EQ(Back(d, 2, 8), QColor(Qt::white));  // the spare cells repainted
  EXPECT_EQ(Fore(d, 2, 9), QColor(Qt::black));
  EXPECT_EQ(d.vsFlexArray1->currentRow(), 0);
  EXPECT_EQ(d.vsFlexArray1->currentColumn(), 1);
  // The selection must come back as one range; the same six cells selected singly would fail the
  // size check.
  const QList<QTableWidgetSelectionRange> sel = d.vsFlexArray1->selectedRanges();
  ASSERT_EQ(sel.size(), 1);
  EXPECT_EQ(sel[0].topRow(), 0);
  EXPECT_EQ(sel[0].bottomRow(), 1);
  EXPECT_EQ(sel[0].leftColumn(), 1);
  EXPECT_EQ(sel[0].rightColumn(), 3);
  EXPECT_EQ(GridColorTable()(2).Back, RGBColor(252, 118, 54));  // the table waits for OK
}

TEST_F(GridColorsDialog, ForegroundPickChangesTheLettersOnly) {
  frmGridColors d(picks.picker());
  // Switches the target to the foreground, which also changes the colour the picker starts from:
  // black, the letter's colour, and not the red behind it.
  d.Option1[1]->setChecked(true);
  d.vsFlexArray1->setCurrentCell(0, 0);
  picks.answers = {QColor(0, 0, 200)};
  d.PickGridColor();
  EXPECT_EQ(picks.started[0], QColor(Qt::black));
  EXPECT_EQ(Fore(d, 0, 0), QColor(0, 0, 200));
  EXPECT_EQ(Back(d, 0, 0), QColor(255, 0, 0));
}

TEST_F(GridColorsDialog, CancelledPickChangesNothing) {
  frmGridColors d(picks.picker());
  d.vsFlexArray1->setCurrentCell(0, 0);
  picks.answers = {std::nullopt};
  d.PickGridColor();
  EXPECT_EQ(Back(d, 0, 0), QColor(255, 0, 0));
  // The spare cells stay black because their repaint belongs to an accepted pick; a cancelled one
  // must return before it.
  EXPECT_EQ(Back(d, 2, 8), QColor(Qt::black));
  EXPECT_TRUE(port.boxes().empty());
  EXPECT_EQ(test::HistoryLines().back(), "Cancel was selected.");
}

TEST_F(GridColorsDialog, OkStoresAll30Cells) {
  frmGridColors d(picks.picker());
  d.vsFlexArray1->setCurrentCell(0, 0);
  picks.answers = {QColor(1, 2, 3)};
  d.PickGridColor();
  d.Command2->click();
  EXPECT_TRUE(d.modified());
  // Only the background was picked, so the entry keeps its black letter colour beside the new
  // value.
  EXPECT_EQ(GridColorTable()(1), (GridColor{RGBColor(1, 2, 3), kBlack}));
  EXPECT_EQ(GridColorTable()(2).Back, RGBColor(252, 118, 54));
  // White on black letters' ground, not the black on black they opened with: OK stores what the
  // cells show, including the repaint that the pick caused.
  EXPECT_EQ(GridColorTable()(29), (GridColor{kWhite, kBlack}));
  EXPECT_EQ(GridColorTable()(30), (GridColor{kWhite, kBlack}));
  const std::vector<std::string> lines = test::HistoryLines();
  // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
  // number.
  ASSERT_GE(lines.size(), 2u);
  // Only the start of the line is compared, since the file's path follows it.
  EXPECT_EQ(lines[lines.size() - 2].rfind("Saving default settings to file: ", 0), 0u);
  EXPECT_EQ(lines.back(), "Grid Colors Modified");
}

TEST_F(GridColorsDialog, OkWithoutAPickStoresTheSpareCellsBlackOnBlack) {
  frmGridColors d(picks.picker());
  d.Command2->click();
  // Without a pick the spare cells were never repainted, so OK writes back the black on black they
  // opened with, which equals a default GridColor.
  EXPECT_EQ(GridColorTable()(29), GridColor{});
  EXPECT_EQ(GridColorTable()(30), GridColor{});
  EXPECT_EQ(GridColorTable()(1).Back, RGBColor(255, 0, 0));
}

// Every letter shows whole in its cell, every caption whole on its button or option, and the
// frame and the window hold what they carry (also at 125 % and 150 % text).
TEST_F(GridColorsDialog, EveryTextShowsWhole) {
  frmGridColors d(picks.picker());
  // The window must be shown before measuring, so that the layout has given the table and buttons
  // their final geometry.
  d.show();
  QTableWidget* grid = d.vsFlexArray1;
  const QFontMetrics letters(grid->font());
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int column = 0; column < grid->columnCount(); ++column) {
      const QString letter = grid->item(row, column)->text();
      if (letter.isEmpty()) continue;
      // The letter centred in the cell inside its grid lines, as the grid draws it.
      const QRect cell = grid->visualRect(grid->model()->index(row, column));
      // Works out where the text's baseline starts. In a cell 20 wide and 24 high, a letter 8 wide
      // in a font of height 16 and ascent 12 starts 6 from the left, with its baseline 4 + 12 = 16
      // below the top. The tight bounding rectangle is relative to that point, hence the
      // translation.
      const QPoint baseline(cell.left() + (cell.width() - letters.horizontalAdvance(letter)) / 2,
                            cell.top() + (cell.height() - letters.height()) / 2 + letters.ascent());
      const QRect glyph = letters.tightBoundingRect(letter).translated(baseline);
      // A stroke may reach the grid line at the cell's edge ("J" at the designed size).
      EXPECT_TRUE(cell.adjusted(0, 0, 1, 1).contains(glyph)) << letter.toStdString();
    }
  EXPECT_TRUE(d.rect().contains(grid->geometry()));
  for (QPushButton* button : {d.Command4, d.Command5, d.Command2, d.Command1, d.Command3}) {
    // The button draws "&&" as one "&", so the caption is measured as drawn; the raw text would
    // come out too wide.
    const QString caption = button->text().replace("&&", "&");
    // The 8 pixels leave room for the button's border beside the text.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(caption) + 8, button->width())
        << caption.toStdString();
    EXPECT_TRUE(d.rect().contains(button->geometry())) << caption.toStdString();
    EXPECT_FALSE(button->geometry().intersects(grid->geometry())) << caption.toStdString();
  }
  for (QRadioButton* option : d.Option1) {
    // The size hint covers the round mark as well as the text, so the text width alone would not
    // do here.
    EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    // An option's geometry is relative to the frame, so it is checked against the frame's
    // rectangle and not the window's.
    EXPECT_TRUE(d.fraTarget->rect().contains(option->geometry())) << option->text().toStdString();
  }
  EXPECT_TRUE(d.rect().contains(d.fraTarget->geometry()));
  EXPECT_FALSE(d.fraTarget->geometry().intersects(grid->geometry()));
}

// A picture of the dialog, for a look.
TESK_SNAPSHOTS(GridColorsDialog) {
  const QString dir = test::PictureFolder();
  frmGridColors d(picks.picker());
  d.show();
  // grab() renders the widget itself and not the screen, so other windows cannot get into the
  // picture.
  d.grab().save(dir + "/frmGridColors.png");
}

}  // namespace
}  // namespace tesk
