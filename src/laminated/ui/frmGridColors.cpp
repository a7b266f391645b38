/*
 * Edits the grid colour table in a dialog that shows its 30 entries as a 3 by 10 grid of cells.
 * FillColorGrid copies the table into the cells, and a pick changes only the cells. The shared
 * table receives the picks in done(), and only after OK has set modified_. The two preset buttons
 * call their colour function first and then refill the cells from the table, which drops picks not
 * yet written back.
 */
#include "laminated/ui/frmGridColors.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

#include "laminated/GridColors.h"
#include "laminated/ui/FramedSelectionDelegate.h"
#include "services/PrintDialogs.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/ui/AppDialogs.h"
#include "services/ui/ControlFit.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {

// Integer division drops the remainder: 528 twips become 35 pixels.
constexpr int px(int twips) { return twips / 15; }
constexpr int kRows = 3;
constexpr int kColumns = 10;
constexpr int kLetterPoints = 24;
constexpr int kCellTwips = kLetterPoints * 22;

QColor ToQColor(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Transparency is not carried over; only red, green and blue reach the table.
uint32_t FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

// The rectangle is in twips. A caption's "&&" shows as one ampersand, so the accessible name is
// reduced to match it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& twips) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAccessibleName(QString(caption).replace("&&", "&"));
  b->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
  return b;
}

// 22 twips a point (528 twips), or as much more as every code letter needs to show whole, centred
// in its cell within the grid lines as the grid draws it (a larger text size).
int CellSize(const QFont& font) {
  // The size starts at 35 pixels and only grows, so the most demanding letter decides it. The s -
  // 1 leaves out the grid line: in a 35-pixel cell a letter 20 wide starts at (34 - 20) / 2 = 7.
  // The tight bounds are relative to the baseline, hence the shift before the test.
  const QFontMetrics fm(font);
  int s = px(kCellTwips);
  const auto fits = [&](const QString& letter) {
    const QPoint baseline((s - 1 - fm.horizontalAdvance(letter)) / 2,
                          (s - 1 - fm.height()) / 2 + fm.ascent());
    return QRect(0, 0, s, s).contains(fm.tightBoundingRect(letter).translated(baseline));
  };
  // Entries 29 and 30 are the spare cells and take no part in the sizing.
  for (int entry = 1; entry <= 28; ++entry)
    while (!fits(QString(QChar(GridColorCode(entry))))) ++s;
  return s;
}

}  // namespace

// An empty result means the dialog was cancelled; PickGridColor then leaves the cells alone.
std::optional<QColor> PickColorWithDialog(QWidget* parent, const QColor& initial) {
  return QtAppDialogs().colorDialog(parent, initial);
}

