#include "laminated/ui/frmGrid.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "laminated/LaminatedState.h"
#include "laminated/ui/FramedSelectionDelegate.h"
#include "laminated/ui/GridTableModel.h"
#include "services/Desktop.h"
#include "services/NumberText.h"
#include "services/ui/ControlFit.h"

namespace tesk {

namespace {

constexpr int px(int twips) { return twips / 15; }
constexpr int kGridLeft = 120;  // twips
constexpr int kGridTop = 1080;
constexpr int kLabelGap = 6;  // pixels between two overlay labels on one row

QLabel* OverlayLabel(QWidget* parent, const char* name, const char* text, const char* color) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAccessibleName(text);
  QFont f("Arial");
  f.setPointSizeF(13.5);
  f.setBold(true);
  label->setFont(f);
  label->setStyleSheet(QString("QLabel { color: %1; background: white; }").arg(color));
  label->adjustSize();
  // The labels only show; clicks go to the cells below.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

frmGrid::frmGrid(QWidget* parent) : QDialog(parent) {
  setObjectName("frmGrid");
  setWindowTitle("Display Grid");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  fraOptions = new QGroupBox("Options", this);
  fraOptions->setObjectName("fraOptions");
  fraOptions->setGeometry(px(120), px(60), px(7200), px(900));
  lblZoom = new QLabel("Zoom", fraOptions);
  lblZoom->setObjectName("lblZoom");
  lblZoom->setGeometry(px(120), px(390), px(480), px(285));
  zoom = new QScrollBar(Qt::Horizontal, fraOptions);
  zoom->setObjectName("zoom");
  zoom->setAccessibleName("Zoom");
  zoom->setGeometry(px(600), px(390), px(1215), px(255));
  zoom->setRange(1, 36);
  zoom->setPageStep(2);
  zoom->setValue(6);
  zoom->setTracking(false);  // a dragged thumb applies on release
  zoom->setFocusPolicy(Qt::StrongFocus);
  lblZoom->setBuddy(zoom);
  // Laid out with the widest value it shows, so "36" is not cut at a larger font.
  Label1 = new QLabel(" 36", fraOptions);
  Label1->setObjectName("Label1");
  Label1->setAccessibleName("Zoom value");
  Label1->setGeometry(px(1920), px(390), px(480), px(285));
  const char* views[] = {"&Full Grid", "&Detail Grid"};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(views[i], fraOptions);
    option->setObjectName(QString("optGrid_%1").arg(i));
    option->setAccessibleName(QString(views[i]).remove('&'));
    option->setGeometry(px(2640 + 1800 * i), px(360), px(1680), px(315));
    connect(option, &QRadioButton::clicked, this, [this, i] { optGrid_Click(i); });
    optGrid.append(option);
  }
  cmdClose = new QPushButton("Close", this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setAccessibleName("Close");
  cmdClose->setGeometry(px(7680), px(300), px(1335), px(495));
  cmdClose->setDefault(true);  // Enter and Esc both close
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
  // The options row takes the room its texts need at the user's font.
  for (QWidget* w : {static_cast<QWidget*>(fraOptions), static_cast<QWidget*>(lblZoom),
                     static_cast<QWidget*>(zoom), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(optGrid[0]), static_cast<QWidget*>(optGrid[1]),
                     static_cast<QWidget*>(cmdClose)})
    RememberDesignedPlace(w);

  vsFlexArray1 = new QTableView(this);
  vsFlexArray1->setObjectName("vsFlexArray1");
  vsFlexArray1->setAccessibleName("Element grid");
  vsFlexArray1->setGeometry(px(kGridLeft), px(kGridTop), px(9375), px(5175));
  RememberDesignedPlace(vsFlexArray1);
  FitToText(this);  // the grid moves down where the options row grew
  vsFlexArray1->horizontalHeader()->hide();
  vsFlexArray1->verticalHeader()->hide();
  vsFlexArray1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  vsFlexArray1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  vsFlexArray1->horizontalHeader()->setMinimumSectionSize(1);
  vsFlexArray1->verticalHeader()->setMinimumSectionSize(1);
  vsFlexArray1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  vsFlexArray1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vsFlexArray1->setSelectionMode(QAbstractItemView::SingleSelection);
  vsFlexArray1->setItemDelegate(new FramedSelectionDelegate(vsFlexArray1));
  model_ = new GridTableModel(this);
  vsFlexArray1->setModel(model_);

  QWidget* cells = vsFlexArray1->viewport();
  lblOverburden = OverlayLabel(cells, "lblOverburden", "Overburden (not to scale)", "red");
  lblInterBurden = OverlayLabel(cells, "lblInterBurden", "Interburden (not to scale)", "red");
  lblCritical = OverlayLabel(cells, "lblCritical", "Critical Pillar Edge", "cyan");
  lblCritical->hide();

  connect(zoom, &QScrollBar::valueChanged, this, &frmGrid::zoom_Change);
  connect(vsFlexArray1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { PlaceLabels(); });
  connect(vsFlexArray1->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { PlaceLabels(); });

  resize(px(9645 - 90), px(6450 - 405));
  ApplyFontSize(6);

  // Opening: the full grid, then the labels and the marker (again once shown, when the table
  // knows its visible width).
  busy_ = false;
  optGrid[0]->setChecked(true);
  optGrid_Click(0);
  PlaceLabels();
  MarkCritical();
  Label1->setText(" " + QString::fromStdString(DecimalPointText(fontSize_)));
}

void frmGrid::ApplyFontSize(int points) {
  fontSize_ = points;
  QFont f("Arial");
  f.setPointSize(points);
  vsFlexArray1->setFont(f);
  vsFlexArray1->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
}

void frmGrid::optGrid_Click(int index) {
  const GridParams& g = Laminated().Grid;
  view_ = GridViewBounds(index == 1, g.NumElements, g.CriticalElement);
  DoFillArray();
  ScrollToCritical();
  MarkCritical();
  PlaceLabels();
}

void frmGrid::ScrollToCritical() {
  const GridParams& g = Laminated().Grid;
  const GridMarker marker = CriticalMarker(view_, g.NumElements, g.CriticalElement, g.CriticalSeam);
  if (!marker.Shown) return;
  // The scroll ranges and visible width as the new cell sizes give them, not as the last layout
  // left them: a scroll bar that now shows or hides (a queued call of the table's) changes the
  // width the label has to fit in.
  vsFlexArray1->doItemsLayout();
  QCoreApplication::sendPostedEvents(vsFlexArray1, QEvent::MetaCall);
  // Vertically the shaft's top with the label, and the seam row below it where both fit.
  const int seamRow = marker.LastRow + 1;
  vsFlexArray1->scrollTo(model_->index(seamRow, marker.Column), QAbstractItemView::EnsureVisible);
  vsFlexArray1->scrollTo(model_->index(marker.FirstRow, marker.Column),
                         QAbstractItemView::EnsureVisible);
  // Horizontally the marker's column with a column either side (the arrowhead) and the label
  // right of it, in the middle of the table, clear of the overburden or interburden label that
  // shares the shaft's top row at the table's left edge; the marker first where it is narrower.
  const int column = vsFlexArray1->columnWidth(marker.Column);
  const int markerX = vsFlexArray1->columnViewportPosition(marker.Column) +
                      vsFlexArray1->horizontalScrollBar()->value();
  const int width = vsFlexArray1->viewport()->width();
  const QLabel* rowLabel = marker.FirstRow == 0 ? lblOverburden : lblInterBurden;
  const int left = markerX - column - rowLabel->width() - column;
  const int right = markerX + 2 * column + lblCritical->width();
  int target = markerX - column;
  if (right - left <= width)
    target = (left + right - width) / 2;
  else if (right - target <= width)
    target = right - width;  // as far right as the label allows: most room for the row label

  QScrollBar* bar = vsFlexArray1->horizontalScrollBar();
  bar->setValue(std::clamp(target, bar->minimum(), bar->maximum()));
}

void frmGrid::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shownOnce_) return;
  shownOnce_ = true;
  ScrollToCritical();
  MarkCritical();
  PlaceLabels();
}

