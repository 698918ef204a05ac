/*
 * Drives the item editor and reads the server's state back for the item composition tests. Codes
 * arrive key by key as a scanner types them, and PlayEditor's step language reaches widgets by
 * object name. EditorShown condenses the editor into one comparable line and uses collectParams to
 * read what a save would send. The query helpers put ids and barcodes straight into SQL run on the
 * TestDatabase. RecordBarcodeReplacements must run before the code under test replaces a barcode,
 * because the counters that BarcodeReplacementCalls and BarcodeReplacements read are created
 * there. EditByList and EditByScan arm a ScriptedDialog for "frmPosition" before the action that
 * opens the editor.
 */
#include "ItemParamsTestHelpers.h"

#include "CompositionTestHelpers.h"

#include "common/WorkMode.h"
#include "composition/CompositionPage.h"
#include "composition/item/PickEdit.h"
#include "composition/item/TfrmPosition.h"
#include "frame/BeginPage.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialog.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/WindowTestHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void ScanInto(QWidget* memo, const QString& code)
{
    // The focus is set first because a wedge scanner types into the focused control. The keys
    // themselves are sent to memo directly.
    memo->setFocus();
    QTest::keyClicks(memo, code);
    // The closing Enter marks the end of one code, as the scanner sends it.
    QTest::keyClick(memo, Qt::Key_Return);
}

namespace {

// Buttons are found by name as prefix plus index, from 0 to count-1, and the first checked index
// wins. For example, with only rgServices1 checked the result is 1. With none checked it is -1.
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
    // The result is "1" or "0" for the checked state, followed by "-" when the control is
    // disabled. For example, a checked but disabled chip box gives "1-".
    return QString::number(int(box.isChecked())) + (box.isEnabled() ? "" : "-");
}

} // namespace

QString EditorShown(QWidget* editor)
{
    // The widget must be the TfrmPosition itself. collectParams with an empty string gives the
    // values a save would send, so "type" shows the save's service code rather than a widget's
    // state.
    auto& position = *qobject_cast<TfrmPosition*>(editor);
    const ItemParams sent = position.collectParams(QString());
    // %1 and %2 sit side by side, so "-1-" means no service is checked and the group is disabled.
    // The multi-argument arg calls fill the remaining placeholders in order. reason is 1 while
    // gbReason is not hidden.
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
    // When several items have carried the barcode, ordering by document_id descending with limit 1
    // picks the newest one. The barcode is placed inside the quotes unescaped.
    return db
        .scalar(QStringLiteral("select p.document_id from doc_properties p "
                               "where p.docprop_id = get_docpropid_byname('BARCODE', 'ZAKAZ') "
                               "and p.doc_prop_str = '%1' order by p.document_id desc limit 1")
                    .arg(barcode))
        .toLongLong();
}

QString ServerParams(const TestDatabase& db, qint64 itemId)
{
    // PostgreSQL's concat_ws skips NULL arguments, so responce and reason are coalesced to empty
    // text to keep their places between the bars. value(0) takes the first row.
    return db
        .query(
            QStringLiteral("select concat_ws('|', type_usl$, chip$, box$, recl$, note$, status$, "
                           "pre_reclamation$, coalesce(responce$::text, ''), "
                           "coalesce(reason$::text, ''), concurent$, is_full$, is_work_before$) "
                           "from appl_scaner.get_param_usl(%1)")
                .arg(itemId))
        .value(0);
}

QString ServerBarcode(const TestDatabase& db, qint64 itemId)
{
    // The barcode comes from the same server function that ServerParams reads.
    return db.scalar(
        QStringLiteral("select barcode$ from appl_scaner.get_param_usl(%1)").arg(itemId));
}

int HistoryCount(const TestDatabase& db, qint64 itemId)
{
    // Every item_history row with the item's document id counts.
    return db
        .scalar(
            QStringLiteral("select count(*) from item_history where document_id = %1").arg(itemId))
        .toInt();
}

