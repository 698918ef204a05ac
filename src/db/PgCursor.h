#pragma once

#include "db/Cursor.h"
#include "db/PgResult.h"

#include <vector>

namespace db {

// The rows of one libpq result; libpq has them all in memory already.
class PgCursor : public Cursor
{
public:
    explicit PgCursor(PgResult result);

    bool eof() const override { return m_row >= m_rowCount; }
    void next() override;
    Field field(int index) const override;
    QByteArrayView utf8(int index) const override;
    bool isNull(int index) const override;

private:
    PgResult m_result;
    std::vector<Field::Kind> m_kinds;
    int m_rowCount;
    int m_row = 0;
};

} // namespace db
