#pragma once

#include "common/GridItemDelegate.h"

// Paints a row's own background colour on every cell, also when the row is selected or
// focused; selection then shows as a frame.
class RowColourDelegate : public GridItemDelegate
{
    Q_OBJECT

public:
    using GridItemDelegate::GridItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
