/*
 * Tests the item editor opened from a row of the composition list: what a save sends in each work
 * mode and status, the ways of opening it, the barcode replacement that goes with a replaced
 * housing, and the refusals caused by the status or by a change made meanwhile. Each test builds a
 * fresh TestDatabase and MainWindowFixture, opens an order, drives the editor with scripted steps
 * or a ScriptedDialog, and then compares ServerParams, the row read back by RowOf, the recorded
 * message boxes and the unsaved-changes state. SaveNoteElsewhere acts as another workstation by
 * writing through the server's own save function while the editor is open.
 */
#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"

#include "common/ScanListView.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "composition/item/PickEdit.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
const QString Administration = QStringLiteral("Администрация района");
// Warning expected whenever the item's status forbids a change, both for an already processed item
// and for one the server no longer returns.
const QString NotAccepted =
    QStringLiteral("Модификации не в статусе принят - запрещены(счет выставлен)!");

// The three cells of a list row that the tests compare before and after a save.
struct Cells
{
    QString barcode;
    QString service;
    QString status;
};

Cells RowOf(CompositionPage& page, qint64 itemId)
{
    // Scans the model's rows for the first one with that id; an id that is not listed gives a
    // Cells with three empty strings.
    for (const ScanItem& item : page.model().rows()) {
        if (item.id == itemId)
            return {item.barcode, item.shotName, item.status};
    }
    return {};
}

// Another workstation saves the item with that note, its other values as they are.
void SaveNoteElsewhere(const TestDatabase& db, qint64 id, const QString& note)
{
    // Reads the item's current parameters with get_param_usl and passes them back by name, so only
    // the note changes while cost and cost_price go as null. The placeholder %1 appears twice, and
    // both occurrences take the id.
    db.exec(QStringLiteral("select appl_scaner.update_param_usl(id_zakaz$ => %1, type_usl$ => "
                           "p.type_usl$, chip$ => p.chip$, box$ => p.box$, recl$ => p.recl$, "
                           "cost$ => null, cost_price$ => null, note$ => '%2', status$ => "
                           "p.status$, pre_reclamation$ => p.pre_reclamation$, responce$ => "
                           "p.responce$, reason$ => p.reason$, concurent$ => p.concurent$, "
                           "is_full$ => p.is_full$, is_work_before$ => p.is_work_before$) "
                           "from appl_scaner.get_param_usl(%1) p")
                .arg(id)
                .arg(note));
}

} // namespace

