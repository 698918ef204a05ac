/*
 * Changes server functions through the test's superuser connection. ReplaceServerFunction creates
 * or replaces a function, then gives every overload of that name the owner, security-definer mode,
 * search_path and grant used for the workstation role. The two rename helpers move a function
 * aside under a suffixed name in its own schema.
 */
#include "support/ServerFunction.h"

#include "support/TestDatabase.h"

namespace {

// "schema.name(argument types)" -> "name".
QString BareName(const QString& function)
{
    // Example: "app.fn(integer)" is cut to "app.fn" and then "fn". Without a dot, lastIndexOf
    // gives -1 and mid(0) keeps the whole name.
    const QString name = function.left(function.indexOf(u'('));
    return name.mid(name.lastIndexOf(u'.') + 1);
}

} // namespace

void ReplaceServerFunction(const TestDatabase& db, const QString& header, const QString& body,
                           FunctionLanguage language)
{
    // A PL/pgSQL body is wrapped in begin…end, while an SQL body is used as written. Both are
    // quoted with $fn$, so the body must not contain that tag.
    const bool plpgsql = language == FunctionLanguage::PlPgSql;
    db.exec(QStringLiteral("create or replace function %1 language %2 as $fn$ %3 $fn$")
                .arg(header, plpgsql ? QStringLiteral("plpgsql") : QStringLiteral("sql"),
                     plpgsql ? QStringLiteral("begin %1 end").arg(body) : body));
    // The stand-in is what the server's own function is to the workstation's login: owned
    // by the server's owner, run as the owner with a fixed search_path, callable by the
    // workstation role.
    const QString qualified = header.left(header.indexOf(u'('));
    // A header without a schema is taken to be in public.
    const QString schema =
        qualified.contains(u'.') ? qualified.section(u'.', 0, 0) : QStringLiteral("public");
    // Returns without changing anything when the cluster has no scan_owner role. The loop covers
    // every function of that name in the schema, not only the one just replaced.
    db.exec(QStringLiteral(
                "do $do$ declare f regprocedure; begin "
                "if not exists (select from pg_roles where rolname = 'scan_owner') then return; "
                "end if; "
                "for f in select p.oid from pg_proc p join pg_namespace n on n.oid = "
                "p.pronamespace where n.nspname = '%1' and p.proname = '%2' loop "
                "execute format('alter function %s owner to scan_owner', f); "
                "execute format('alter function %s security definer "
                "set search_path = public, pg_temp', f); "
                "execute format('grant execute on function %s to scan_workstation', f); "
                "end loop; end $do$")
                .arg(schema, BareName(qualified + u'(')));
}

void KeepServerFunctionAside(const TestDatabase& db, const QString& function)
{
    // Example: "public.f(integer)" becomes f_orig. The new name carries no schema, so the function
    // stays where it was.
    db.exec(
        QStringLiteral("alter function %1 rename to %2_orig").arg(function, BareName(function)));
}

void BreakServerFunction(const TestDatabase& db, const QString& function)
{
    db.exec(
        QStringLiteral("alter function %1 rename to %2_broken").arg(function, BareName(function)));
}
