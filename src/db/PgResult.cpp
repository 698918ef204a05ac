/*
 * Maps server type oids of result columns to Field kinds and turns a failed libpq result into an
 * Error. Errors with a primary message carry detail, hint, SQLSTATE and context; libpq's own
 * failures carry only their message text.
 */
#include "db/PgResult.h"

#include <QStringList>

namespace db {
namespace {

// Type oids of the server's built-in types (pg_type.dat).
enum : Oid
{
    BoolOid = 16,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

QString errorField(const PGresult* result, int field)
{
    // An absent field comes back as a null pointer, which gives an empty string.
    return QString::fromUtf8(PQresultErrorField(result, field)).trimmed();
}

} // namespace

Field::Kind pgFieldKind(Oid type)
{
    switch (type) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return Field::Kind::Number;
    case BoolOid:
        return Field::Kind::Boolean;
    case DateOid:
    case TimestampOid:
    case TimestampTzOid:
        return Field::Kind::Date;
    // Every oid not listed above, user types included, reads as text.
    default:
        return Field::Kind::Text;
    }
}

Error pgResultError(const PGresult* result, PGconn* connection)
{
    const QString primary = result ? errorField(result, PG_DIAG_MESSAGE_PRIMARY) : QString();
    // A null result, or one without a primary message, is a failure on the libpq side.
    if (primary.isEmpty()) {
        // libpq's own failures (a broken connection) have no fields, only a message.
        const char* text = result ? PQresultErrorMessage(result) : "";
        // Falls back to the connection's message when the result has none or there is no result.
        if (!*text)
            text = PQerrorMessage(connection);
        return Error(QString::fromUtf8(text).trimmed(),
                     result ? errorField(result, PG_DIAG_SQLSTATE) : QString());
    }
    // Primary message first, then detail and hint when present, one per line.
    QStringList lines{primary};
    for (int field : {PG_DIAG_MESSAGE_DETAIL, PG_DIAG_MESSAGE_HINT}) {
        const QString text = errorField(result, field);
        if (!text.isEmpty())
            lines.append(text);
    }
    return Error(lines.join(QLatin1Char('\n')), errorField(result, PG_DIAG_SQLSTATE),
                 errorField(result, PG_DIAG_CONTEXT));
}

} // namespace db
