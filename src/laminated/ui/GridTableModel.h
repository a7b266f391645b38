#pragma once
// The element grid as a table model: 22 rows, one column per element of the view, the code
// characters in rows 10 (seam 1) and 19 (seam 2) and every cell coloured by its code, the marker
// cells cyan. Colours are looked up once per fill, so a grid of tens of thousands of elements
// costs a few arrays, not one item per cell.
#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <set>
#include <string>

#include "laminated/GridView.h"

namespace tesk {

class GridTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // DoFillArray: the codes of elements view.First..view.Last of both seam rows.
  void Fill(const GridViewRange& view, const std::string& seam1, const std::string& seam2);
  // ColorGridCells: every cell's colours from the grid colour table.
  void ColorCells();
  // Paints a cell's background in the marker's cyan; cleared by Fill.
  void MarkCell(int row, int column);

  char code(int row, int column) const;
  QColor background(int row, int column) const;
  QColor foreground(int row, int column) const;

  // Every index carries an id spread over all bits. Qt hashes a model's persistent indexes (a
  // screen reader holds one for each cell it has read) by row * 16 + column + id: with the id 0
  // the cells of a wide grid fall into one long run of the hash table, so adding or dropping each
  // of them walks the run, and closing the window after a screen reader has read the grid takes
  // minutes.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Colors {
    QColor back = Qt::white;
    QColor fore = Qt::black;
  };
  Colors colors(int row, int column) const;

  GridViewRange view_{1, 0};
  std::string rows_[2];               // seam 1, seam 2 of the view
  std::array<Colors, 256> byCode_{};  // colours by code character
  std::set<std::pair<int, int>> painted_;
};

}  // namespace tesk