// The item editor opened for a row of the composition list: what is read, what is saved in
// which status, the note and the row after the save.
class TestListPath : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // The "server" column holds ServerParams split by "|". Position 4 (counted from 0) is the note
    // and position 2 is the housing flag, as the later tests read them with section().
    void saves_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("server"); // ServerParams after the save
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("status"); // the row's status cell; "=": as it was

        // The typed prices 999 and 1 never reach the server: neither appears in the expected
        // server string.
        QTest::newRow("restoration with a chip, prices typed but not sent")
            << int(wmProcessing) << Delta << "701700000009"
            << "8000000000026 8000000000057 note:abc type:ceCost=999 type:cePrice=1"
            << "2|1|0|0|abc|ZAKAZ_001|0|||-1|0|0"
            << "W +ЧИП"
            << "=";
        // With no steps, OK alone saves the return with the automatic text "Возврат" placed before
        // the existing note, a comma between them; the status cell becomes "Возврат".
        QTest::newRow("a return kept: automatic text, comma, note")
            << int(wmProcessing) << Delta << "701700000013"
            << ""
            << "0|0|0|0|Возврат,клиент передумал|ZAKAZ_007|0|||-1|0|0"
            << "V"
            << "Возврат";
        // Taking the return back drops the automatic text from the note and stores status
        // ZAKAZ_001, while the status cell stays as it was.
        QTest::newRow("a return taken back goes to accepted")
            << int(wmProcessing) << Delta << "701700000013"
            << "click:rgOtkl0 8000000000019"
            << "1|0|0|0|клиент передумал|ZAKAZ_001|0|||-1|0|0"
            << "V"
            << "=";
        QTest::newRow("a rejection kept") << int(wmProcessing) << Delta << "701700000014"
                                          << ""
                                          << "0|0|0|0|Отбракован,трещина вала|ZAKAZ_008|0|||-1|0|0"
                                          << "V"
                                          << "Брак";
        QTest::newRow("a new item in reception keeps its status")
            << int(wmReception) << Administration << "701700000003"
            << "8000000000040 8000000000057 note:x"
            << "7|1|0|0|Замена фотовала,x|created|0|||-1|0|0"
            << "B +ЧИП"
            << "=";
        // Pick index 1 is saved as 2 in both pick fields (compare the next row, where index 0 is
        // saved as 1). The service cell is the chip's "V +ЧИП" and not "Рекламация V".
        QTest::newRow("a reclamation with the chip by command: the chip rule wins")
            << int(wmProcessing) << Delta << "701700000010"
            << "click:cbREclam pick:peResponse=1 pick:peReason=1 8000000000057"
            << "0|1|0|1|Рекламация|ZAKAZ_001|0|2|2|-1|0|0"
            << "V +ЧИП"
            << "=";
        QTest::newRow("a reclamation alone") << int(wmProcessing) << Delta << "701700000009"
                                             << "click:cbREclam pick:peResponse=0 pick:peReason=0"
                                             << "0|0|0|1|Рекламация|ZAKAZ_001|0|1|1|-1|0|0"
                                             << "Рекламация V"
                                             << "=";
        // Chip and housing set the chip and housing flags to 1 each, and the service cell lists
        // both suffixes.
        QTest::newRow("chip and housing") << int(wmReception) << Administration << "701700000003"
                                          << "8000000000057 8000000000071"
                                          << "1|1|1|0|Замена корпуса|created|0|||-1|0|0"
                                          << "V +ЧИП+КОР"
                                          << "=";
        // The three check boxes change only the type and the last two fields (1 and 2); the note
        // stays empty.
        QTest::newRow("the questionnaire") << int(wmProcessing) << Delta << "701700000009"
                                           << "click:cbFull click:cbWorkAfter click:cbRPred"
                                           << "1|0|0|0||ZAKAZ_001|0|||-1|1|2"
                                           << "V"
                                           << "=";
    }
    void saves()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        QFETCH(QString, barcode);
        QFETCH(QString, steps);
        QFETCH(QString, server);
        QFETCH(QString, service);
        QFETCH(QString, status);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(mode, order));
        auto& page = f.child<CompositionPage>("tsZakaz");
        const qint64 id = ItemId(db, barcode);
        // Row snapshot taken before editing, so that "=" rows can require an unchanged status
        // cell.
        const Cells before = RowOf(page, id);
        // The client's price is a property of its own; a save never sends it.
        const QString costQuery =
            QStringLiteral("select coalesce(documents.get_num(%1, 'COST')::text, 'none')").arg(id);
        const QString cost = db.scalar(costQuery);
        MessageBoxRecorder boxes;

        // Each script ends with 8000000000101, the scan that confirms the editor.
        QVERIFY(EditByList(f, barcode, Steps(steps + " 8000000000101")));

        QCOMPARE(boxes.takeShown().size(), 0);
        QCOMPARE(ServerParams(db, id), server);
        QCOMPARE(db.scalar(costQuery), cost);
        const Cells after = RowOf(page, id);
        QCOMPARE(after.service, service);
        // "=" means that the status cell must equal the one read before the save.
        QCOMPARE(after.status, status == "=" ? before.status : status);
        // None of these rows replaces the housing, so the barcode cell never changes.
        QCOMPARE(after.barcode, before.barcode);
        // A successful save marks the window as changed and enables aSave.
        QVERIFY(!f.unsavedChanges().saved());
        QVERIFY(f.action("aSave").isEnabled());
    }

    // F4, a double click and the feature's own method open the focused row's item;
    // Cancel sends nothing.
    void opensTheFocusedRow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("F4") << "F4";
        QTest::newRow("double click") << "double click";
        QTest::newRow("the method the waybill list calls") << "method";
    }
    void opensTheFocusedRow()
    {
        QFETCH(QString, way);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        auto& page = f.child<CompositionPage>("tsZakaz");
        auto& list = f.child<ScanListView>("tlZakazList");
        const qint64 id = ItemId(db, "701700000012");
        const QString server = ServerParams(db, id);
        // All three ways act on the focused row, so it is set first.
        QVERIFY(FocusBarcode(page, "701700000012"));
        QString shown;
        // Answers frmPosition when it appears: records barcode and nomenclature, then cancels.
        ScriptedDialog play("frmPosition", [&shown](QWidget* editor) {
            shown = Child<QLineEdit>(editor, "eBarCode").text() + "|" +
                    Child<QLineEdit>(editor, "eNom").text();
            Child<QPushButton>(editor, "bCancel").click();
        });
        if (way == "F4") {
            // The F4 key reaches the window's shortcut only once the window is active, so the test
            // waits for that first.
            f.window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.window()));
            QTest::keyClick(&f.window(), Qt::Key_F4);
        } else if (way == "double click") {
            // Double-clicks the centre of column 1 of the focused row in the list's viewport.
            const QRect row = list.visualRect(list.model()->index(list.focusedRow(), 1));
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
        } else {
            f.composition().openFocusedItem();
        }
        QVERIFY(play.ran());
        QCOMPARE(shown.section(u'|', 0, 0), "701700000012");
        // A non-empty nomenclature shows that the item's data was read before the cancel.
        QVERIFY(!shown.section(u'|', 1).isEmpty());
        // After Cancel the server is unchanged and the window is not marked as changed.
        QCOMPARE(ServerParams(db, id), server);
        QVERIFY(f.unsavedChanges().saved());
    }

    void noFocusedRowOpensNothing()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        // Focusing row -1 leaves no focused row for aaInfo to open.
        f.child<ScanListView>("tlZakazList").focusRow(-1);
        ModalWatch editor("frmPosition");
        QVERIFY(TriggerAction(&f.window(), "aaInfo"));
        // Gives the event loop 50 ms in which any editor would have appeared.
        QTest::qWait(50);
        QCOMPARE(editor.appeared(), 0);
    }

    // With the housing replaced, every save sends the barcode replacement first; in
    // "Обработка" the new barcode comes from the replacement window.
    void barcodeReplacement_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("answer"); // scanned into the replacement window
        QTest::addColumn<QString>("sent");   // the replacement: "old|new"; empty: none
        QTest::addColumn<QString>("after");  // the barcode on the server and in the row
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("saved"); // the parameters were saved

        // In processing, the new barcode comes from the scan into the replacement window and is
        // sent as old|new.
        QTest::newRow("a new barcode scanned in processing")
            << int(wmProcessing) << Delta << "701700000011"
            << ""
            << "701700000099"
            << "701700000011|701700000099"
            << "701700000099"
            << "" << true;
        // Reception opens no replacement window and sends the current barcode as both old and new.
        QTest::newRow("reception sends the same barcode again")
            << int(wmReception) << Administration << "701700000004"
            << "8000000000071"
            << ""
            << "701700000004|701700000004"
            << "701700000004"
            << "" << true;
        // The box shows the old and the typed barcode joined by "-->"; nothing is sent and the
        // parameters stay unsaved.
        QTest::newRow("a letter in the barcode: refused, nothing sent")
            << int(wmReception) << Administration << "701700000004"
            << "8000000000071 type:eBarCode=7017A"
            << ""
            << ""
            << "701700000004"
            << "Неверный штрих код для замены: 701700000004 -->7017A" << false;
        QTest::newRow("an empty barcode: refused")
            << int(wmReception) << Administration << "701700000004"
            << "8000000000071 type:eBarCode="
            << ""
            << ""
            << "701700000004"
            << "Неверный штрих код для замены: 701700000004 -->" << false;
        // 701700000009 is already in work on another item: the replacement is sent and refused,
        // the barcode stays, yet the parameters are still saved.
        QTest::newRow("a barcode in work on another item: refused, the save goes on")
            << int(wmProcessing) << Delta << "701700000011"
            << ""
            << "701700000009"
            << "701700000011|701700000009"
            << "701700000011"
            << "Ошибка при изменении штрих-кода" << true;
    }
    void barcodeReplacement()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        QFETCH(QString, barcode);
        QFETCH(QString, steps);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        QFETCH(QString, after);
        QFETCH(QString, box);
        QFETCH(bool, saved);
        TestDatabase db;
        // From here on, replacement calls are recorded; BarcodeReplacements lists them as
        // "id|old|new".
        RecordBarcodeReplacements(db);
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(mode, order));
        auto& page = f.child<CompositionPage>("tsZakaz");
        const qint64 id = ItemId(db, barcode);
        const QString before = ServerParams(db, id);
        MessageBoxRecorder boxes;
        // The replacement window is scripted only for rows that give a scanned answer, which are
        // the processing rows.
        std::unique_ptr<ScriptedDialog> change;
        if (!answer.isEmpty()) {
            change = std::make_unique<ScriptedDialog>("FrmChangeBarCode", [&answer](QWidget* w) {
                ScanInto(&Child<QWidget>(w, "memScan"), answer);
                Child<QPushButton>(w, "btnFilterOk").click();
            });
        }

        QVERIFY(EditByList(f, barcode, Steps(steps + " 8000000000101")));

        if (change)
            QVERIFY(change->ran());
        // Either exactly one recorded replacement, prefixed by the item id, or none at all.
        QCOMPARE(BarcodeReplacements(db),
                 sent.isEmpty() ? QStringList() : QStringList{QString::number(id) + "|" + sent});
        QCOMPARE(BarcodeReplacementCalls(db), sent.isEmpty() ? 0 : 1);
        QCOMPARE(ServerBarcode(db, id), after);
        QCOMPARE(RowOf(page, id).barcode, after);
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.isEmpty() ? QString() : shown.first().text, box);
        QVERIFY(shown.size() <= 1);
        // The parameters count as saved exactly when ServerParams differs from the snapshot.
        QCOMPARE(ServerParams(db, id) != before, saved);
        if (saved)
            QCOMPARE(ServerParams(db, id).section(u'|', 2, 2), "1");
        // The window is marked as changed exactly when the parameters were saved.
        QCOMPARE(f.unsavedChanges().saved(), !saved);
    }

    // An item in a status that allows no change: OK warns, sends nothing and still marks
    // the window as changed.
    void otherStatusWarns()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        // Processed-mode order whose item 701700000024 is in a status that allows no change.
        QVERIFY(f.openOrder(wmProcessed, "ООО \"Эта-Строй\""));
        const qint64 id = ItemId(db, "701700000024");
        const QString server = ServerParams(db, id);
        MessageBoxRecorder boxes;
        QVERIFY(EditByList(f, "701700000024", Steps("8000000000026 8000000000101")));
        QCOMPARE(boxes.takeOnlyText(), NotAccepted);
        QCOMPARE(ServerParams(db, id), server);
        // Even a refused save marks the window as changed.
        QVERIFY(!f.unsavedChanges().saved());
        QVERIFY(f.action("aSave").isEnabled());
    }

    // An item the server no longer knows opens with its history only; OK then warns.
    void unknownItemOpensEmpty()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        const qint64 id = ItemId(db, "701700000012");
        // After the document's kind is changed, the server's item read returns nothing, while the
        // history still fills the pick lists.
        db.exec(QStringLiteral("update documents_tree set dockind_id = get_kind_id('NAKL') "
                               "where document_id = %1")
                    .arg(id));
        MessageBoxRecorder boxes;
        QString shown;
        QVERIFY(EditByList(f, "701700000012", [&shown](QWidget* editor) {
            shown = Child<QLineEdit>(editor, "eBarCode").text() +
                    Child<QLineEdit>(editor, "eNom").text();
            QVERIFY(Child<PickEdit>(editor, "peResponse").count() > 0);
            // The script confirms by scan, which brings up the status warning.
            ScanInto(&Child<QWidget>(editor, "memScan"), "8000000000101");
        }));
        QCOMPARE(shown, QString());
        QCOMPARE(boxes.takeOnlyText(), NotAccepted);
        QVERIFY(!f.unsavedChanges().saved());
        // The row of the item that is gone is gone too.
        QCOMPARE(ListedItems(f.child<CompositionPage>("tsZakaz")),
                 ServerItems(db, OrderId(db, Delta)));
    }

    // A save refused because another workstation saved the item meanwhile writes nothing:
    // not the new barcode of a replaced housing either. The row shows the server's item.
    void refusedSaveKeepsTheBarcode()
    {
        TestDatabase db;
        RecordBarcodeReplacements(db);
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        const qint64 id = ItemId(db, "701700000011");
        MessageBoxRecorder boxes;
        ScriptedDialog change("FrmChangeBarCode", [](QWidget* w) {
            ScanInto(&Child<QWidget>(w, "memScan"), "701700000099");
            Child<QPushButton>(w, "btnFilterOk").click();
        });
        QVERIFY(EditByList(f, "701700000011", [&](QWidget* editor) {
            // The other save runs after the editor has read the item and before it is confirmed.
            SaveNoteElsewhere(db, id, "other");
            ScanInto(&Child<QWidget>(editor, "memScan"), "8000000000101");
        }));
        QVERIFY(change.ran());
        QVERIFY(boxes.takeOnlyText().startsWith("Позицию уже изменил другой пользователь."));
        // No replacement call is recorded, so the refusal comes before the barcode replacement is
        // sent.
        QCOMPARE(BarcodeReplacementCalls(db), 0);
        QCOMPARE(ServerBarcode(db, id), QString("701700000011"));
        // The other workstation's note remains on the server.
        QCOMPARE(ServerParams(db, id).section(u'|', 4, 4), QString("other"));
        QCOMPARE(RowOf(f.child<CompositionPage>("tsZakaz"), id).barcode, QString("701700000011"));
    }

    // Another workstation saves the item while this editor is open: a save over it would
    // undo that change unseen, so it is refused, and the item opened again saves.
    void saveOverAChangeMadeMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("byList");
        QTest::newRow("a row of the list") << true;
        QTest::newRow("a scanned barcode") << false;
    }

    void saveOverAChangeMadeMeanwhileIsRefused()
    {
        QFETCH(bool, byList);
        TestDatabase db;
        MainWindowFixture f(db);
        const QString barcode = QStringLiteral("701700000009");
        // Only the list way needs the order open; the scan way finds the item by barcode.
        if (byList)
            QVERIFY(f.openOrder(wmProcessing, Delta));
        const qint64 id = ItemId(db, barcode);
        // Each edit runs "meanwhile" inside the open editor, then types the note and presses OK.
        const auto edit = [&](const QString& note, const std::function<void()>& meanwhile) {
            const auto script = [&](QWidget* editor) {
                meanwhile();
                PlayEditor(editor, "note:" + note + " click:bOk");
            };
            return byList ? EditByList(f, barcode, script) : EditByScan(f, barcode, script);
        };
        MessageBoxRecorder boxes;

        QVERIFY(edit("mine", [&] { SaveNoteElsewhere(db, id, "other"); }));
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, BoxKind::Warning);
        QVERIFY(shown.first().text.startsWith("Позицию уже изменил другой пользователь."));
        QCOMPARE(ServerParams(db, id).section(u'|', 4, 4), QString("other"));
        // Nothing is left locked or open: another workstation takes the item's lock.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from dbms_lock.holders(%1)").arg(id)),
                 QString("0"));

        // With nothing done meanwhile, the same edit now saves without any box.
        QVERIFY(edit("mine", [] {}));
        QVERIFY(boxes.shown().isEmpty());
        // The note typed in the editor is added after the note the editor read, so "other" becomes
        // "othermine".
        QVERIFY(ServerParams(db, id).section(u'|', 4, 4).endsWith("othermine"));
    }
};

SCAN_TEST_CLASS(TestListPath)
#include "tst_ListPath.moc"
