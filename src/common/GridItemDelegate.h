#pragma once

#include "common/SizeHintCache.h"

#include <QStyledItemDelegate>

// Paints cells as usual and draws the grid lines of the main window's lists. The cells'
// sizes are kept by what decides them: a list lays its rows out anew after every row added.
class GridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    static void paintGrid(QPainter* painter, const QRect& cell);

private:
    mutable SizeHintCache m_sizes;
};
