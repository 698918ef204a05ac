/*
 * Sets up the waybill page's list view so that only editable cells react to clicks, Enter and
 * digits, while other typed characters and the view's type-ahead search are swallowed.
 */
#include "output/WaybillListView.h"

#include "common/ScannerKeys.h"

#include <QKeyEvent>

WaybillListView::WaybillListView(QWidget* parent) : ScanListView(parent)
{
    // Selecting single cells lets the current index sit on the quantity column instead of on the
    // whole row.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(false);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.flags() & Qt::ItemIsEditable)
            edit(index);
    });
}

void WaybillListView::keyboardSearch(const QString& search)
{
    // An empty override turns off the view's type-ahead search.
    Q_UNUSED(search);
}

void WaybillListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool editable = current.isValid() && (current.flags() & Qt::ItemIsEditable);
    // Enter on an editable cell outside editing opens its editor instead of reaching the base
    // view.
    if (state() != EditingState && editable && IsEnterKey(*event)) {
        edit(current);
        event->accept();
        return;
    }
    // Only a digit begins a new quantity; the other characters do nothing here.
    const QString characters = CodeCharacters(*event);
    // "7" on the quantity cell goes on to the base view, which opens the editor through
    // AnyKeyPressed; "a", or "7" on the name cell, is swallowed. When CodeCharacters yields
    // nothing, the key goes to the base view.
    if (!characters.isEmpty() && !(editable && characters.front().isDigit())) {
        event->accept();
        return;
    }
    ScanListView::keyPressEvent(event);
}
