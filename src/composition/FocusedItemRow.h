#pragma once

#include "composition/item/EditedRow.h"

class CompositionPage;

// The item editor's row: the composition page's focused row.
class FocusedItemRow : public EditedRow
{
public:
    explicit FocusedItemRow(CompositionPage& page) : m_page(page) {}

    QString barcode() const override;
    void showBarcode(const QString& barcode) override;
    void showSaved(const QString& service, const QString& status) override;

private:
    CompositionPage& m_page;
};
