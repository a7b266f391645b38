/*
 * Turns a coal region and a roof rock row into a rating for the CMRREst() record. Choosing a
 * region refills the grid, the current row's third column goes to the txtCMRR label, and done()
 * stores the label's number with region and row when OK was pressed. The constructor measures and
 * places the controls first and loads the caller's region and row last, because filling the grid
 * uses the measured widths and row height. CMRREst() must therefore be filled before the dialog is
 * built.
 */
#include "forms/ui/frmCMRREst.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>

#include <cmath>
#include <functional>

#include "forms/CMRREstState.h"
#include "forms/CMRRTable.h"
#include "forms/ui/CMRRRegionChart.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/ui/ControlFit.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {
// Whole pixels at 15 twips each, the fraction cut off: 360 gives 24 and 2950 gives 196.
constexpr int px(int twips) { return twips / 15; }
constexpr int kRowHeight = 20;  // pixels
// Regions 0 to 3 have eight rows, 4 and 5 have seven, so the last row is 7 or 6.
int RowsOf(int region) { return region <= 3 ? 8 : 7; }

// The rating a row shows: the table's, or on the last row ("Manual Setting") the caller's value
// when it has one.
QString CellValue(int region, int row) {
  // Zero means that the caller has no value of its own; the last row then shows the table's
  // rating.
  const int callerValue = CMRREst().CMRREstInput;
  if (row == RowsOf(region) - 1 && callerValue != 0)
    return QString::fromStdString(DecimalPointText(callerValue));
  return QString::fromStdString(CMRRValue(region, row));
}

// A column's designed width, or the room its widest text of any region needs at the grid's font.
int ColumnWidth(const QWidget* grid, int designedTwips,
                const std::function<QString(int region, int row)>& text) {
  const QFontMetricsF metrics(grid->font());
  // The cell's text margins on both sides and its grid line.
  const int margins =
      2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
  qreal widest = 0;
  // All regions are measured, not just the one shown, so the widths hold when the region changes.
  for (int region = 0; region < CMRRRegions; ++region)
    for (int row = 0; row < RowsOf(region); ++row)
      widest = std::max(widest, metrics.horizontalAdvance(text(region, row)));
  // Rounded up so that no part of a pixel is lost: with margins of 7, a text 30.2 wide takes 31 +
  // 7 = 38 pixels, more than the 24 designed for 360 twips.
  return std::max(px(designedTwips), int(std::ceil(widest)) + margins);
}
}  // namespace

CMRRChartPicture::CMRRChartPicture(int region, QWidget* parent) : QWidget(parent), region_(region) {
  setObjectName(QString("Picture1_%1").arg(region));
  setAccessibleName(CMRRRegionName(region) + " roof rocks");
  setFixedSize(kCMRRChartWidth, kCMRRChartHeight);
}

void CMRRChartPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintCMRRRegionChart(p, region_);
}

