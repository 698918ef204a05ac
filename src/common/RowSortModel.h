#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

// A table model whose rows sort by text keys, one per row: a stable sort in which
// persistent indexes follow their rows. The model keeps its rows; it says how to put them
// in a new order.
class RowSortModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

protected:
    // Sorts by the keys (keys[i] is row i's). `reorder(oldRows)` puts the rows in the new
    // order, where row i is the one that was at oldRows[i]. Rows already in order stay
    // where they are, and the view keeps its layout.
    using Reorder = std::function<void(const QList<qsizetype>& oldRows)>;
    void sortRows(const QList<QString>& keys, Qt::SortOrder order, const Reorder& reorder);
    // The same, by keys given as UTF-8 bytes, for texts without characters beyond U+FFFF:
    // their bytes are in the order of the texts, and a long list sorts without making them.
    void sortRows(const std::vector<QByteArrayView>& utf8Keys, Qt::SortOrder order,
                  const Reorder& reorder);

private:
    // Sorts stably by `precedes` unless the rows are in order already.
    template <class Precedes>
    void sortBy(qsizetype rowCount, Precedes precedes, const Reorder& reorder,
                const std::function<QList<qsizetype>()>& fastOrder = {});
};
