#pragma once

#include <QString>

class TestDatabase;

// The one test double for a function of the server, for answers and failures the stand-in
// does not give. Made from the test's own connection: a session of the program that has
// already called the function in its open transaction may go on using the definition it saw,
// so replace it before, or end that transaction.

enum class FunctionLanguage
{
    PlPgSql, // the body is the statements between begin and end
    Sql,     // the body is the query
};

// Replaces the function given by its header ("schema.name(arguments) returns type", the
// arguments named as the program binds them) by one with this body. Also creates it when
// the name is free (after KeepServerFunctionAside).
void ReplaceServerFunction(const TestDatabase& db, const QString& header, const QString& body,
                           FunctionLanguage language = FunctionLanguage::PlPgSql);
// Renames the function ("schema.name(argument types)") to its name with "_orig", where a
// replacement's body can still call it.
void KeepServerFunctionAside(const TestDatabase& db, const QString& function);
// Renames the function away: calling it fails as on a broken server.
void BreakServerFunction(const TestDatabase& db, const QString& function);
