#pragma once

#include "common/RowSortModel.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <type_traits>

// A list model over rows of one record type, described by a table of columns: each column
// has a header and a function that gives a row's value in it. The lists of the main window
// and its dialogs are such models; a list adds what else it shows (pictures, colours)
// through roleData() and its own sort keys through sortKey().
template <class Row> class ColumnTableModel : public RowSortModel
{
public:
    struct Column
    {
        QString header;
        std::function<QVariant(const Row&)> value;
    };

    explicit ColumnTableModel(QList<Column> columns, QObject* parent = nullptr)
        : RowSortModel(parent), m_columns(std::move(columns))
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

    // Changes every row from `from` on in place (change(row, index)) and repaints the list
    // once. When change tells whether it changed the row (returns bool), only the rows from
    // the first changed to the last are repainted: a view goes over every row it is told of.
    template <class Change> void updateRows(Change&& change, int from = 0)
    {
        int first = -1;
        int last = -1;
        for (int i = std::max(from, 0); i < m_rows.size(); ++i) {
            bool changed = true;
            if constexpr (std::is_same_v<std::invoke_result_t<Change&, Row&, int>, bool>)
                changed = change(m_rows[i], i);
            else
                change(m_rows[i], i);
            if (changed) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        if (first >= 0)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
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
        sortRows(keys, order, [this](const QList<qsizetype>& oldRows) {
            QList<Row> sorted;
            sorted.reserve(m_rows.size());
            for (const qsizetype old : oldRows)
                sorted.append(std::move(m_rows[old]));
            m_rows = std::move(sorted);
        });
    }

protected:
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
