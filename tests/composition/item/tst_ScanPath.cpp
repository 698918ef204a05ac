/*
 * Tests the scan path into an item's editor and the document locks between two sessions, each test
 * against its own test database. A test builds a TestDatabase and a MainWindowFixture on it and
 * records message boxes. It opens the editor by scanning (EditByScan) or from the composition list
 * (EditByList) and plays scanned codes into it. It then compares the server's stored parameters,
 * history count and barcode-replacement calls with their values before. The cleanup slot checks
 * after each test that no window stays open.
 */
#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"

#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/SecondSession.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

// Order names and server refusal texts are compared exactly; Busy ends in CRLF because the lock
// holder's text follows it directly in the warning.
const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
const QString Administration = QStringLiteral("Администрация района");
const QString NotAccepted =
    QStringLiteral("Модификации не в статусе принят - запрещены(счет выставлен)!");
const QString Busy = QStringLiteral("Документ редактируется другим пользователем.\r\n");

// The composition rows with the cells a save may change: "barcode|service|status".
QStringList ListedRows(CompositionPage& page)
{
    // One string per row in model order, so a comparison catches changed cells as well as
    // reordered, added or removed rows.
    QStringList rows;
    for (const ScanItem& item : page.model().rows())
        rows << item.barcode + "|" + item.shotName + "|" + item.status;
    return rows;
}

} // namespace

