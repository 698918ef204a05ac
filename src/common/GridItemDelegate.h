#pragma once

#include <QStyledItemDelegate>

// Paints cells as usual and draws the grid lines of the main window's lists.
class GridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    static void paintGrid(QPainter* painter, const QRect& cell);
};