void PlayEditor(QWidget* editor, const QString& steps)
{
    // Steps are split on blanks with empty parts skipped, so no step's text can hold a blank. A
    // step with no known prefix, such as "8000000000101", is scanned into memScan.
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith("click:")) {
            Child<QAbstractButton>(editor, step.mid(6)).click();
        } else if (step.startsWith("pick:")) {
            const QString pick = step.mid(5);
            // For "pick:peReason=2", section 0 gives the name "peReason" and section 1 gives index
            // 2.
            Child<PickEdit>(editor, pick.section(u'=', 0, 0))
                .setCurrentIndex(pick.section(u'=', 1).toInt());
        } else if (step.startsWith("type:")) {
            // The name is what precedes the first '=' after "type:". The text is everything after
            // that '=', including any further '='.
            auto& edit = Child<QLineEdit>(editor, step.mid(5).section(u'=', 0, 0));
            // keyClicks inserts at the cursor, so the edit is emptied first and the typed text
            // replaces the old content.
            edit.clear();
            QTest::keyClicks(&edit, step.section(u'=', 1));
        } else if (step.startsWith("note:")) {
            auto& notes = Child<QPlainTextEdit>(editor, "mNotes");
            notes.setFocus();
            // The note text is appended after whatever the operator's note already holds.
            notes.moveCursor(QTextCursor::End);
            QTest::keyClicks(&notes, step.mid(5));
        } else {
            ScanInto(&Child<QWidget>(editor, "memScan"), step);
        }
    }
}

// The parentless timer polls the active modal widget every 10 ms. The poll fires only while an
// event loop runs, such as inside another dialog's exec.
ModalWatch::ModalWatch(const QString& objectName) : m_name(objectName), m_timer(new QTimer)
{
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal && modal->objectName() == m_name) {
            ++m_appeared;
            // reject hides the dialog at once and ends its exec, so the test goes on and one
            // appearance is counted once.
            modal->reject();
        }
    });
    m_timer->start(10);
}

ModalWatch::~ModalWatch()
{
    // Deleting the timer stops it, so the lambda that captures this cannot run after the watch is
    // gone.
    delete m_timer;
}

void RecordBarcodeReplacements(const TestDatabase& db)
{
    db.exec(QStringLiteral(
        "create sequence barcode_replacement_calls; "
        "create table barcode_replacements (item bigint, old_code text, new_code text)"));
    // This must come before the replacement, because the new body calls the original under the
    // name update_barcode_usl_orig.
    KeepServerFunctionAside(db, "appl_scaner.update_barcode_usl(bigint, text, text)");
    // A PostgreSQL nextval is not undone by a rollback, but the insert is. The sequence therefore
    // counts every call, while the table keeps only the committed ones.
    ReplaceServerFunction(
        db,
        "appl_scaner.update_barcode_usl(id_zakaz$ bigint, barcode_old$ text, barcode_new$ text) "
        "returns integer",
        "perform nextval('barcode_replacement_calls'); "
        "insert into barcode_replacements values (id_zakaz$, barcode_old$, barcode_new$); "
        "return appl_scaner.update_barcode_usl_orig(id_zakaz$, barcode_old$, barcode_new$);");
}

int BarcodeReplacementCalls(const TestDatabase& db)
{
    // Before the first nextval, is_called is false and last_value holds the start value, so the
    // case gives 0. After two calls it gives 2.
    return db
        .scalar(QStringLiteral("select case when is_called then last_value else 0 end "
                               "from barcode_replacement_calls"))
        .toInt();
}

QStringList BarcodeReplacements(const TestDatabase& db)
{
    // NULL codes appear as empty text, so a call with no old barcode reads "item||new".
    return db.query(QStringLiteral(
        "select item, coalesce(old_code, ''), coalesce(new_code, '') from barcode_replacements"));
}

bool EditByList(MainWindowFixture& f, const QString& barcode, std::function<void(QWidget*)> script)
{
    // The row must be found and focused on the composition page first. Otherwise nothing is armed
    // and the action is not triggered.
    if (!FocusBarcode(f.child<CompositionPage>("tsZakaz"), barcode))
        return false;
    // The script is armed before the action, so it is waiting when the editor appears.
    ScriptedDialog play(QStringLiteral("frmPosition"), std::move(script));
    // The && stops at a failed trigger, so play.ran() is consulted only after the action ran.
    return TriggerAction(&f.window(), "aaInfo") && play.ran();
}

bool EditByScan(MainWindowFixture& f, const QString& code, std::function<void(QWidget*)> script)
{
    auto& begin = f.child<BeginPage>("tsBegin");
    // The work mode is set before the scan, because the scan's handling depends on it.
    begin.setWorkMode(wmCartridgeCheck);
    // Without an editor no event loop runs, so the script's deadline cannot pass.
    ScriptedDialog play(QStringLiteral("frmPosition"), std::move(script));
    ScanInto(begin.scanControl(), code);
    return play.ran();
}

std::function<void(QWidget*)> Steps(const QString& steps)
{
    // steps is captured by value because the returned function outlives this call.
    return [steps](QWidget* editor) {
        PlayEditor(editor, steps);
        // A step such as the OK command may already have closed the editor. Cancel is clicked only
        // while it is still shown.
        if (editor->isVisible())
            Child<QPushButton>(editor, "bCancel").click();
    };
}
