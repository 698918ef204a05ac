#pragma once

#include "common/GridItemDelegate.h"

// Edits a list cell with a CalcEdit (a number editor with a drop-down calculator) and
// paints it as the other cells. The editor stays open while its calculator is shown.
class CalcEditDelegate : public GridItemDelegate
{
    Q_OBJECT

public:
    using GridItemDelegate::GridItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
