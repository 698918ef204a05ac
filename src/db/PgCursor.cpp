/*
 * Walks the rows of a RowTable built from one libpq result, stopping at its row count.
 */
#include "db/PgCursor.h"

namespace db {

PgCursor::PgCursor(PgResult result) : PgCursor(RowTable(std::move(result))) {}

PgCursor::PgCursor(RowTable table) : Cursor(table.columnNames()), m_table(std::move(table)) {}

void PgCursor::next()
{
    if (m_row < m_table.rowCount())
        ++m_row;
}

} // namespace db
