/*
 * Helpers for the composition tests. They read the same order from the server through TestDatabase
 * and from CompositionPage's model, and both sides are written as "id|barcode" strings so lists
 * can be compared directly. Other helpers build expected row numbers, focus a row by barcode, or
 * replace the server's composition function.
 */
#include "CompositionTestHelpers.h"

#include "composition/CompositionPage.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"

#include <QTest>

qint64 OrderId(const TestDatabase& db, const QString& name)
{
    QString quoted = name;
    // Doubling single quotes keeps a name with an apostrophe inside one SQL string literal.
    quoted.replace(u'\'', QStringLiteral("''"));
    // replace(..., chr(5), '') strips the code-5 characters from the stored description before it
    // is compared with the name.
    return db
        .scalar(QStringLiteral("select document_id from documents_tree "
                               "where dockind_id = get_kind_id('ORDER_USL') "
                               "and replace(doc_descr, chr(5), '') = '%1'")
                    .arg(quoted))
        .toLongLong();
}

QStringList ServerItems(const TestDatabase& db, qint64 orderId)
{
    // coalesce turns a null barcode into an empty string, matching how ListedItems writes rows.
    return db.query(QStringLiteral("select id_zakaz, coalesce(barcode, '') "
                                   "from appl_scaner.get_scan_zakaz_list(%1)")
                        .arg(orderId));
}

QStringList ListedItems(const CompositionPage& page)
{
    QStringList rows;
    const CompositionModel& model = page.model();
    for (int row = 0; row < model.rowCount(); ++row)
        rows << QString::number(model.row(row).id) + u'|' + model.row(row).barcode;
    return rows;
}

QStringList ListedNumbers(const CompositionPage& page)
{
    QStringList numbers;
    const CompositionModel& model = page.model();
    for (int row = 0; row < model.rowCount(); ++row)
        numbers << model.index(row, CompositionModel::tlZakazListNum).data().toString();
    return numbers;
}

QStringList NumbersUpTo(int n)
{
    QStringList numbers;
    for (int i = 1; i <= n; ++i)
        numbers << QString::number(i);
    return numbers;
}

bool FocusBarcode(CompositionPage& page, const QString& barcode)
{
    // Rows are checked in model order, so the first row with that barcode is focused.
    for (int row = 0; row < page.model().rowCount(); ++row) {
        if (page.model().row(row).barcode == barcode) {
            page.focusRow(row);
            return true;
        }
    }
    return false;
}

void ReplaceCompositionFunction(const TestDatabase& db, const QString& body)
{
    // The signature must match the existing function's argument and result table, so only the body
    // changes.
    ReplaceServerFunction(
        db,
        "appl_scaner.get_scan_zakaz_list(order_id$ bigint) returns table (id_zakaz bigint, "
        "barcode text, nom text, types text, brend text, order_zr text, reklama integer, "
        "shot_name text, note text)",
        body);
}