frmCMRREst::frmCMRREst(QWidget* parent) : QDialog(parent) {
  setObjectName("frmCMRREst");
  setWindowTitle("The Coal Mine Roof Rating (CMRR) Estimator for TESK");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  Frame1 = new QGroupBox("Coalfield Location", this);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(8, 8, 256, 164);
  const char* regions[] = {"&Northern Appalachia",
                           "C&entral Appalachia",
                           "&Southern Appalachia",
                           "&Illinois Basin",
                           "&Utah",
                           "Other &Western"};
  for (int r = 0; r < 6; ++r) {
    auto* option = new QRadioButton(regions[r], Frame1);
    option->setObjectName(QString("optLocation_%1").arg(r));
    option->setAccessibleName(QString(regions[r]).remove('&'));
    option->setGeometry(10, 22 + 22 * r, 180, 22);
    // A change of region toggles two buttons, and only the one switched on acts. The signal also
    // comes when code checks a button, which is how the load at the end fills the grid.
    connect(option, &QRadioButton::toggled, this, [this, r](bool on) {
      if (on) optLocation_Click(r);
    });
    optLocation.append(option);
  }
  txtCMRR = new QLabel(Frame1);
  txtCMRR->setObjectName("txtCMRR");
  txtCMRR->setAccessibleName("CMRR");
  txtCMRR->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtCMRR->setFrameShape(QFrame::Panel);
  txtCMRR->setFrameShadow(QFrame::Sunken);
  QFont big = txtCMRR->font();
  big.setPointSize(14);
  big.setBold(true);
  txtCMRR->setFont(big);
  txtCMRR->setGeometry(196, 70, 50, 32);

  VSFlexGrid1 = new QTableWidget(0, 3, this);
  VSFlexGrid1->setObjectName("VSFlexGrid1");
  VSFlexGrid1->setAccessibleName("Roof rock types");
  VSFlexGrid1->horizontalHeader()->hide();
  VSFlexGrid1->verticalHeader()->hide();
  VSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  VSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  VSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  VSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  VSFlexGrid1->horizontalHeader()->setMinimumSectionSize(1);  // the number columns' 360 twips hold
  VSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
  VSFlexGrid1->ensurePolished();  // the style's frame and font
  // The columns take their designed widths, or the room their widest texts of any region need;
  // the grid and the frame above it widen with them and the charts stand beside.
  columnWidths_ = {
      ColumnWidth(VSFlexGrid1, 360, [](int, int row) { return QString::number(row + 1); }),
      ColumnWidth(
          VSFlexGrid1, 2950,
          [](int region, int row) { return QString::fromStdString(CMRRRockName(region, row)); }),
      ColumnWidth(VSFlexGrid1, 360, [](int region, int row) { return CellValue(region, row); })};
  const int frames = 2 * VSFlexGrid1->frameWidth();
  const int gridWidth = columnWidths_[0] + columnWidths_[1] + columnWidths_[2] + frames;
  VSFlexGrid1->setGeometry(8, 180, gridWidth, 8 * kRowHeight + frames);
  Frame1->resize(std::max(Frame1->width(), gridWidth), Frame1->height());
  // The charts start 16 pixels right of the wider of frame and grid: a grid of 250 puts them at
  // 280, one of 300 at 324.
  const int chartLeft = 8 + std::max(256, gridWidth) + 16;
  connect(VSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0) VSFlexGrid1->selectRow(row);
    ShowCMRR();
  });

  for (int r = 0; r < 6; ++r) {
    auto* picture = new CMRRChartPicture(r, this);
    picture->move(chartLeft, 8);
    picture->hide();
    Picture1.append(picture);
  }

  Command2 = new QPushButton("OK", this);
  Command1 = new QPushButton("Cancel", this);
  Command3 = new QPushButton("Help", this);
  const char* names[] = {"Command2", "Command1", "Command3"};
  QPushButton* buttons[] = {Command2, Command1, Command3};
  for (int i = 0; i < 3; ++i) {
    buttons[i]->setObjectName(names[i]);
    buttons[i]->setAccessibleName(buttons[i]->text());
    // Without auto-default, Enter presses OK even when Cancel or Help has the focus.
    buttons[i]->setAutoDefault(false);
    buttons[i]->setGeometry(8 + 86 * i, 352, 80, 28);
  }
  Command2->setDefault(true);
  connect(Command2, &QPushButton::clicked, this, [this] {
    // Set before accept(), which runs done(), where the flag is read.
    Accepted = true;
    accept();
  });
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command3, &QPushButton::clicked, this, [] { ShowHelpHint(); });
  setTabOrder(Frame1, VSFlexGrid1);
  // The regions, the rating and the buttons take the room their texts need at the user's font,
  // and the grid the height of all its rows: the grid and the buttons move down, the window grows.
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) RememberDesignedPlace(w);
  for (QWidget* w : Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    RememberDesignedPlace(w);
  // A font 13 pixels high keeps the 20 pixel rows; one of 18 makes them 22.
  rowHeight_ = std::max(kRowHeight, QFontMetrics(VSFlexGrid1->font()).height() + 4);
  VSFlexGrid1->resize(gridWidth, 8 * rowHeight_ + frames);
  // The height of 388 is the buttons' top 352, their height 28 and a margin of 8.
  SetDesignedClientSize(this, {chartLeft + kCMRRChartWidth + 8, 388});
  FitToText(this);
  // The buttons keep their distance below the grown grid; the window grows with them.
  const int gap = Command2->y() - (VSFlexGrid1->geometry().bottom() + 1 + 8);
  if (gap < 0) {
    for (QPushButton* b : buttons) b->move(b->x(), b->y() - gap);
    FitToText(this);
  }

  // Load: the region and row the caller passed.
  AddHistory("Editing CMRR Estimator");
  Accepted = false;
  const CMRREstState& est = CMRREst();
  // The region comes first: it creates the rows that the check below compares the stored row with.
  // A row outside them leaves nothing selected.
  SetArrayIndex(locationGroup(), est.CMRREstRegion);
  const int row = est.CMRREstRockType;
  if (row >= 0 && row < VSFlexGrid1->rowCount()) VSFlexGrid1->setCurrentCell(row, 1);
  ShowCMRR();
  CenterForm(this);
}

