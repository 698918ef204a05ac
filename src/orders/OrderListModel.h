#pragma once

#include "orders/ScanOrder.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

#include <functional>

// The rows of the order list. Columns in display order, as the list shows them.
class OrderListModel : public QAbstractTableModel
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

    void setRows(QList<ScanOrder> rows);
    const ScanOrder& row(int index) const { return m_rows.at(index); }

    // Called once per row whose colour text cannot be converted (the error box).
    void setColourErrorHandler(std::function<void(const ScanOrder&)> handler);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    QString text(const ScanOrder& order, int column) const;
    QVariant background(int row) const;

    QList<ScanOrder> m_rows;
    std::function<void(const ScanOrder&)> m_colourError;
    // Orders (by id) whose colour error was reported; repaints do not report it again.
    mutable QSet<QString> m_reported;
};
