/*
 * Finds a field's index by name and remembers each found spelling, up to twice the field count, so
 * repeated lookups skip the case-insensitive search.
 */
#include "db/Cursor.h"

#include "db/RowTable.h"

namespace db {

Cursor::Cursor(QStringList fieldNames) : m_names(std::move(fieldNames)) {}

int Cursor::fieldIndex(QAnyStringView name) const
{
    for (const auto& [spelling, index] : m_spellings) {
        if (QAnyStringView::equal(spelling, name))
            return index;
    }
    const int index = RowTable::indexOf(m_names, name);
    if (index >= 0 && m_spellings.size() < 2 * m_names.size())
        m_spellings.append({name.toString(), index});
    return index;
}

} // namespace db
