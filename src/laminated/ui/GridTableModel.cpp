/*
 * Serves the codes of two seam rows and their colours to a table view. A fill cuts the viewed
 * elements out of both seam strings and forgets the marked cells, so marks have to be set again
 * after it. Colouring rebuilds a table indexed by code character, and every colour query reads
 * that table through the cell's code. A mark replaces only the background, so the code's text
 * colour stays.
 */
#include "laminated/ui/GridTableModel.h"

#include "laminated/GridColors.h"

#include <cstdint>

namespace tesk {

namespace {

// Red is the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor ToQColor(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

const QColor kMarker(0, 255, 255);

}  // namespace

void GridTableModel::Fill(const GridViewRange& view, const std::string& seam1,
                          const std::string& seam2) {
  beginResetModel();
  view_ = view;
  const int count = view.columns();
  const auto slice = [&](const std::string& row) {
    // First counts from 1 and must not be lower, as substr throws on a start past the end. First 5
    // with 3 columns takes characters 4 to 6; a shorter row yields fewer.
    const int from = view.First - 1;
    if (count <= 0 || from >= static_cast<int>(row.size())) return std::string();
    return row.substr(static_cast<size_t>(from), static_cast<size_t>(count));
  };
  rows_[0] = slice(seam1);
  rows_[1] = slice(seam2);
  painted_.clear();
  endResetModel();
}

void GridTableModel::ColorCells() {
  // Empty cells are white on black; the codes take their table entries.
  for (Colors& c : byCode_) c = Colors{};
  for (int code = 'A'; code <= 'Z'; ++code) {
    const GridColor g = GetCodeColors(static_cast<char>(code));
    byCode_[static_cast<unsigned char>(code)] = {ToQColor(g.Back), ToQColor(g.Fore)};
  }
  for (char code : {'0', '1'}) {
    const GridColor g = GetCodeColors(code);
    byCode_[static_cast<unsigned char>(code)] = {ToQColor(g.Back), ToQColor(g.Fore)};
  }
  // A blank cell is logged each time it is met.
  for (const std::string& row : rows_)
    for (char c : row)
      if (c == ' ') GetCodeColors(c);
  // An empty view has no cell (0, 0) to report. Without a role list the signal covers all roles.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridTableModel::MarkCell(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  painted_.insert({row, column});
  const QModelIndex i = index(row, column);
  emit dataChanged(i, i, {Qt::BackgroundRole});
}

char GridTableModel::code(int row, int column) const {
  const std::string* seam = row == kGridSeam1Row   ? &rows_[0]
                            : row == kGridSeam2Row ? &rows_[1]
                                                   : nullptr;
  // Rows without codes and columns past a short seam give '\0', which colours() looks up as entry
  // 0.
  if (!seam || column < 0 || column >= static_cast<int>(seam->size())) return '\0';
  return (*seam)[static_cast<size_t>(column)];
}

GridTableModel::Colors GridTableModel::colors(int row, int column) const {
  // The cast keeps a character above 127 from becoming a negative index where char is signed.
  Colors c = byCode_[static_cast<unsigned char>(code(row, column))];
  if (painted_.count({row, column})) c.back = kMarker;
  return c;
}

QColor GridTableModel::background(int row, int column) const { return colors(row, column).back; }
QColor GridTableModel::foreground(int row, int column) const { return colors(row, column).fore; }

QModelIndex GridTableModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  // A 64-bit finaliser (MurmurHash3's) over the cell's place.
  uint64_t id = (uint64_t(uint32_t(row)) << 32) | uint32_t(column);
  id ^= id >> 33;
  id *= 0xff51afd7ed558ccdULL;
  id ^= id >> 33;
  id *= 0xc4ceb9fe1a85ec53ULL;
  id ^= id >> 33;
  // A 32-bit quintptr keeps only the low half of the id. Indexes also compare row and column, so
  // two cells sharing an id stay distinct.
  return createIndex(row, column, quintptr(id));
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : kGridRows;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : view_.columns();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const char c = code(index.row(), index.column());
      return c ? QVariant(QString(QChar(c))) : QVariant();
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
      return colors(index.row(), index.column()).back;
    case Qt::ForegroundRole:
      return colors(index.row(), index.column()).fore;
    default:
      return {};
  }
}

}  // namespace tesk