int frmGrid::DoCalcColWidth() const { return tesk::DoCalcColWidth(view_, fontSize_); }

void frmGrid::DoFillArray() {
  vsFlexArray1->setUpdatesEnabled(false);
  const LaminatedState& lam = Laminated();
  model_->Fill(view_, lam.Codes.row(1), lam.Codes.row(2));
  SetColumnWidths();
  vsFlexArray1->setUpdatesEnabled(true);
  // Cell (1, 1) is the current cell, but nothing is selected: no frame in the overburden.
  if (model_->columnCount() > 1)
    vsFlexArray1->selectionModel()->setCurrentIndex(model_->index(1, 1),
                                                    QItemSelectionModel::Clear);
  ColorGridCells();
}

void frmGrid::ColorGridCells() {
  WaitCursor wait;
  vsFlexArray1->setUpdatesEnabled(false);
  model_->ColorCells();
  vsFlexArray1->setUpdatesEnabled(true);
}

std::pair<int, int> frmGrid::VisibleColumns() const {
  const int count = model_->columnCount();
  if (count == 0) return {-1, -1};
  // A column scrolled partly out on the left does not count: a label at its corner would be cut.
  int first = std::max(0, vsFlexArray1->columnAt(0));
  if (vsFlexArray1->columnViewportPosition(first) < 0 && first + 1 < count) ++first;
  int last = vsFlexArray1->columnAt(vsFlexArray1->viewport()->width() - 1);
  if (last < 0) last = count - 1;
  return {first, last};
}

