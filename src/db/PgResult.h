#pragma once

#include "db/Error.h"
#include "db/Field.h"

#include <libpq-fe.h>

#include <memory>

namespace db {

// A libpq result, freed with the last owner (rows read from it keep it alive).
using PgResult = std::shared_ptr<PGresult>;

inline PgResult adoptResult(PGresult* result)
{
    return PgResult(result, PQclear);
}

// How a column of this server type reads as a Field.
Field::Kind pgFieldKind(Oid type);

// The server's error of a failed result: primary message, detail and hint as its message,
// the context lines (the server's call stack) apart; SQLSTATE alongside.
Error pgResultError(const PGresult* result, PGconn* connection);

} // namespace db
