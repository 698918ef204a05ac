#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemModel;
class QModelIndex;

// The texts one column of a flat list model holds, kept up to date from the model's own
// signals (rows inserted, removed, changed, reset, reordered), so that asking whether a text
// is listed does not walk the rows.
class ColumnValueIndex : public QObject
{
public:
    ColumnValueIndex(const QAbstractItemModel& model, int column, QObject* parent = nullptr);

    bool contains(const QString& value) const { return m_counts.contains(value); }

private:
    QString valueAt(int row) const;
    void add(const QString& value);
    void drop(const QString& value);
    void reload();
    void rowsInserted(const QModelIndex& parent, int first, int last);
    void rowsRemoved(const QModelIndex& parent, int first, int last);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    const QAbstractItemModel& m_model;
    int m_column;
    // The column's text of each row, as last read: a changed row's old text leaves the
    // counts by it.
    QList<QString> m_values;
    QHash<QString, int> m_counts;
};
