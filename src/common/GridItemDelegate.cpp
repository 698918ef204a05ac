/*
 * Draws each cell through the base delegate, adds light grey lines on its right and bottom edges,
 * and hands size hints to m_sizes.
 */
#include "common/GridItemDelegate.h"

#include <QPainter>

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // The grid goes on after the cell, so the cell's fill cannot cover the lines.
    QStyledItemDelegate::paint(painter, option, index);
    paintGrid(painter, option.rect);
}

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A size the model gives is its own answer, as in the base class.
    if (index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    return m_sizes.size(cell, [&] { return QStyledItemDelegate::sizeHint(option, index); });
}

void GridItemDelegate::paintGrid(QPainter* painter, const QRect& cell)
{
    painter->save();
    painter->setPen(QColor(0xd8, 0xd8, 0xd8));
    // Only the right and bottom edges are drawn; the neighbouring cells' lines close each cell, so
    // no line is drawn twice.
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
}
