#pragma once

#include "db/Field.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QStringList>

#include <memory>
#include <vector>

struct pg_result;

namespace db {

// All the rows a statement returned, kept as the server sent them and read by row and
// column number in any order. Copies share the rows, which stay while a copy is kept (also
// after the query is closed or run again). An empty table has no rows and no columns.
class RowTable
{
public:
    RowTable() = default;
    explicit RowTable(std::shared_ptr<pg_result> result);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return static_cast<int>(columnNames().size()); }
    const QStringList& columnNames() const;
    // -1 when there is no such column; names compare without regard to case.
    int columnIndex(QAnyStringView name) const { return indexOf(columnNames(), name); }
    // The same look-up in any list of column names.
    static int indexOf(const QStringList& names, QAnyStringView name);

    // The caller has checked both numbers. The bytes (UTF-8 text; empty for NULL) stay valid
    // as long as the table.
    QByteArrayView utf8(int row, int column) const;
    bool isNull(int row, int column) const;
    // The same as a Field, read as its column's type; it keeps the rows alive.
    Field field(int row, int column) const;

private:
    // The rows with their columns' names and kinds, kept alive by every copy and field.
    struct Rows;

    std::shared_ptr<const Rows> m_rows;
    pg_result* m_result = nullptr;
    int m_rowCount = 0;
};

} // namespace db
