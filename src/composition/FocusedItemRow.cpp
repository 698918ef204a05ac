/*
 * Maps the item editor's row onto the composition page's focused row: the barcode is read from it
 * and the barcode, service and status are written into the model, while with no focused row a read
 * gives an empty string and a write does nothing.
 */
#include "composition/FocusedItemRow.h"

#include "composition/CompositionModel.h"
#include "composition/CompositionPage.h"

QString FocusedItemRow::barcode() const
{
    const ScanItem* focused = m_page.focusedItem();
    return focused ? focused->barcode : QString();
}

void FocusedItemRow::showBarcode(const QString& barcode)
{
    const int row = m_page.focusedRow();
    if (row >= 0)
        m_page.model().updateRow(row, [&barcode](ScanItem& item) { item.barcode = barcode; });
}

void FocusedItemRow::showSaved(const QString& service, const QString& status)
{
    const int row = m_page.focusedRow();
    if (row < 0)
        return;
    m_page.model().updateRow(row, [&](ScanItem& item) {
        item.shotName = service;
        // An empty status keeps the status the row already shows.
        if (!status.isEmpty())
            item.status = status;
    });
}