frmGridColors::frmGridColors(ColorPicker picker, QWidget* parent)
    : QDialog(parent), picker_(std::move(picker)) {
  setObjectName("frmGridColors");
  setWindowTitle("Color Assignments");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  AddHistory("Loading Grid Colors");
  WaitCursor wait;

  vsFlexArray1 = new QTableWidget(kRows, kColumns, this);
  vsFlexArray1->setObjectName("vsFlexArray1");
  vsFlexArray1->setAccessibleName("Grid colors");
  vsFlexArray1->move(px(120), px(120));
  vsFlexArray1->horizontalHeader()->hide();
  vsFlexArray1->verticalHeader()->hide();
  vsFlexArray1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vsFlexArray1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vsFlexArray1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vsFlexArray1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  vsFlexArray1->setFrameShape(QFrame::NoFrame);
  vsFlexArray1->setItemDelegate(new FramedSelectionDelegate(vsFlexArray1));
  // The filter sees key presses before the table does, so a typed character can open the picker
  // instead of starting the table's own keyboard search.
  vsFlexArray1->installEventFilter(this);
  connect(vsFlexArray1, &QTableWidget::cellClicked, this, [this] { PickGridColor(); });
  connect(vsFlexArray1, &QTableWidget::cellDoubleClicked, this, [this] { PickGridColor(); });

  fraTarget = new QGroupBox("Target", this);
  fraTarget->setObjectName("fraTarget");
  fraTarget->setGeometry(px(120), px(1800), px(2640), px(1050));
  const char* targets[] = {"&Background color", "&Foreground color"};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(targets[i], fraTarget);
    option->setObjectName(QString("Option1_%1").arg(i));
    option->setAccessibleName(QString(targets[i]).remove('&'));
    option->setGeometry(px(150), px(300 + 360 * i), px(2400), px(315));
    Option1.append(option);
  }

  Command4 = Button(this, "Command4", "Black && White", {2880, 1860, 1380, 420});
  Command5 = Button(this, "Command5", "Default Set", {4320, 1860, 1335, 420});
  Command2 = Button(this, "Command2", "OK", {2880, 2400, 870, 420});
  Command1 = Button(this, "Command1", "Cancel", {3825, 2400, 870, 420});
  Command3 = Button(this, "Command3", "Help", {4770, 2400, 885, 420});
  // Dialog buttons are auto-default unless told otherwise, and a focused one would take Enter away
  // from OK.
  for (QPushButton* b : {Command4, Command5, Command1, Command3}) b->setAutoDefault(false);
  Command2->setDefault(true);
  connect(Command4, &QPushButton::clicked, this, &frmGridColors::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &frmGridColors::Command5_Click);
  connect(Command2, &QPushButton::clicked, this, &frmGridColors::Command2_Click);
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command3, &QPushButton::clicked, this, [] { ShowHelpHint(); });

  Option1[0]->setChecked(true);
  modified_ = false;
  // The designed places; the cells then grow with the letters' font, the options and buttons
  // with their captions, and the frame, the buttons and the window make room for them.
  vsFlexArray1->resize(kColumns * px(kCellTwips), kRows * px(kCellTwips));
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) RememberDesignedPlace(w);
  // The search above finds direct children only, and the options are children of the frame.
  for (QWidget* w : Option1) RememberDesignedPlace(w);
  FillColorGrid();
  // What stands below the grid keeps its distance to the grown cells.
  const int grown = vsFlexArray1->height() - kRows * px(kCellTwips);
  // With 40-pixel cells the grid is 120 pixels high instead of the designed 105, so these move
  // down by 15. Their designed places have to be remembered before this move.
  for (QWidget* w :
       std::initializer_list<QWidget*>{fraTarget, Command4, Command5, Command2, Command1, Command3})
    w->move(w->x(), w->y() + grown);
  SetDesignedClientSize(this, {px(5865 - 90), px(3375 - 405)});
  FitToText(this);
  CenterForm(this);
}

// Rebuilds all cells from the colour table, so it serves both the first display and a refill after
// a preset.
void frmGridColors::FillColorGrid() {
  QFont f = vsFlexArray1->font();
  f.setPointSize(kLetterPoints);
  vsFlexArray1->setFont(f);
  const int s = CellSize(f);
  // The header's own minimum section size could otherwise hold the cells above s, and they would
  // no longer fit the fixed table size.
  vsFlexArray1->horizontalHeader()->setMinimumSectionSize(1);
  vsFlexArray1->verticalHeader()->setMinimumSectionSize(1);
  for (int k = 0; k < kColumns; ++k) vsFlexArray1->setColumnWidth(k, s);
  for (int j = 0; j < kRows; ++j) vsFlexArray1->setRowHeight(j, s);
  vsFlexArray1->setFixedSize(kColumns * s, kRows * s);
  for (int j = 0; j < kRows; ++j)
    for (int k = 0; k < kColumns; ++k) {
      // Entries count from 1 along the rows: row 1, column 2 is entry 13, and the last cell is
      // entry 30. done() uses the same formula to write back.
      const int entry = kColumns * j + k + 1;
      const GridColor& c = GridColorTable()(entry);
      auto* item = new QTableWidgetItem;
      const char code = GridColorCode(entry);
      // An entry whose code is 0 stays without text but still shows its colours.
      if (code) item->setText(QString(QChar(code)));
      item->setTextAlignment(Qt::AlignCenter);
      item->setBackground(ToQColor(c.Back));
      item->setForeground(ToQColor(c.Fore));
      // The table owns the item and deletes the one it replaces, so item pointers must not be held
      // across a refill.
      vsFlexArray1->setItem(j, k, item);
    }
  vsFlexArray1->setCurrentCell(kRows - 1, kColumns - 1);
}

