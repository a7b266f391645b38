#pragma once
// Cells keep their own colours when selected: the selection shows as a dashed frame instead of
// the highlight colour, as the colour cells and the element grid need.
#include <QStyledItemDelegate>

namespace tesk {

class FramedSelectionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace tesk
