#pragma once

#include "common/ColumnTableModel.h"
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

    // Numbers the rows 1..n in list order.
    void renumber();
};
