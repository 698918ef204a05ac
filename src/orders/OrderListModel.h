#pragma once

#include "common/ColumnTableModel.h"
#include "orders/ScanOrder.h"

#include <QSet>

// The rows of the order list. Columns in display order, as the list shows them; the urgency
// and delivery columns show pictures, and a row's COLOUR paints all its cells.
class OrderListModel : public ColumnTableModel<ScanOrder>
{
    Q_OBJECT

public:
    enum Column
    {
        tlApplyListName,
        tlApplyListStatus,
        tlApplyListExpr,
        tlApplyListTypeDelivery,
        tlApplyListTest,
        tlApplyListID,
        tlApplyListColor,
        tlApplyListDatePriem,
        tlApplyListTimePriem,
        ColumnCount
    };

    explicit OrderListModel(QObject* parent = nullptr);

signals:
    // A row's colour text could not be converted. Sent once per order after the paint
    // that met it, never from inside painting.
    void colourError(const ScanOrder& order);

protected:
    QVariant roleData(const ScanOrder& order, int column, int role) const override;
    QString sortKey(const ScanOrder& order, int column) const override;
    void rowsReset() override;

private:
    QVariant background(const ScanOrder& order) const;
    void reportColourErrors();

    // Orders (by id) whose colour error was met; repaints do not report it again.
    mutable QSet<qint64> m_reported;
    mutable QList<ScanOrder> m_pendingErrors;
};
