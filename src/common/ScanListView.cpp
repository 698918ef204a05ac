/*
 * Sets the shared list look in the constructor and adds focusing a row by its number. The header
 * is replaced by ScanListHeader before its alignment, moving, stretching and resize mode are set,
 * because those calls act on whichever header is set at that moment.
 */
#include "common/ScanListView.h"

#include "common/GridItemDelegate.h"
#include "common/ScanListHeader.h"

#include <QHeaderView>

ScanListView::ScanListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeader(new ScanListHeader(this));
    // As QTreeView's own header is set up.
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setItemDelegate(new GridItemDelegate(this));
    // White, and the selection keeps its colours when the list loses the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

int ScanListView::focusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ScanListView::focusRow(int row)
{
    // With no model, or with a row out of range (-1 among them), the current index is cleared
    // instead, so focusedRow then returns -1.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        setCurrentIndex({});
        return;
    }
    // Column 0 stands for the whole row, since whole rows are selected.
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
}
