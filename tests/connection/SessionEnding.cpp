/*
 * Sets up server objects that end a workstation's backend at chosen points, and removes them
 * again. The constructor creates the table end_session_armed and the function
 * end_session_if_armed, which does nothing while that table is empty. insideFunction and
 * afterWriting route a function or a table through that function, and each pushes the SQL that
 * reverses its change onto m_undo. arm inserts a row into the table; undo empties it and then runs
 * the pushed statements in order. now ends every other session at once, and DataFingerprint
 * digests all user tables so a test can see that nothing changed.
 */
#include "SessionEnding.h"

#include "support/TestDatabase.h"

namespace {

// Unqualified names fall back to public, e.g. "documents.docf_delete_2" gives "documents" and
// "add_barcode" gives "public".
QString SchemaOf(const QString& qualified)
{
    return qualified.contains(u'.') ? qualified.section(u'.', 0, 0) : QStringLiteral("public");
}

// The part after the last dot, e.g. "documents.docf_delete_2" gives "docf_delete_2". A name
// without a dot comes back whole.
QString NameOf(const QString& qualified)
{
    return qualified.section(u'.', -1);
}

} // namespace

SessionEnding::SessionEnding(const TestDatabase& db) : m_db(db)
{
    // The signal is taken at the next check for interrupts, which the sleep makes certain.
    // Ending the session is the test's doing, as an administrator's would be: the function
    // runs as the superuser that makes it, also where the server's owner calls it (inside a
    // function that runs as the owner, who may not end the service login's session).
    m_db.exec(QStringLiteral(
        "create table public.end_session_armed (armed boolean); "
        "create function public.end_session_if_armed() returns boolean language plpgsql "
        "security definer set search_path = public, pg_temp as "
        "$fn$ begin if exists (select 1 from public.end_session_armed) then "
        "perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(30); end if; "
        "return true; end $fn$"));
}

void SessionEnding::now() const
{
    // Leaves out the test's own connection and only touches sessions on the current database.
    m_db.exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                             "where datname = current_database() and pid <> pg_backend_pid()"));
}

void SessionEnding::insideFunction(const QString& function)
{
    // Each overload is renamed away and called by one of the same signature that first
    // ends the session when armed.
    const QString overloads = QStringLiteral("from pg_proc p join pg_namespace n on "
                                             "n.oid = p.pronamespace where n.nspname = lower('%1') "
                                             "and p.proname = lower('%2')")
                                  .arg(SchemaOf(function), NameOf(function));
    // e.g. "appl_scaner.add_barcode" keeps its body as "add_barcode_before_ending". The wrapper
    // made under the old name calls end_session_if_armed first and then, in a lateral join, the
    // kept body with $1..$n. Coalesce covers a function without arguments, where the generated
    // list is null.
    const QString real = NameOf(function).toLower() + QStringLiteral("_before_ending");
    m_db.exec(
        QStringLiteral(
            "do $do$ declare r record; begin for r in select p.oid, n.nspname, p.proname, "
            "pg_get_function_arguments(p.oid) args, pg_get_function_result(p.oid) res, "
            "(select string_agg('$' || i, ', ') from generate_series(1, p.pronargs) i) passed "
            "%1 loop "
            "execute format('alter function %s rename to %I', r.oid::regprocedure, '%2'); "
            "execute format('create function %I.%I(%s) returns %s language sql as %L', "
            "r.nspname, r.proname, r.args, r.res, format('select r.* from (select "
            "public.end_session_if_armed()) armed, lateral %I.%I(%s) r', r.nspname, '%2', "
            "coalesce(r.passed, ''))); end loop; end $do$")
            .arg(overloads, real));
    // At undo time the query finds the wrappers under the original name. Each one is dropped by
    // its oid, and the kept body is renamed back. The statement is recorded now so that undo runs
    // it even if the test fails later.
    m_undo << QStringLiteral(
                  "do $do$ declare r record; begin for r in select p.oid, n.nspname, "
                  "pg_get_function_identity_arguments(p.oid) args %1 loop "
                  "execute format('drop function %s', r.oid::regprocedure); "
                  "execute format('alter function %I.%I(%s) rename to %I', r.nspname, '%2', "
                  "r.args, '%3'); end loop; end $do$")
                  .arg(overloads, real, NameOf(function).toLower());
}

void SessionEnding::afterWriting(const QString& table)
{
    // A statement-level AFTER trigger, so the change is already made when the session ends and is
    // never committed. The null it returns is ignored for AFTER triggers.
    m_db.exec(QStringLiteral("create function public.end_session_after_write() returns trigger "
                             "language plpgsql as $fn$ begin perform "
                             "public.end_session_if_armed(); return null; end $fn$; "
                             "create trigger end_session_after_write after insert or update or "
                             "delete on %1 for each statement "
                             "execute function public.end_session_after_write()")
                  .arg(table));
    // The trigger is dropped before its function, which cannot go while the trigger uses it.
    m_undo << QStringLiteral("drop trigger end_session_after_write on %1; "
                             "drop function public.end_session_after_write()")
                  .arg(table);
}

void SessionEnding::arm() const
{
    m_db.exec(QStringLiteral("insert into public.end_session_armed values (true)"));
}

void SessionEnding::undo()
{
    // Disarmed first, so no session is ended while the wrappers and the trigger are taken away.
    m_db.exec(QStringLiteral("delete from public.end_session_armed"));
    for (const QString& statement : std::as_const(m_undo))
        m_db.exec(statement);
    m_undo.clear();
}

// For each ordinary table outside the system schemas, query_to_xml runs an md5 over the table's
// rows as text, sorted so that row order doesn't matter. xpath then pulls the hash out. An empty
// table hashes the empty string. Results are ordered by table and joined one per line.
QString DataFingerprint(const TestDatabase& db)
{
    return db
        .query(QStringLiteral(
            "select c.oid::regclass, (xpath('/row/h/text()', query_to_xml(format("
            "'select md5(coalesce(string_agg(t::text, ''|'' order by t::text), '''')) h "
            "from %s t', c.oid::regclass), false, true, '')))[1]::text "
            "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
            "where c.relkind = 'r' and n.nspname not in ('pg_catalog', 'information_schema') "
            "order by 1"))
        .join(u'\n');
}
