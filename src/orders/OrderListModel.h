#pragma once

#include "common/RowSortModel.h"
#include "orders/OrderTable.h"

#include <QSet>

// The rows of the order list, read from the orders of the last answer as the view asks for
// them. Columns in display order, as the list shows them; the urgency and delivery columns
// show pictures, and a row's COLOUR paints all its cells.
class OrderListModel : public RowSortModel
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

    void setOrders(OrderTable orders);
    ScanOrder order(int row) const { return m_orders.order(row); }
    qint64 orderId(int row) const { return m_orders.id(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A stable sort by the column's texts; persistent indexes follow their rows.
    void sort(int column, Qt::SortOrder order) override;
    // The list's search as the operator types reads every name for every key.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

signals:
    // A row's colour text could not be converted. Sent once per order after the paint
    // that met it, never from inside painting.
    void colourError(const ScanOrder& order);

private:
    QVariant background(int row) const;
    void reportColourErrors();

    OrderTable m_orders;
    // Orders (by id) whose colour error was met; repaints do not report it again.
    mutable QSet<qint64> m_reported;
    mutable QList<ScanOrder> m_pendingErrors;
};
