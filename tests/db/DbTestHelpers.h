#pragma once

#include "db/Query.h"
#include "db/Session.h"
#include "support/TestDatabase.h"

#include <QString>

// Small steps the database tests share.
namespace dbtest {

inline void logOn(db::Session& session, const TestDatabase& database)
{
    session.logOn(database.conninfo(), QString(), QString());
}

// Runs a statement without variables through the session.
inline void run(db::Session& session, const QString& sql)
{
    db::Query query(session);
    query.setText(sql);
    query.execute();
}

// The first column of the first row, read through the session.
inline QString scalar(db::Session& session, const QString& sql)
{
    db::Query query(session);
    query.setText(sql);
    query.execute();
    return query.eof() ? QString() : query.field(0).asString();
}

// The server process of the session, to watch or end it from another connection.
inline QString backendPid(db::Session& session)
{
    return scalar(session, QStringLiteral("select pg_backend_pid()"));
}

} // namespace dbtest
