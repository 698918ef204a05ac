/*
 * Paints cells whose BackgroundRole holds a valid colour: it fills that colour, draws the item
 * without its selected state, adds the grid lines and marks the selection with two lines. Other
 * cells go to GridItemDelegate unchanged.
 */
#include "orders/RowColourDelegate.h"

#include <QPainter>

void RowColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    if (!background.canConvert<QColor>() || !background.value<QColor>().isValid()) {
        GridItemDelegate::paint(painter, option, index);
        return;
    }
    const QColor colour = background.value<QColor>();
    QStyleOptionViewItem plain(option);
    const bool selected = plain.state.testFlag(QStyle::State_Selected);
    // Clearing the selected flag keeps the style's highlight from covering the fill.
    plain.state &= ~QStyle::State_Selected;
    painter->fillRect(plain.rect, colour);
    // QStyledItemDelegate is called directly rather than GridItemDelegate::paint, and the grid is
    // drawn separately afterwards.
    QStyledItemDelegate::paint(painter, plain, index);
    paintGrid(painter, plain.rect);
    if (selected) {
        painter->save();
        // The colour comes from the original option's palette. The 2-pixel lines run along the
        // cell's top and bottom, so a selected row shows framed above and below.
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->drawLine(plain.rect.topLeft(), plain.rect.topRight());
        painter->drawLine(plain.rect.bottomLeft(), plain.rect.bottomRight());
        painter->restore();
    }
}