QList<QAbstractButton*> frmCMRREst::locationGroup() const {
  QList<QAbstractButton*> group;
  for (QRadioButton* b : optLocation) group.append(b);
  return group;
}

// Needs `region` from 0 to 5, and Picture1 and columnWidths_ already filled.
void frmCMRREst::optLocation_Click(int region) {
  for (CMRRChartPicture* p : Picture1) p->hide();
  Picture1[region]->show();
  // Read before setRowCount, which can remove the current row. From row 7 of an eight-row region
  // to a seven-row one, min(7, 6) selects row 6.
  const int current = VSFlexGrid1->currentRow();
  const int rows = RowsOf(region);
  VSFlexGrid1->setRowCount(rows);
  for (int c = 0; c < 3; ++c) VSFlexGrid1->setColumnWidth(c, columnWidths_[c]);
  for (int k = 0; k < rows; ++k) {
    VSFlexGrid1->setRowHeight(k, rowHeight_);
    const QString texts[] = {QString::number(k + 1),
                             QString::fromStdString(CMRRRockName(region, k)), CellValue(region, k)};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      item->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      // The grid owns the item and deletes the one it replaces.
      VSFlexGrid1->setItem(k, c, item);
    }
  }
  // The row stays; a row the shorter table lacks becomes its last row ("Manual Setting" in both).
  if (current >= 0) VSFlexGrid1->setCurrentCell(std::min(current, rows - 1), 1);
  // Called directly because an unchanged current cell sends no signal, though its rating may be
  // new.
  ShowCMRR();
}

void frmCMRREst::ShowCMRR() {
  const int row = VSFlexGrid1->currentRow();
  // No current row, or a row whose item is not set yet, empties the label.
  const QTableWidgetItem* value = row >= 0 ? VSFlexGrid1->item(row, 2) : nullptr;
  txtCMRR->setText(value ? value->text() : QString());
  // Written at each change of the selection, not only on OK: -1 on the last row, otherwise 0, also
  // without a row.
  CMRREst().CMRREstManual = (row >= 0 && row == VSFlexGrid1->rowCount() - 1) ? -1 : 0;
}

// OK, Cancel and the title bar's close button all end here; closed_ lets the result be stored and
// logged only once.
void frmCMRREst::done(int result) {
  if (!closed_) {
    closed_ = true;
    const int row = VSFlexGrid1->currentRow();
    // OK without a selected row takes nothing.
    if (Accepted && row >= 0) {
      CMRREstState& est = CMRREst();
      // The rating is read back from the label, so the last row yields the caller's own value when
      // it had one.
      est.CMRREstValue = RoundToInt16(ParseLeadingNumber(txtCMRR->text().toStdString()));
      est.CMRREstRegion = static_cast<int16_t>(GetArrayIndex(locationGroup()));
      est.CMRREstRockType = static_cast<int16_t>(row);
      AddHistory("CMRR Form Modified");
      Project().ProjectSaved = false;
      Project().ProjectEmpty = false;
    } else {
      // Makes accepted() report false even though OK closed the dialog.
      Accepted = false;
      AddHistory("CMRR Estimate Not Taken");
    }
  }
  QDialog::done(result);
}

bool ShowCMRREstimator(QWidget* owner) {
  frmCMRREst dialog(owner);
  dialog.exec();
  // Asks the dialog's own flag rather than exec()'s result, which would also report OK when no row
  // was selected.
  return dialog.accepted();
}

}  // namespace tesk
