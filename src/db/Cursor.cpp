#include "db/Cursor.h"

namespace db {

Cursor::Cursor(QStringList fieldNames) : m_names(std::move(fieldNames)) {}

int Cursor::fieldIndex(QAnyStringView name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (QAnyStringView::compare(m_names[i], name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace db
