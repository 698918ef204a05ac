/*
 * Tests how the item-parameters editor handles failures, reaching it either by scanning a barcode
 * or by opening the processing order and picking the item's row from the list. Each test first
 * breaks or replaces one server function in a fresh TestDatabase and only then builds the
 * MainWindowFixture, so the window works against the altered server from its first call. It then
 * records message boxes and checks the box text, the log lines, the unsaved-changes state and what
 * the server holds. The data-driven tests run once per way through AddWays, and cleanup checks
 * after each test that no window was left open.
 */
#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"

#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "composition/item/ItemParamsOperations.h"
#include "composition/item/PickEdit.h"
#include "db/Error.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/SecondSession.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Client name of the processing order that the list way opens; the items edited here are found in
// its composition list.
const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
// Expected both when the read fails and, in saveFails, when the save fails, so the two failures
// show the same box text.
const QString ReadFailed = QStringLiteral("Ошибка при получении данных по услуге!");

// The lines of this run's log that begin with that text (after mark and time stamp).
QStringList Logged(MainWindowFixture& f, const QString& start)
{
    // Lines of this run that start with this prefix are collected; tests count them to require
    // exactly one log line, or none, per failure.
    QStringList found;
    // Builds the prefix a logged line would carry for this text, using a blank as the mark, so
    // startsWith compares against the text that follows the mark and the time stamp.
    const QString marked = f.logLine(u' ', start);
    for (const QString& line : f.logLines()) {
        if (line.startsWith(marked))
            found << line;
    }
    return found;
}

// Opens the item by the way the row names: "scan" or "list" (the order is opened first).
bool Edit(MainWindowFixture& f, const QString& way, const QString& barcode,
          std::function<void(QWidget*)> script)
{
    // Any way other than "scan" takes the list path. Because of the &&, EditByList is never
    // reached when the order fails to open, and Edit then returns false.
    if (way == "scan")
        return EditByScan(f, barcode, std::move(script));
    return f.openOrder(wmProcessing, Delta) && EditByList(f, barcode, std::move(script));
}

void AddWays()
{
    // The row names become the test tags, and the "way" value is what Edit and the per-test
    // branches compare against.
    QTest::addColumn<QString>("way");
    QTest::newRow("scan path") << "scan";
    QTest::newRow("list path") << "list";
}

// The server's save answers with a refusal code instead of saving.
void RefuseSaves(const TestDatabase& db, int code)
{
    // The real save is kept aside before it is replaced. The replacement has the same argument
    // types, and its body "select <code>" writes nothing and only returns the code; for example,
    // -3 gives the body "select -3".
    KeepServerFunctionAside(db, "appl_scaner.update_param_usl(bigint, integer, integer, integer, "
                                "integer, numeric, numeric, text, text, integer, integer, "
                                "integer, integer, integer, integer)");
    ReplaceServerFunction(
        db,
        "appl_scaner.update_param_usl(id_zakaz$ bigint, type_usl$ integer, chip$ integer, "
        "box$ integer, recl$ integer, cost$ numeric, cost_price$ numeric, note$ text, "
        "status$ text, pre_reclamation$ integer, responce$ integer, reason$ integer, "
        "concurent$ integer, is_full$ integer, is_work_before$ integer) returns integer",
        QStringLiteral("select %1").arg(code), FunctionLanguage::Sql);
}

} // namespace

