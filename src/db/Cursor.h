#pragma once

#include "db/Field.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace db {

class RowTable;

// The rows a statement returned, read forward one at a time.
class Cursor
{
public:
    explicit Cursor(QStringList fieldNames);
    virtual ~Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    virtual bool eof() const = 0;
    virtual void next() = 0;
    // A field of the current row; the caller has checked the index and eof().
    virtual Field field(int index) const = 0;
    // The same field's bytes as the server sent them (empty for NULL) and whether it is
    // NULL, without making a Field; the bytes stay valid until next().
    virtual QByteArrayView utf8(int index) const = 0;
    virtual bool isNull(int index) const = 0;
    // All the rows, whatever the current one, as a table that outlives the cursor.
    virtual RowTable table() const = 0;

    int fieldCount() const { return static_cast<int>(m_names.size()); }
    const QString& fieldName(int index) const { return m_names.at(index); }
    // -1 when the rows have no such field; names compare without regard to case.
    int fieldIndex(QAnyStringView name) const;

private:
    QStringList m_names;
    // The names asked for, as spelled, with their field: callers ask for the same few names
    // on every row, and an exact comparison finds them again without folding case.
    mutable QList<std::pair<QString, int>> m_spellings;
};

} // namespace db
