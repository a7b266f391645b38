/*
 * Paints each cell as if unselected and unfocused, then draws a dashed black frame over a selected
 * one.
 */
#include "laminated/ui/FramedSelectionDelegate.h"

#include <QPainter>

namespace tesk {

void FramedSelectionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QStyleOptionViewItem plain = option;
  const bool selected = option.state & QStyle::State_Selected;
  plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  QStyledItemDelegate::paint(painter, plain, index);
  if (selected && option.rect.width() > 4) {
    painter->save();
    painter->setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    // In a 20-pixel cell the lines run at 1 and 18, so the 2-pixel pen stays inside.
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
  }
}

}  // namespace tesk
