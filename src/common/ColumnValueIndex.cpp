/*
 * Keeps a per-row copy of one column's display text plus a count of rows per text, so contains()
 * answers from the hash. Insertions, removals and edits adjust both step by step. Resets, layout
 * changes and moves rebuild everything through reload(), since rows may change position there.
 * Only top-level rows are tracked.
 */
#include "common/ColumnValueIndex.h"

#include <QAbstractItemModel>

ColumnValueIndex::ColumnValueIndex(const QAbstractItemModel& model, int column, QObject* parent)
    : QObject(parent), m_model(model), m_column(column)
{
    connect(&model, &QAbstractItemModel::rowsInserted, this, &ColumnValueIndex::rowsInserted);
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &ColumnValueIndex::rowsRemoved);
    connect(&model, &QAbstractItemModel::dataChanged, this, &ColumnValueIndex::dataChanged);
    connect(&model, &QAbstractItemModel::modelReset, this, &ColumnValueIndex::reload);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &ColumnValueIndex::reload);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &ColumnValueIndex::reload);
    reload();
}

QString ColumnValueIndex::valueAt(int row) const
{
    return m_model.data(m_model.index(row, m_column), Qt::DisplayRole).toString();
}

void ColumnValueIndex::add(const QString& value)
{
    ++m_counts[value];
}

void ColumnValueIndex::drop(const QString& value)
{
    const auto it = m_counts.find(value);
    // A text leaves the hash only when its last row goes. With two rows of "A", removing one
    // leaves a count of 1, and contains("A") stays true.
    if (it != m_counts.end() && --it.value() <= 0)
        m_counts.erase(it);
}

void ColumnValueIndex::reload()
{
    m_values.clear();
    m_counts.clear();
    const int rows = m_model.rowCount();
    m_values.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        m_values.append(valueAt(row));
        add(m_values.constLast());
    }
}

void ColumnValueIndex::rowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = first; row <= last; ++row) {
        // Rows go in by ascending index, so each new entry's place in m_values matches its row in
        // the model.
        m_values.insert(row, valueAt(row));
        add(m_values.at(row));
    }
}

void ColumnValueIndex::rowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    // The texts come from m_values, which still holds them, so the model's rows are not read here.
    for (int row = first; row <= last; ++row)
        drop(m_values.at(row));
    m_values.remove(first, last - first + 1);
}

void ColumnValueIndex::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (topLeft.parent().isValid() || m_column < topLeft.column() ||
        m_column > bottomRight.column())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        QString value = valueAt(row);
        // An unchanged text leaves the counts as they were.
        if (value == m_values.at(row))
            continue;
        drop(m_values.at(row));
        add(value);
        m_values[row] = std::move(value);
    }
}
