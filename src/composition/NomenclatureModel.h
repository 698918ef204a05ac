#pragma once

#include "common/ColumnTableModel.h"
#include "composition/NomenclatureList.h"

// The picker's lists: "ID" (hidden), "Условное наименование", "Тип ", "Бренд".
class NomenclatureModel : public ColumnTableModel<NomenclatureRow>
{
    Q_OBJECT

public:
    enum Column
    {
        tlNomListID,
        tlNomListName,
        tlNomListType,
        tlNomListBrend,
    };

    explicit NomenclatureModel(QObject* parent = nullptr);

    // The first row of that nomenclature id, -1 when none.
    int rowOf(qint64 id) const;
};
