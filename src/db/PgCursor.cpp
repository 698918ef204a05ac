#include "db/PgCursor.h"

namespace db {
namespace {

QStringList fieldNames(const PGresult* result)
{
    QStringList names;
    for (int i = 0; i < PQnfields(result); ++i)
        names.append(QString::fromUtf8(PQfname(result, i)));
    return names;
}

} // namespace

PgCursor::PgCursor(PgResult result)
    : Cursor(fieldNames(result.get())), m_result(std::move(result)),
      m_rowCount(PQntuples(m_result.get()))
{
    m_kinds.reserve(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        m_kinds.push_back(pgFieldKind(PQftype(m_result.get(), i)));
}

void PgCursor::next()
{
    if (m_row < m_rowCount)
        ++m_row;
}

Field PgCursor::field(int index) const
{
    PGresult* result = m_result.get();
    return Field(fieldName(index),
                 QByteArray::fromRawData(PQgetvalue(result, m_row, index),
                                         PQgetlength(result, m_row, index)),
                 PQgetisnull(result, m_row, index) != 0, m_kinds[index], m_result);
}

QByteArrayView PgCursor::utf8(int index) const
{
    return QByteArrayView(PQgetvalue(m_result.get(), m_row, index),
                          PQgetlength(m_result.get(), m_row, index));
}

bool PgCursor::isNull(int index) const
{
    return PQgetisnull(m_result.get(), m_row, index) != 0;
}

} // namespace db
