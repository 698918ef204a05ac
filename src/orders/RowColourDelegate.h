#pragma once

#include <QStyledItemDelegate>

// Paints a row's own background colour on every cell, also when the row is selected or
// focused; selection then shows as a frame.
class RowColourDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
