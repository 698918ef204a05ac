/*
 * Wraps a libpq result in a table that copies share. The constructor reads the column names and
 * field kinds once into a Rows block held by shared_ptr, and each Field made from a cell holds
 * that block too, so the result's memory outlives the query. Cells are read straight from the
 * PGresult with no bounds checks: the caller checks row and column first.
 */
#include "db/RowTable.h"

#include "db/PgResult.h"

namespace db {
namespace {

QStringList columnNamesOf(const PGresult* result)
{
    QStringList names;
    // A null result gives no names, so the kinds loop runs zero times and the table has no
    // columns.
    if (!result)
        return names;
    for (int i = 0; i < PQnfields(result); ++i)
        names.append(QString::fromUtf8(PQfname(result, i)));
    return names;
}

// Returned by reference for a default-constructed table, which has no Rows block.
const QStringList NoNames;

} // namespace

struct RowTable::Rows
{
    explicit Rows(std::shared_ptr<pg_result> rows)
        : result(std::move(rows)), names(columnNamesOf(result.get()))
    {
        kinds.reserve(static_cast<std::size_t>(names.size()));
        for (int i = 0; i < names.size(); ++i)
            kinds.push_back(pgFieldKind(PQftype(result.get(), i)));
    }

    std::shared_ptr<pg_result> result;
    QStringList names;
    std::vector<Field::Kind> kinds;
};

// m_result is taken from m_rows after it is built, which works because m_rows is declared before
// m_result. A null result gives zero rows.
RowTable::RowTable(std::shared_ptr<pg_result> result)
    : m_rows(std::make_shared<const Rows>(std::move(result))), m_result(m_rows->result.get()),
      m_rowCount(m_result ? PQntuples(m_result) : 0)
{
}

const QStringList& RowTable::columnNames() const
{
    return m_rows ? m_rows->names : NoNames;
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
    return QByteArrayView(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

bool RowTable::isNull(int row, int column) const
{
    return PQgetisnull(m_result, row, column) != 0;
}

Field RowTable::field(int row, int column) const
{
    const QByteArrayView bytes = utf8(row, column);
    // The bytes are not copied: fromRawData points into the PGresult, and passing m_rows to the
    // Field keeps that memory alive.
    return Field(&m_rows->names[column], QByteArray::fromRawData(bytes.data(), bytes.size()),
                 isNull(row, column), m_rows->kinds[static_cast<std::size_t>(column)], m_rows);
}

} // namespace db
