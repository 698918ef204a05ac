#include "output/WaybillListView.h"

WaybillListView::WaybillListView(QWidget* parent) : ScanListView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.flags() & Qt::ItemIsEditable)
            edit(index);
    });
}

void WaybillListView::keyboardSearch(const QString& search)
{
    Q_UNUSED(search);
}
