#include "db/Cursor.h"

#include "db/RowTable.h"

namespace db {

Cursor::Cursor(QStringList fieldNames) : m_names(std::move(fieldNames)) {}

int Cursor::fieldIndex(QAnyStringView name) const
{
    return RowTable::indexOf(m_names, name);
}

} // namespace db
