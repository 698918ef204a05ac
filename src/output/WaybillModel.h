#pragma once

#include "common/ColumnTableModel.h"
#include "output/WaybillLine.h"

// The rows of the waybill list in load order. Only the quantity can be edited; a new text
// in it is reported with quantityEntered, so that it can be saved.
class WaybillModel : public ColumnTableModel<WaybillLine>
{
    Q_OBJECT

public:
    // Columns in display order; the last two are hidden.
    enum Column
    {
        tlRashodNum,
        tlRashodType,
        tlRashodNom,
        tlRashodCount,
        tlRashodId,
        tlRashodIdNakl,
        ColumnCount
    };

    explicit WaybillModel(QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The quantity cell takes any text; an unchanged text is no edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The operator entered a new text into the quantity of that row.
    void quantityEntered(int row);
};
