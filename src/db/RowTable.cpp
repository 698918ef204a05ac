#include "db/RowTable.h"

#include "db/PgResult.h"

namespace db {
namespace {

QStringList columnNamesOf(const PGresult* result)
{
    QStringList names;
    if (!result)
        return names;
    for (int i = 0; i < PQnfields(result); ++i)
        names.append(QString::fromUtf8(PQfname(result, i)));
    return names;
}

} // namespace

RowTable::RowTable(std::shared_ptr<pg_result> result)
    : m_result(std::move(result)), m_names(columnNamesOf(m_result.get())),
      m_rowCount(m_result ? PQntuples(m_result.get()) : 0)
{
    m_kinds.reserve(m_names.size());
    for (int i = 0; i < m_names.size(); ++i)
        m_kinds.push_back(pgFieldKind(PQftype(m_result.get(), i)));
}

int RowTable::indexOf(const QStringList& names, QAnyStringView name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (QAnyStringView::compare(names[i], name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QByteArrayView RowTable::utf8(int row, int column) const
{
    return QByteArrayView(PQgetvalue(m_result.get(), row, column),
                          PQgetlength(m_result.get(), row, column));
}

bool RowTable::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column) != 0;
}

Field RowTable::field(int row, int column) const
{
    const QByteArrayView bytes = utf8(row, column);
    return Field(m_names[column], QByteArray::fromRawData(bytes.data(), bytes.size()),
                 isNull(row, column), m_kinds[static_cast<std::size_t>(column)], m_result);
}

} // namespace db
