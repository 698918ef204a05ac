/*
 * Reads the test database's state into a ServerSnapshot, reducing most of it to md5 digests of
 * rows cast to text and sorted, so two snapshots match exactly when the rows match. take computes
 * one digest per order over the documents of its recursive tree with their properties and events,
 * one for all remaining documents, one per listed reference table, plus the barcode rows, items
 * sharing a barcode within a parent, and the item count. ProgramSession::read looks at pg_locks
 * and pg_stat_activity for the database's other connections.
 */
#include "ServerSnapshot.h"

#include "support/TestDatabase.h"

namespace {

// Each document of an order's tree with the order it belongs to.
const QString OrderTrees = QStringLiteral(
    "with recursive tree(root, id) as ("
    "  select document_id, document_id from documents_tree"
    "   where dockind_id = get_kind_id('ORDER_USL')"
    "  union all"
    "  select t.root, d.document_id from documents_tree d join tree t on d.parent_id = t.id) ");

// Ordering by the row text makes the digest independent of physical row order; coalesce turns an
// empty table into the md5 of '' so the result is never null.
QString digestOf(const TestDatabase& db, const QString& table)
{
    return db.scalar(QStringLiteral("select md5(coalesce(string_agg(t::text, '|' order by "
                                    "t::text), '')) from %1 t")
                         .arg(table));
}

} // namespace

ServerSnapshot ServerSnapshot::take(const TestDatabase& db)
{
    ServerSnapshot s;
    // Each result row comes back as text with its columns separated by '|', root id first, then
    // the digest over that tree's document rows, properties and events.
    const QStringList orders =
        db.query(OrderTrees +
                 QStringLiteral("select root, md5(string_agg(x, '|' order by x)) from ("
                                "  select t.root, d::text as x from tree t"
                                "    join documents_tree d on d.document_id = t.id"
                                "  union all select t.root, p::text from tree t"
                                "    join doc_properties p on p.document_id = t.id"
                                "  union all select t.root, e::text from tree t"
                                "    join doc_events e on e.document_id = t.id) s group by root"));
    for (const QString& row : orders)
        s.orders.insert(row.section(u'|', 0, 0).toLongLong(), row.section(u'|', 1));
    // Covers every document that belongs to no order's tree, that is, with no ORDER_USL document
    // above it.
    s.outsideOrders = db.scalar(
        OrderTrees +
        QStringLiteral("select md5(coalesce(string_agg(d::text, '|' order by d::text), '')) "
                       "from documents_tree d where d.document_id not in (select id from tree)"));
    QStringList reference;
    // Joined with spaces in this fixed order, so a change in any one table changes the string.
    for (const char* table : {"appl_user.users", "appl_user.filials", "nomenclature", "brands",
                              "nom_types", "vocabs", "service_types", "materials"})
        reference << digestOf(db, QLatin1String(table));
    s.reference = reference.join(u' ');
    // Whole rows as text, ordered, so a later snapshot can be checked for every earlier barcode.
    s.barcodes = db.query(QStringLiteral("select b::text from barcodes b order by 1"));
    // Groups ZAKAZ items by parent and BARCODE property; only pairs held by more than one item are
    // listed.
    s.duplicatedItems = db.query(QStringLiteral(
        "select parent_id, documents.get_str(document_id, 'BARCODE') as code, count(*) "
        "from documents_tree where dockind_id = get_kind_id('ZAKAZ') "
        "and documents.get_str(document_id, 'BARCODE') is not null "
        "group by 1, 2 having count(*) > 1 order by 1, 2"));
    s.items = db.scalar(QStringLiteral("select count(*) from documents_tree where dockind_id = "
                                       "get_kind_id('ZAKAZ')"))
                  .toInt();
    return s;
}

ProgramSession ProgramSession::read(const TestDatabase& db)
{
    ProgramSession p;
    // Advisory locks taken with a single bigint key have objsubid 1; only this database's locks
    // are counted.
    p.documentLocks =
        db.scalar(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and "
                                 "objsubid = 1 and database = (select oid from pg_database where "
                                 "datname = current_database())"))
            .toInt();
    // A backend has a transaction id only once it has written in its open transaction; the test's
    // own connection is excluded by pid.
    p.uncommittedChange =
        db.scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = "
                                 "current_database() and pid <> pg_backend_pid() and "
                                 "backend_xid is not null"))
            .toInt() > 0;
    return p;
}
