#include "output/CalcEditDelegate.h"

#include "output/CalcEdit.h"

QWidget* CalcEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto* editor = new CalcEdit(parent);
    editor->setFrame(false);
    return editor;
}