// Paints the smallest rectangle holding the current cell and every selected range. With the
// current cell at (1, 2) and rows 0 to 1, columns 2 to 5 selected, eight cells change. Starting
// from the current cell lets a pick work with nothing selected.
void frmGridColors::PickGridColor() {
  const QList<QTableWidgetSelectionRange> ranges = vsFlexArray1->selectedRanges();
  int top = vsFlexArray1->currentRow();
  int left = vsFlexArray1->currentColumn();
  int bottom = top;
  int right = left;
  for (const QTableWidgetSelectionRange& r : ranges) {
    top = std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
    left = std::min(left, r.leftColumn());
    right = std::max(right, r.rightColumn());
  }
  // Without a current cell, row and column start at -1, and std::min keeps them there whatever is
  // selected.
  if (top < 0 || left < 0) return;
  const bool background = Option1[0]->isChecked();
  // The picker opens on the current cell's colour for the chosen target, even where the rectangle
  // holds other colours.
  const QTableWidgetItem* current = vsFlexArray1->currentItem();
  const QColor initial = !current     ? QColor(Qt::black)
                         : background ? current->background().color()
                                      : current->foreground().color();
  const std::optional<QColor> chosen = picker_(this, initial);
  if (!chosen) {
    // The cancelled dialog goes to the classifier, which logs it; nothing changes.
    ReportCancelledDialog();
    return;
  }
  for (int j = top; j <= bottom; ++j)
    for (int k = left; k <= right; ++k) {
      // Never null here: the constructor's FillColorGrid gave each cell an item.
      QTableWidgetItem* item = vsFlexArray1->item(j, k);
      if (background)
        item->setBackground(*chosen);
      else
        item->setForeground(*chosen);
    }
  // The two spare cells show white with black text once a pick has been made.
  for (int k : {kColumns - 2, kColumns - 1}) {
    // This has to follow the painting loop, as the picked rectangle may include the spare cells.
    vsFlexArray1->item(kRows - 1, k)->setBackground(Qt::white);
    vsFlexArray1->item(kRows - 1, k)->setForeground(Qt::black);
  }
  // Setting the current cell can itself change the selection, so the rectangle is selected again
  // last. The current cell ends at its top left corner, which supplies the next pick's initial
  // colour.
  vsFlexArray1->clearSelection();
  vsFlexArray1->setCurrentCell(top, left);
  vsFlexArray1->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

void frmGridColors::Command4_Click() {
  SetGridColorsBlackAndWhite();
  FillColorGrid();
  // Back on the grid, typed characters reach the event filter again.
  vsFlexArray1->setFocus();
}

void frmGridColors::Command5_Click() {
  SetGridColorDefaults();
  FillColorGrid();
  vsFlexArray1->setFocus();
}

void frmGridColors::Command2_Click() {
  // Must be set before accept(), which runs done() where the flag is read. OK counts as a
  // modification even when no colour was picked.
  modified_ = true;
  accept();
}

void frmGridColors::done(int result) {
  // Both accept() and reject() end here. The flag keeps a second call from writing the table or
  // logging again.
  if (!closed_) {
    closed_ = true;
    if (modified_) {
      for (int j = 0; j < kRows; ++j)
        for (int k = 0; k < kColumns; ++k) {
          const QTableWidgetItem* item = vsFlexArray1->item(j, k);
          // Every entry is written, including untouched cells and the two spares, so the table
          // matches what the grid shows.
          GridColorTable()(kColumns * j + k + 1) = {FromQColor(item->background().color()),
                                                    FromQColor(item->foreground().color())};
        }
      // Section 10 does not exist: only the saver's log line, nothing written.
      SaveDefaultSettings(10);
      AddHistory("Grid Colors Modified");
    } else {
      AddHistory("Grid Colors Not Modified");
    }
  }
  QDialog::done(result);
}

void frmGridColors::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Option1[0]->setFocus();
}

bool frmGridColors::eventFilter(QObject* watched, QEvent* e) {
  // A typed character on the grid opens the colour dialog, as a click does; the keys that move
  // or extend the selection keep doing that.
  if (watched == vsFlexArray1 && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    // Arrow keys carry no text, and Enter and Esc carry control characters, so they pass through
    // to the table and dialog. A letter or space opens the picker, unless Ctrl or Alt is held.
    if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      PickGridColor();
      // Returning true stops the key here, so the table doesn't also act on it and move the
      // current cell.
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace tesk
