#include "output/CalcEditDelegate.h"

#include "output/CalcEdit.h"

#include <QEvent>

QWidget* CalcEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto* editor = new CalcEdit(parent);
    editor->setFrame(false);
    return editor;
}

bool CalcEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The calculator takes the focus while it is shown; that does not end the editing.
    if (event->type() == QEvent::FocusOut) {
        const auto* editor = qobject_cast<CalcEdit*>(object);
        if (editor && editor->calculator())
            return false;
    }
    return GridItemDelegate::eventFilter(object, event);
}
