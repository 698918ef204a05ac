#pragma once

#include "db/Cursor.h"
#include "db/PgResult.h"
#include "db/RowTable.h"

namespace db {

// The rows of one libpq result; libpq has them all in memory already.
class PgCursor : public Cursor
{
public:
    explicit PgCursor(PgResult result);

    bool eof() const override { return m_row >= m_table.rowCount(); }
    void next() override;
    Field field(int index) const override { return m_table.field(m_row, index); }
    QByteArrayView utf8(int index) const override { return m_table.utf8(m_row, index); }
    bool isNull(int index) const override { return m_table.isNull(m_row, index); }
    RowTable table() const override { return m_table; }

private:
    explicit PgCursor(RowTable table);

    RowTable m_table;
    int m_row = 0;
};

} // namespace db
