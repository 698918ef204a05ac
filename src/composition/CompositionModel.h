#pragma once

#include "composition/ScanItem.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the composition list, in the order they were added. Columns in display
// order; the last three are hidden.
class CompositionModel : public QAbstractTableModel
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

    const ScanItem& row(int index) const { return m_rows.at(index); }
    void clear();
    void append(const ScanItem& item);
    void removeAt(int index);
    // Numbers the rows 1..n in list order.
    void renumber();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ScanItem> m_rows;
};
