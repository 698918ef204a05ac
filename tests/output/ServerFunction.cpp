/*
 * Wraps a PL/pgSQL body into a "create or replace function" statement and runs it on the test
 * database.
 */
#include "ServerFunction.h"

#include "support/TestDatabase.h"

void ReplaceServerFunction(const TestDatabase& db, const QString& header, const QString& body)
{
    // Dollar quoting with the $fn$ tag lets the body hold single quotes without escaping them.
    db.exec(
        QStringLiteral("create or replace function %1 language plpgsql as $fn$ begin %2 end $fn$")
            .arg(header, body));
}