// Items scanned into the start page's memo in "Проверка картриджа", and the locks both ways
// in meet.
class TestScanPath : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // The scan path sends the operator's note alone and never replaces the barcode, even
    // with the housing replaced; FLastCode keeps the code.
    void savesAnAcceptedItem()
    {
        TestDatabase db;
        // Replacement recording is set up before the fixture exists, so calls made at any point of
        // the test are counted by BarcodeReplacementCalls.
        RecordBarcodeReplacements(db);
        MainWindowFixture f(db);
        const qint64 id = ItemId(db, "701700000009");
        MessageBoxRecorder boxes;
        QString shown;
        // The lambda runs with the editor open. It reads the barcode and client fields before the
        // played codes change anything, then plays the codes, a note step and the last code every
        // script here ends with.
        QVERIFY(EditByScan(f, "701700000009", [&shown](QWidget* editor) {
            shown = Child<QLineEdit>(editor, "eBarCode").text() + "|" +
                    Child<QLineEdit>(editor, "eClient").text();
            PlayEditor(editor, "8000000000071 8000000000163 note:abc 8000000000101");
        }));
        QCOMPARE(shown, "701700000009|ООО \"Дельта-Логистик\"");
        QVERIFY(boxes.shown().isEmpty());
        // The stored parameters come as one '|'-joined string; the fifth field, the note, is
        // exactly abc.
        QCOMPARE(ServerParams(db, id), "0|0|1|0|abc|ZAKAZ_007|0|||-1|0|0");
        QCOMPARE(BarcodeReplacementCalls(db), 0);
        // The scanner still holds the scanned item code after the save; unsaved-changes stays
        // unsaved and aSave enabled, where the refusals below leave both the other way round.
        QCOMPARE(f.scanner().lastCode(), "701700000009");
        QVERIFY(!f.unsavedChanges().saved());
        QVERIFY(f.action("aSave").isEnabled());
    }

    // A save is checked against the item as the save reads it, by its id: a server whose
    // read by barcode formats a value otherwise (here the note) does not refuse every save.
    void barcodeReadFormattingOtherwiseStillSaves()
    {
        TestDatabase db;
        // The server function is kept aside so the replacement can call it as get_param_usl2_orig
        // and return the same row with a space appended to the note.
        KeepServerFunctionAside(db, "appl_scaner.get_param_usl2(text)");
        ReplaceServerFunction(
            db,
            "appl_scaner.get_param_usl2(inout barcode$ text, out result integer, "
            "out id_zakaz$ bigint, out nom$ text, out brend$ text, out client$ text, "
            "out type_usl$ integer, out chip$ integer, out box$ integer, out recl$ integer, "
            "out cost$ numeric, out cost_price$ numeric, out note$ text, out status$ text, "
            "out pre_reclamation$ integer, out responce$ integer, out reason$ integer, "
            "out concurent$ integer, out is_full$ integer, out is_work_before$ integer)",
            "select o.barcode$, o.result, o.id_zakaz$, o.nom$, o.brend$, o.client$, o.type_usl$, "
            "o.chip$, o.box$, o.recl$, o.cost$, o.cost_price$, coalesce(o.note$, '') || ' ', "
            "o.status$, o.pre_reclamation$, o.responce$, o.reason$, o.concurent$, o.is_full$, "
            "o.is_work_before$ from appl_scaner.get_param_usl2_orig(barcode$) o",
            FunctionLanguage::Sql);
        MainWindowFixture f(db);
        const qint64 id = ItemId(db, "701700000009");
        MessageBoxRecorder boxes;
        QVERIFY(EditByScan(f, "701700000009", Steps("note:abc 8000000000101")));
        QCOMPARE(boxes.shown().size(), 0);
        // No box appears, and the stored note (the fifth field) is " abc" with a leading space.
        QCOMPARE(ServerParams(db, id).section(u'|', 4, 4), QString(" abc"));
    }

    // What the scan path refuses: codes it cannot open, and items it may not change.
    void refusals_data()
    {
        // Each row gives the scanned code, whether the editor opens for it, and the single box
        // expected, written as kind:text.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("box"); // "kind:text"

        // Codes that cannot open give a box instead of the editor; the three items that do open
        // are refused with the same warning.
        QTest::newRow("an unknown barcode")
            << "701799999999" << false << "information:Код 701799999999 не найден!";
        QTest::newRow("not an item code")
            << "801700000009" << false << "plain:Неверный код: 801700000009 Повторите...";
        QTest::newRow("a new item") << "701700000003" << true << "warning:" + NotAccepted;
        QTest::newRow("a return") << "701700000013" << true << "warning:" + NotAccepted;
        QTest::newRow("an invoiced item") << "701700000024" << true << "warning:" + NotAccepted;
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(bool, opens);
        QFETCH(QString, box);
        TestDatabase db;
        MainWindowFixture f(db);
        const qint64 id = ItemId(db, code);
        const QString server = ServerParams(db, id);
        MessageBoxRecorder boxes;
        // EditByScan reports whether the editor opened, and this must match the row.
        QCOMPARE(EditByScan(f, code, Steps("8000000000026 8000000000101")), opens);
        // takeShown empties the recorder; exactly one box must have appeared for each row.
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(QString(BoxKindName(shown.first().kind)) + ":" + shown.first().text, box);
        // Nothing reached the server, the scanned code is still remembered, nothing is marked
        // unsaved and aSave stays disabled.
        QCOMPARE(ServerParams(db, id), server);
        QCOMPARE(f.scanner().lastCode(), code);
        QVERIFY(f.unsavedChanges().saved());
        QVERIFY(!f.action("aSave").isEnabled());
    }

    // Another workstation holds the item: its holder is named and nothing is written, by
    // either way in, with or without the barcode replacement.
    void lockHeldElsewhere_data()
    {
        // mode -1 selects the scan path; any other value is a work mode passed to openOrder for
        // the list path.
        QTest::addColumn<int>("mode"); // -1: the scan path
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("steps");

        QTest::newRow("scan path") << -1 << ""
                                   << "701700000009"
                                   << "8000000000026";
        QTest::newRow("list path") << int(wmProcessing) << Delta << "701700000009"
                                   << "8000000000026";
        // By its row name this row's step replaces the barcode on save, and the lock must still
        // stop it: BarcodeReplacementCalls stays 0.
        QTest::newRow("list path replacing the barcode")
            << int(wmReception) << Administration << "701700000004"
            << "8000000000071";
    }
    void lockHeldElsewhere()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        QFETCH(QString, barcode);
        QFETCH(QString, steps);
        TestDatabase db;
        RecordBarcodeReplacements(db);
        MainWindowFixture f(db);
        const qint64 id = ItemId(db, barcode);
        const QString server = ServerParams(db, id);
        // The parameters, history count and holder are all captured before the attempt, so each
        // can be compared after it.
        const int history = HistoryCount(db, id);
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        // A second session on the same database takes the document lock first; the test requires
        // lockDocument to return 0 before going on.
        QCOMPARE(other.lockDocument(id), 0);
        // The holder text is read from the server by id, and the warning must be Busy followed by
        // exactly this text.
        const QString holder = db.scalar(QStringLiteral("select get_locked_doc_by_id(%1)").arg(id));
        QVERIFY(holder.contains("Техник Кузнецов П.С."));
        QStringList rows;
        // For the list path the order is opened and its rows captured first, so the list can be
        // compared unchanged after the refused save.
        if (mode >= 0) {
            QVERIFY(f.openOrder(mode, order));
            rows = ListedRows(f.child<CompositionPage>("tsZakaz"));
        }
        MessageBoxRecorder boxes;

        const auto script = Steps(steps + " 8000000000101");
        // Either helper must still open the editor; the lock is refused while the script runs, not
        // at opening.
        QVERIFY(mode < 0 ? EditByScan(f, barcode, script) : EditByList(f, barcode, script));

        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, BoxKind::Warning);
        QCOMPARE(shown.first().text, Busy + holder);
        // Parameters, history count and replacement calls all match their values before, so
        // nothing was written.
        QCOMPARE(ServerParams(db, id), server);
        QCOMPARE(HistoryCount(db, id), history);
        QCOMPARE(BarcodeReplacementCalls(db), 0);
        if (mode >= 0)
            QCOMPARE(ListedRows(f.child<CompositionPage>("tsZakaz")), rows);
        QVERIFY(f.unsavedChanges().saved());
        // The second session's transaction is committed only after every check, so the lock is
        // held for the whole attempt.
        other.commit();
    }
};

SCAN_TEST_CLASS(TestScanPath)
#include "tst_ScanPath.moc"
