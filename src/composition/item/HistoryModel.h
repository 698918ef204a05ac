#pragma once

#include "common/ColumnTableModel.h"

#include <QDateTime>

// One entry of an item's history.
struct HistoryRow
{
    QDateTime date;
    QString manager;
    QString service;
    QString reclamation; // never filled by the server's history
    QString technician;
    QString note;
};

// The item editor's history list. Its cells can be edited in place; such edits stay in the
// list and go nowhere.
class HistoryModel : public ColumnTableModel<HistoryRow>
{
    Q_OBJECT

public:
    enum Column
    {
        tlHistoryDate,
        tlHistoryManager,
        tlHistoryUsl,
        tlHistoryReclam,
        tlHistoryTech,
        tlHistoryComment,
        ColumnCount
    };

    explicit HistoryModel(QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

protected:
    QString sortKey(const HistoryRow& row, int column) const override;
};