bool frmGrid::StrictlyVisible(int column) const {
  const auto [first, last] = VisibleColumns();
  return marker_.Shown && column > first && column < last;
}

void frmGrid::MarkCritical() {
  vsFlexArray1->setUpdatesEnabled(false);
  const GridParams& g = Laminated().Grid;
  marker_ = CriticalMarker(view_, g.NumElements, g.CriticalElement, g.CriticalSeam);
  if (marker_.Shown) {
    for (int row = marker_.FirstRow; row <= marker_.LastRow; ++row)
      model_->MarkCell(row, marker_.Column);
    if (StrictlyVisible(marker_.Column)) {
      model_->MarkCell(marker_.HeadRow(), marker_.Column - 1);
      model_->MarkCell(marker_.HeadRow(), marker_.Column + 1);
    }
  }
  lblCritical->setVisible(StrictlyVisible(marker_.Column));
  vsFlexArray1->setUpdatesEnabled(true);
}

void frmGrid::MoveLabel(QLabel* label, int row, int column) {
  const QRect cell = vsFlexArray1->visualRect(model_->index(row, column));
  label->move(cell.topLeft());
}

void frmGrid::PlaceLabels() {
  if (busy_) return;
  busy_ = true;
  const auto [first, last] = VisibleColumns();
  if (first >= 0) {
    MoveLabel(lblOverburden, 0, first);
    MoveLabel(lblInterBurden, 11, first);
  } else {
    lblOverburden->move(0, 0);
    lblInterBurden->move(0, vsFlexArray1->rowViewportPosition(11));
  }
  if (StrictlyVisible(marker_.Column)) {
    MoveLabel(lblCritical, marker_.FirstRow, marker_.Column + 1);
    // Where the table can't be scrolled to keep the shaft's top clear of the overburden or
    // interburden label (a grid narrower than the two texts, or larger text), the critical
    // label stands right of it on the same row, or under it where the row has no room.
    const QRect rowLabel = (marker_.FirstRow == 0 ? lblOverburden : lblInterBurden)->geometry();
    if (lblCritical->geometry().intersects(rowLabel)) {
      const int room = vsFlexArray1->viewport()->width();
      if (rowLabel.right() + 1 + kLabelGap + lblCritical->width() <= room)
        lblCritical->move(rowLabel.right() + 1 + kLabelGap, lblCritical->y());
      else
        lblCritical->move(std::clamp(lblCritical->x(), 0, std::max(0, room - lblCritical->width())),
                          rowLabel.bottom() + 1);
    }
    lblCritical->show();
  } else {
    lblCritical->hide();
  }
  busy_ = false;
}

void frmGrid::SetColumnWidths() {
  const int pixels = std::max(1, DoCalcColWidth() / 15);
  vsFlexArray1->horizontalHeader()->setDefaultSectionSize(pixels);
  // Lines between cells of a few pixels would hide their colours.
  vsFlexArray1->setShowGrid(pixels >= 4);
}

void frmGrid::zoom_Change(int value) {
  ApplyFontSize(value);
  Label1->setText(" " + QString::fromStdString(DecimalPointText(value)));
  SetColumnWidths();
  vsFlexArray1->viewport()->update();
  ScrollToCritical();
  PlaceLabels();
}

void frmGrid::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Sizes as the window's outer size in twips gives them.
  const int outerHeight = height() * 15 + 405;
  const int outerWidth = width() * 15 + 90;
  const int top = std::max(kGridTop, vsFlexArray1->y() * 15);
  const int h = outerHeight - top >= 800 ? outerHeight - top - 700 : 100;
  const int w = outerWidth - kGridLeft >= 800 ? outerWidth - kGridLeft - 300 : 500;
  vsFlexArray1->resize(px(w), px(h));
  PlaceLabels();
}

}  // namespace tesk
