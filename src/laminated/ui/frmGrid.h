#pragma once
// "Display Grid": the two-seam element grid of the last multiple-seam run as a coloured table,
// one column per element, with the overburden and interburden rows and a marker pointing at the
// critical element. The labels follow the table when it is scrolled.
#include <QDialog>
#include <QList>

#include "laminated/GridView.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;

namespace tesk {

class GridTableModel;

class frmGrid : public QDialog {
  Q_OBJECT
 public:
  // Opens on the full grid at zoom 6 from Laminated().
  explicit frmGrid(QWidget* parent = nullptr);

  // The view options: 0 "Full Grid", 1 "Detail Grid".
  void optGrid_Click(int index);
  void zoom_Change(int value);

  void DoFillArray();
  int DoCalcColWidth() const;  // twips
  void ColorGridCells();
  void MarkCritical();
  void PlaceLabels();
  // Scrolls the table so the critical element's column, its arrowhead and "Critical Pillar
  // Edge" are in sight (on opening and after every change of view or zoom).
  void ScrollToCritical();

  const GridViewRange& view() const { return view_; }
  const GridMarker& marker() const { return marker_; }
  GridTableModel* model() const { return model_; }

  QGroupBox* fraOptions = nullptr;
  QLabel* lblZoom = nullptr;
  QScrollBar* zoom = nullptr;
  QLabel* Label1 = nullptr;
  QList<QRadioButton*> optGrid;
  QPushButton* cmdClose = nullptr;
  QTableView* vsFlexArray1 = nullptr;
  QLabel* lblOverburden = nullptr;
  QLabel* lblInterBurden = nullptr;
  QLabel* lblCritical = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The first column whose left edge is in sight and the last column at least partly visible.
  std::pair<int, int> VisibleColumns() const;
  bool StrictlyVisible(int column) const;
  void MoveLabel(QLabel* label, int row, int column);
  void ApplyFontSize(int points);
  void SetColumnWidths();

  GridTableModel* model_ = nullptr;
  GridViewRange view_{1, 0};
  GridMarker marker_;
  int fontSize_ = 6;
  bool busy_ = false;
  bool shownOnce_ = false;
};

}  // namespace tesk