class TestItemParamsFailures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs cleanup after every test function, so a modal that a failing test leaves open
    // is reported here instead of blocking the next test.
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // A failed read: its box and log line, and no editor.
    void readFails_data() { AddWays(); }
    void readFails()
    {
        QFETCH(QString, way);
        TestDatabase db;
        // The scan way reads through get_param_usl2 by barcode text, and the list way through
        // get_param_usl by item id, so each row breaks only the read that its own way calls.
        BreakServerFunction(db, way == "scan" ? "appl_scaner.get_param_usl2(text)"
                                              : "appl_scaner.get_param_usl(bigint)");
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        // Counts how many times frmPosition appears; zero proves that a failed read never shows
        // the editor.
        ModalWatch editor("frmPosition");
        // An empty script is enough, because Edit must return false before any editor step runs.
        QVERIFY(!Edit(f, way, "701700000009", Steps("")));
        QCOMPARE(editor.appeared(), 0);
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, BoxKind::Error);
        QCOMPARE(shown.first().text, ReadFailed);
        QCOMPARE(Logged(f, "EditCode : ").size(), 1);
        // A failed read leaves nothing marked as changed.
        QVERIFY(f.unsavedChanges().saved());
    }

    // A failed save is rolled back and reported; the changed state is left alone and the
    // row shows nothing new.
    void saveFails_data() { AddWays(); }
    void saveFails()
    {
        QFETCH(QString, way);
        TestDatabase db;
        // Only the save is broken, so the read succeeds and the scripted edits reach the save
        // call.
        BreakServerFunction(db, "appl_scaner.update_param_usl(bigint, integer, integer, integer, "
                                "integer, numeric, numeric, text, text, integer, integer, integer, "
                                "integer, integer, integer)");
        MainWindowFixture f(db);
        const qint64 id = ItemId(db, "701700000009");
        MessageBoxRecorder boxes;
        // Edit still returns true: the editor opened and ran its script, and only the save failed.
        QVERIFY(Edit(f, way, "701700000009", Steps("8000000000057 8000000000101")));
        QCOMPARE(boxes.takeOnlyText(), ReadFailed);
        QCOMPARE(Logged(f, "EditCode : ").size(), 1);
        QVERIFY(f.unsavedChanges().saved());
        QVERIFY(!f.action("aSave").isEnabled());
        // Only the list way has a composition row to inspect; the scan way opens no order.
        if (way == "list") {
            const auto& rows = f.child<CompositionPage>("tsZakaz").model().rows();
            const auto item = std::find_if(rows.begin(), rows.end(),
                                           [id](const ScanItem& i) { return i.id == id; });
            QVERIFY(item != rows.end());
            // The chip scan in the script would otherwise add "ЧИП" to the row's short name, so
            // its absence shows that the row kept its old values.
            QVERIFY(!item->shotName.contains("ЧИП"));
        }
        // Rolled back: the item's lock is free again.
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        QCOMPARE(other.lockDocument(id), 0);
        // Committing ends the second session's transaction and releases the lock it just took.
        other.commit();
    }

    // A refusal by the server only shows its box: the window is marked as changed, and the
    // row keeps what the server holds.
    void serverRefusesTheSave_data() { AddWays(); }
    void serverRefusesTheSave()
    {
        QFETCH(QString, way);
        TestDatabase db;
        // Unlike saveFails, the save call itself succeeds here and returns a non-zero code.
        RefuseSaves(db, -3);
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        QVERIFY(Edit(f, way, "701700000009", Steps("8000000000057 8000000000101")));
        QCOMPARE(boxes.takeOnlyText(), "Ошибка при изменении данных");
        // A refusal, unlike a failed save, leaves the window marked as changed and aSave enabled.
        QVERIFY(!f.unsavedChanges().saved());
        QVERIFY(f.action("aSave").isEnabled());
        // A refusal writes no "EditCode : " log line.
        QVERIFY(Logged(f, "EditCode : ").isEmpty());
        if (way == "list") {
            QVERIFY(FocusBarcode(f.child<CompositionPage>("tsZakaz"), "701700000009"));
            // The row reloaded after the refusal shows the server's short name "V" and not the
            // chip that the script scanned.
            QCOMPARE(f.child<CompositionPage>("tsZakaz").focusedItem()->shotName, "V");
        }
    }

    // The history cannot be read: its box and log line, and the editor still opens with
    // the item's values but without history and pick lists.
    void historyFails()
    {
        TestDatabase db;
        // Only the history function is broken, so the item's own read still fills the editor.
        BreakServerFunction(db, "appl_scaner.get_scan_order_usl_list(bigint)");
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        QString shown;
        // Starts at -1 so that a script that never ran fails the comparison with 0.
        int entries = -1;
        // The script reads the editor's fields and then cancels, so nothing is saved.
        QVERIFY(Edit(f, "list", "701700000011", [&](QWidget* editor) {
            shown = Child<QLineEdit>(editor, "eBarCode").text();
            // Both pick lists are filled from the history, so with the history read failing their
            // combined count is 0.
            entries = Child<PickEdit>(editor, "peResponse").count() +
                      Child<PickEdit>(editor, "peConcurent").count();
            Child<QPushButton>(editor, "bCancel").click();
        }));
        QCOMPARE(shown, "701700000011");
        QCOMPARE(entries, 0);
        QCOMPARE(boxes.takeOnlyText(), "Ошибка при получении истории по услуге!");
        // A failed history read logs under "GetNomList : ", not under "EditCode : ".
        QCOMPARE(Logged(f, "GetNomList : ").size(), 1);
    }

    // An error while reading the history's rows is not the editor's to catch: it ends the
    // operation and reaches the caller; no window stays.
    void historyRowsFail()
    {
        TestDatabase db;
        KeepServerFunctionAside(db, "appl_scaner.get_scan_order_usl_list(bigint)");
        // The replacement returns one row with only a timestamp and a text column, and the
        // editor's reading of the history rows throws on that result.
        ReplaceServerFunction(db,
                              "appl_scaner.get_scan_order_usl_list(zak_id$ bigint) returns table "
                              "(date_of timestamp, manager text)",
                              "select localtimestamp, 'x'::text", FunctionLanguage::Sql);
        MainWindowFixture f(db);
        // EditCode is called directly and not through the Edit helper, so the db::Error it throws
        // reaches the test as it is.
        QVERIFY(f.openOrder(wmProcessing, Delta));
        MessageBoxRecorder boxes;
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 f.composition().itemParams().EditCode(ItemId(db, "701700000011")));
        // No box is shown: the editor does not catch this error.
        QVERIFY(boxes.shown().isEmpty());
    }

    // The replacement fails: its box with the error text, its log line, a rollback, and
    // no save.
    void replacementFails()
    {
        TestDatabase db;
        BreakServerFunction(db, "appl_scaner.update_barcode_usl(bigint, text, text)");
        MainWindowFixture f(db);
        const qint64 id = ItemId(db, "701700000004");
        // The parameters held before the edit, compared afterwards to prove that nothing was
        // saved.
        const QString server = ServerParams(db, id);
        // Reception-mode order that contains item 701700000004.
        QVERIFY(f.openOrder(wmReception, "Администрация района"));
        MessageBoxRecorder boxes;
        // The scan 8000000000071 marks the housing as replaced, which makes the save send a
        // barcode replacement first; here that replacement fails.
        QVERIFY(EditByList(f, "701700000004", Steps("8000000000071 8000000000101")));
        const QString box = boxes.takeOnlyText();
        // The box must carry text beyond the fixed prefix, namely the error text that comes with
        // the failed replacement.
        QVERIFY2(box.startsWith("Ошибка при изменении штрих-кода!") &&
                     box.size() > QString("Ошибка при изменении штрих-кода!").size(),
                 qPrintable(box));
        QCOMPARE(Logged(f, "Ошибка при изменении штрих-кода : ").size(), 1);
        // After the replacement fails, the parameters are never saved.
        QCOMPARE(ServerParams(db, id), server);
        QVERIFY(f.unsavedChanges().saved());
    }

    // NULL in the read's outputs is shown as nothing.
    void nullOutputsShownEmpty()
    {
        TestDatabase db;
        // The replacement keeps the read's signature but sets only result to 0, so every other
        // output comes back NULL.
        KeepServerFunctionAside(db, "appl_scaner.get_param_usl(bigint)");
        ReplaceServerFunction(
            db,
            "appl_scaner.get_param_usl(inout id_zakaz$ bigint, out result integer, "
            "out barcode$ text, out nom$ text, out brend$ text, out client$ text, "
            "out type_usl$ integer, out chip$ integer, out box$ integer, out recl$ integer, "
            "out cost$ numeric, out cost_price$ numeric, out note$ text, out status$ text, "
            "out pre_reclamation$ integer, out responce$ integer, out reason$ integer, "
            "out concurent$ integer, out is_full$ integer, out is_work_before$ integer)",
            "result := 0;");
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        QStringList shown;
        QVERIFY(Edit(f, "list", "701700000012", [&](QWidget* editor) {
            // The six line edits are collected in a fixed order so that the joined string below
            // has a stable layout.
            for (const char* name : {"eBarCode", "eNom", "eClient", "eBrend", "ceCost", "cePrice"})
                shown << Child<QLineEdit>(editor, name).text();
            shown << Child<QPlainTextEdit>(editor, "mNotes").toPlainText();
            shown << EditorShown(editor);
            Child<QPushButton>(editor, "bCancel").click();
        }));
        // Seven leading bars: six empty fields and an empty note joined ahead of EditorShown's
        // text; the NULL numeric outputs show there as 0, and services shows as -1.
        QCOMPARE(shown.join(u'|'), "|||||||services=-1 otkl=0 recl=0 chip=0 box=0 reason=0 "
                                   "type=0 short= notes=");
        // NULL outputs are not treated as an error, so no box is shown.
        QVERIFY(boxes.shown().isEmpty());
    }
};

// The .moc include below supplies the Q_OBJECT code that moc generates for a class declared in a
// .cpp file.
SCAN_TEST_CLASS(TestItemParamsFailures)
#include "tst_ItemParamsFailures.moc"
