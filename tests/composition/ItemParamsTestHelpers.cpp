/*
 * Helpers that drive and read the position editor TfrmPosition and read an item's state on the
 * server. ScanInto types a code and Return, as a scanner would. EditorShown puts the editor's
 * widgets into one string so a test can compare the whole state at once. The server helpers find
 * an item by barcode and return its stored parameters, barcode or history count.
 */
#include "ItemParamsTestHelpers.h"

#include "composition/TfrmPosition.h"
#include "support/TestDatabase.h"
#include "support/WindowTestHelpers.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

void ScanInto(QWidget* memo, const QString& code)
{
    // Focus is set first so the key events go to this widget.
    memo->setFocus();
    QTest::keyClicks(memo, code);
    QTest::keyClick(memo, Qt::Key_Return);
}

namespace {

// The radio buttons are named prefix plus index. Returns the first checked index, or -1 when none
// is checked.
int CheckedItem(QWidget* editor, const QString& prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        if (Child<QAbstractButton>(editor, prefix + QString::number(i)).isChecked())
            return i;
    }
    return -1;
}

QString Check(QWidget* editor, const QString& name)
{
    const auto& box = Child<QAbstractButton>(editor, name);
    // "1" or "0" for the checked state, followed by "-" when the box is disabled. For example, a
    // checked, disabled box gives "1-".
    return QString::number(int(box.isChecked())) + (box.isEnabled() ? "" : "-");
}

} // namespace

QString EditorShown(QWidget* editor)
{
    // The result of the cast is dereferenced without a check, so editor must be a TfrmPosition.
    auto& position = *qobject_cast<TfrmPosition*>(editor);
    const ItemParams sent = position.collectParams(QString());
    return QStringLiteral("services=%1%2 otkl=%3 recl=%4 chip=%5 box=%6 reason=%7 type=%8 "
                          "short=%9 notes=%10")
        .arg(CheckedItem(editor, "rgServices", 4))
        .arg(Child<QGroupBox>(editor, "rgServices").isEnabled() ? "" : "-")
        .arg(CheckedItem(editor, "rgOtkl", 3))
        .arg(Check(editor, "cbREclam"), Check(editor, "cbchip"), Check(editor, "cbbox"))
        .arg(int(!Child<QGroupBox>(editor, "gbReason").isHidden()))
        .arg(sent.type_usl)
        .arg(position.serviceShort(), Child<QPlainTextEdit>(editor, "eNotesAuto").toPlainText());
}

qint64 ItemId(const TestDatabase& db, const QString& barcode)
{
    // When several documents carry the barcode, the newest document id is used.
    return db
        .scalar(QStringLiteral("select p.document_id from doc_properties p "
                               "where p.docprop_id = get_docpropid_byname('BARCODE', 'ZAKAZ') "
                               "and p.doc_prop_str = '%1' order by p.document_id desc limit 1")
                    .arg(barcode))
        .toLongLong();
}

QString ServerParams(const TestDatabase& db, qint64 itemId)
{
    // concat_ws skips null arguments, which would shift the later fields. coalesce turns the
    // nullable responce and reason into empty strings so each field keeps its place between the
    // "|" separators.
    return db.scalar(
        QStringLiteral("select concat_ws('|', type_usl$, chip$, box$, recl$, note$, status$, "
                       "pre_reclamation$, coalesce(responce$::text, ''), "
                       "coalesce(reason$::text, ''), concurent$, is_full$, is_work_before$) "
                       "from appl_scaner.get_param_usl(%1)")
            .arg(itemId));
}

QString ServerBarcode(const TestDatabase& db, qint64 itemId)
{
    return db.scalar(
        QStringLiteral("select barcode$ from appl_scaner.get_param_usl(%1)").arg(itemId));
}

int HistoryCount(const TestDatabase& db, qint64 itemId)
{
    // Counts the item_history rows of this document.
    return db
        .scalar(
            QStringLiteral("select count(*) from item_history where document_id = %1").arg(itemId))
        .toInt();
}
