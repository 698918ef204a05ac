#pragma once

#include "common/ColumnTableModel.h"
#include "common/ColumnValueIndex.h"
#include "composition/ScanItem.h"

// The rows of the composition list, in the order they were added. Columns in display
// order; the last three are hidden.
class CompositionModel : public ColumnTableModel<ScanItem>
{
    Q_OBJECT

public:
    enum Column
    {
        tlZakazListNum,
        tlZakazListCode,
        tlZakazListNom,
        tlZakazListType,
        tlZakazListBrend,
        tlZakazListShortName,
        tlZakazListReclam,
        tlZakazListNew,
        tlZakazListId,
        tlZakazListNote,
        ColumnCount
    };

    explicit CompositionModel(QObject* parent = nullptr);

    // Numbers the rows 1..n in list order. Rows numbered before and neither moved nor
    // replaced since are not gone over again: a row appended to a long list costs one row.
    void renumber();
    // The first row listing the barcode, -1 when none. A barcode that is not listed is told
    // without going over the rows.
    int barcodeRow(const QString& barcode) const;

private:
    // The leading rows that hold their numbers.
    int m_numbered = 0;
    ColumnValueIndex m_barcodes;
};
