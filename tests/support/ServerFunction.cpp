#include "support/ServerFunction.h"

#include "support/TestDatabase.h"

namespace {

// "schema.name(argument types)" -> "name".
QString BareName(const QString& function)
{
    const QString name = function.left(function.indexOf(u'('));
    return name.mid(name.lastIndexOf(u'.') + 1);
}

} // namespace

void ReplaceServerFunction(const TestDatabase& db, const QString& header, const QString& body,
                           FunctionLanguage language)
{
    const bool plpgsql = language == FunctionLanguage::PlPgSql;
    db.exec(QStringLiteral("create or replace function %1 language %2 as $fn$ %3 $fn$")
                .arg(header, plpgsql ? QStringLiteral("plpgsql") : QStringLiteral("sql"),
                     plpgsql ? QStringLiteral("begin %1 end").arg(body) : body));
}

void KeepServerFunctionAside(const TestDatabase& db, const QString& function)
{
    db.exec(
        QStringLiteral("alter function %1 rename to %2_orig").arg(function, BareName(function)));
}

void BreakServerFunction(const TestDatabase& db, const QString& function)
{
    db.exec(
        QStringLiteral("alter function %1 rename to %2_broken").arg(function, BareName(function)));
}
