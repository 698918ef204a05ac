#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <numeric>

// A list model over rows of one record type, described by a table of columns: each column
// has a header and a function that gives a row's value in it. The lists of the main window
// and its dialogs are such models; a list adds what else it shows (pictures, colours)
// through roleData() and its own sort keys through sortKey().
template <class Row> class ColumnTableModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString header;
        std::function<QVariant(const Row&)> value;
    };

    explicit ColumnTableModel(QList<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_columns(std::move(columns))
    {
    }

    const Row& row(int index) const { return m_rows.at(index); }
    const QList<Row>& rows() const { return m_rows; }

    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        rowsReset();
        endResetModel();
    }
    void clear() { setRows({}); }
    void append(const Row& row)
    {
        const int at = static_cast<int>(m_rows.size());
        beginInsertRows({}, at, at);
        m_rows.append(row);
        endInsertRows();
    }
    void removeAt(int index)
    {
        beginRemoveRows({}, index, index);
        m_rows.removeAt(index);
        endRemoveRows();
    }
    // Changes a row in place and repaints it.
    template <class Change> void updateRow(int index, Change&& change)
    {
        change(m_rows[index]);
        emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
    }

    // Changes every row in place (change(row, index)) and repaints the list once.
    template <class Change> void updateRows(Change&& change)
    {
        for (int i = 0; i < m_rows.size(); ++i)
            change(m_rows[i], i);
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
            return {};
        const Row& row = m_rows.at(index.row());
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_columns.at(index.column()).value(row);
        return roleData(row, index.column(), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= m_columns.size())
            return {};
        return m_columns.at(section).header;
    }
    // A stable sort by the column's sort key; persistent indexes follow their rows.
    void sort(int column, Qt::SortOrder order) override
    {
        if (column < 0 || column >= m_columns.size())
            return;
        QList<QString> keys;
        keys.reserve(m_rows.size());
        for (const Row& row : m_rows)
            keys.append(sortKey(row, column));
        const auto precedes = [&](qsizetype a, qsizetype b) {
            // Rows of a long list often share one text: equal without comparing.
            return !sameSharedText(keys[a], keys[b]) && textPrecedes(keys[a], keys[b], order);
        };
        // Rows already in order stay where they are, and the view keeps its layout.
        bool inOrder = true;
        for (qsizetype i = 1; inOrder && i < keys.size(); ++i)
            inOrder = !precedes(i, i - 1);
        if (inOrder)
            return;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QList<qsizetype> oldRows = byFewTexts(keys, order);
        if (oldRows.isEmpty()) {
            oldRows.resize(m_rows.size());
            std::iota(oldRows.begin(), oldRows.end(), 0);
            std::stable_sort(oldRows.begin(), oldRows.end(), precedes);
        }
        QList<Row> sorted;
        sorted.reserve(m_rows.size());
        QList<int> newRowOf(m_rows.size());
        for (qsizetype i = 0; i < oldRows.size(); ++i) {
            sorted.append(std::move(m_rows[oldRows[i]]));
            newRowOf[oldRows[i]] = static_cast<int>(i);
        }
        m_rows = std::move(sorted);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& index : before)
            after.append(this->index(newRowOf[index.row()], index.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

protected:
    // One string shared by both (a copy of one pooled text): equal without comparing.
    static bool sameSharedText(const QString& x, const QString& y)
    {
        return x.size() == y.size() && x.constData() == y.constData();
    }
    static bool textPrecedes(const QString& x, const QString& y, Qt::SortOrder order)
    {
        const int c = QString::compare(x, y);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    }

    // The rows (by their index) in the order of their keys, equal keys in their present
    // order, when the keys are few distinct texts (codes, flags, texts shared from a pool):
    // each text is ranked once and the rows are placed by rank, without comparing rows.
    // Empty when there are more texts.
    static QList<qsizetype> byFewTexts(const QList<QString>& keys, Qt::SortOrder order)
    {
        constexpr qsizetype Few = 32;
        QList<QString> texts;
        QList<int> textOf(keys.size());
        int last = -1;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (last < 0 || !sameSharedText(texts[last], keys[i])) {
                const auto found =
                    std::find_if(texts.cbegin(), texts.cend(),
                                 [&](const QString& t) { return sameSharedText(t, keys[i]); });
                if (found == texts.cend()) {
                    if (texts.size() == Few)
                        return {};
                    texts.append(keys[i]);
                    last = static_cast<int>(texts.size() - 1);
                } else {
                    last = static_cast<int>(found - texts.cbegin());
                }
            }
            textOf[i] = last;
        }
        // Equal texts held apart (not shared) get one rank.
        QList<int> ranked(texts.size());
        std::iota(ranked.begin(), ranked.end(), 0);
        std::sort(ranked.begin(), ranked.end(),
                  [&](int a, int b) { return textPrecedes(texts[a], texts[b], order); });
        QList<int> rankOf(texts.size());
        int rank = 0;
        for (qsizetype k = 0; k < ranked.size(); ++k) {
            if (k > 0 && QString::compare(texts[ranked[k]], texts[ranked[k - 1]]) != 0)
                ++rank;
            rankOf[ranked[k]] = rank;
        }
        QList<qsizetype> start(rank + 2, 0);
        for (const int t : textOf)
            ++start[rankOf[t] + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        QList<qsizetype> rows(keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i)
            rows[start[rankOf[textOf[i]]]++] = i;
        return rows;
    }

    // Roles other than the display text.
    virtual QVariant roleData(const Row& row, int column, int role) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        Q_UNUSED(role);
        return {};
    }
    virtual QString sortKey(const Row& row, int column) const
    {
        return m_columns.at(column).value(row).toString();
    }
    // The rows were replaced as a whole.
    virtual void rowsReset() {}

private:
    QList<Column> m_columns;
    QList<Row> m_rows;
};
