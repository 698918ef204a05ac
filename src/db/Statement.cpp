/*
 * Keeps a process-wide list of the Statement objects alive now: each constructor appends itself
 * and each destructor removes itself.
 */
#include "db/Statement.h"

namespace db {

namespace {

QList<const Statement*>& catalogue()
{
    // A function-local static exists before any namespace-scope Statement registers, whatever the
    // order of static initialization.
    static QList<const Statement*> statements;
    return statements;
}

} // namespace

Statement::Statement(QString name, QString oracleText, QString postgresText,
                     QList<Declared> variables)
    : name(std::move(name)), oracleText(std::move(oracleText)),
      postgresText(std::move(postgresText)), variables(std::move(variables))
{
    catalogue().append(this);
}

Statement::~Statement()
{
    catalogue().removeOne(this);
}

const QList<const Statement*>& StatementCatalogue()
{
    return catalogue();
}

} // namespace db
