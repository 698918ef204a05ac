/*
 * Checks deleting a composition item in the scan window against a live test database. Each slot
 * opens an order through MainWindowFixture, then presses Del or triggers aDelete on the list
 * tlZakazList. It then compares the server's items, the listed items, their numbering, the count
 * label, focus and the unsaved-changes flag. MessageBoxRecorder collects any box the delete
 * raises, so the server's refusals can be checked by kind and text. Those refusals cover an order
 * status that forbids deletes, an item deleted elsewhere, and an item locked by another session.
 */
#include "CompositionTestHelpers.h"

#include "common/ScanListView.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "output/OutputFeature.h"
#include "output/WaybillPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/SecondSession.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Orders are found by these names, both by OrderId and by openOrder.
const QString Administration = QStringLiteral("Администрация района");
const QString Epsilon = QStringLiteral("ООО \"Эпсилон\"");
// A barcode the server does not know until deletesTheFocusedItem registers it with add_barcode.
const QString NewCode = QStringLiteral("701799900001");

// Items are "id|barcode" strings. The function returns the id of the first item whose barcode part
// matches, e.g. "15|701700000004" gives 15. It returns 0 when none matches, and callers reject
// that with itemId > 0.
qint64 ItemIdOf(const QStringList& items, const QString& barcode)
{
    for (const QString& item : items)
        if (item.section(u'|', 1) == barcode)
            return item.section(u'|', 0, 0).toLongLong();
    return 0;
}

} // namespace

class TestItemDeletion : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every slot and every data row, so a window left open fails the case that left it
    // rather than the next one.
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // The new-barcode flag picks the statement: with it, the barcode the item taught the
    // server goes too; without it, the server keeps the barcode.
    void deletesTheFocusedItem_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<bool>("taughtHere"); // added in this run with a new barcode
        // Whether the row in barcodes still exists after the delete.
        QTest::addColumn<bool>("barcodeKept");

        QTest::newRow("item with a known barcode") << "701700000004" << false << true;
        QTest::newRow("item added with a new barcode") << NewCode << true << false;
        // The same new barcode, but as read back when the order opens, so the row carries no
        // new-barcode flag and the server keeps the barcode.
        QTest::newRow("item with a new barcode after a reload") << NewCode << false << true;
    }

    void deletesTheFocusedItem()
    {
        QFETCH(QString, barcode);
        QFETCH(bool, taughtHere);
        QFETCH(bool, barcodeKept);
        TestDatabase db;
        MainWindowFixture f(db);
        TFrmScan& w = f.window();
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        const qint64 orderId = OrderId(db, Administration);
        // The barcode is registered on the server before the order opens, so the order's server
        // items include one with it.
        if (barcode == NewCode)
            db.exec(QStringLiteral("select appl_scaner.add_barcode(%1, '%2', 40)")
                        .arg(orderId)
                        .arg(NewCode));
        QVERIFY(f.openOrder(wmReception, Administration));
        QStringList items = ServerItems(db, orderId);
        const qint64 itemId = ItemIdOf(items, barcode);
        QVERIFY(itemId > 0);
        if (taughtHere) {
            // As the adding leaves a row whose barcode the server did not know.
            page.model().removeAt(page.model().rowCount() - 1);
            // The rebuilt row keeps the server's id and barcode and adds the new-barcode flag.
            // Renumbering after the append keeps the numbers continuous.
            ScanItem added;
            added.id = itemId;
            added.barcode = barcode;
            added.newBarcode = 1;
            page.model().append(added);
            page.Renumber();
        }
        QVERIFY(FocusBarcode(page, barcode));
        // Nothing is unsaved before the delete, so aSave starts disabled. The end of the test
        // checks that the delete enabled it.
        QVERIFY(!f.action("aSave").isEnabled());

        // Created before the key press so that any box the delete shows is recorded.
        MessageBoxRecorder boxes;
        // Shift+Del deletes as well, and no box of any kind is expected.
        QTest::keyClick(&f.child<ScanListView>("tlZakazList"), Qt::Key_Delete, Qt::ShiftModifier);

        QVERIFY(boxes.shown().isEmpty());
        // Expected list: the items before the delete, minus the deleted "id|barcode" entry.
        items.removeAll(QString::number(itemId) + u'|' + barcode);
        // Read on another connection: the delete is committed.
        QCOMPARE(ServerItems(db, orderId), items);
        QCOMPARE(ListedItems(page), items);
        // The remaining rows are numbered again from one, e.g. three items less one gives numbers
        // up to 2.
        QCOMPARE(ListedNumbers(page), NumbersUpTo(int(items.size())));
        QCOMPARE(f.child<QLabel>("lblCount").text(),
                 "Всего позиций: " + QString::number(items.size()));
        // One row when the barcode is kept, none when the delete also removed the barcode this run
        // taught the server.
        QCOMPARE(db.scalar("select count(*) from barcodes where barcode = '" + barcode + "'"),
                 barcodeKept ? "1" : "0");
        QCOMPARE(w.focusWidget(), &f.child<ScanListView>("tlZakazList"));
        // The server already committed the delete, yet the window counts it as unsaved, and that
        // enables aSave.
        QVERIFY(!f.unsavedChanges().saved());
        QVERIFY(f.action("aSave").isEnabled());
    }

    // With no focused row and focus on another button, aDelete changes no data. It still rewrites
    // the count label and moves focus back to the list.
    void withoutAFocusedRowNothingIsDeleted()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        TFrmScan& w = f.window();
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        QVERIFY(f.openOrder(wmReception, Administration));
        const QStringList items = ServerItems(db, OrderId(db, Administration));
        f.child<ScanListView>("tlZakazList").focusRow(-1);
        // Cleared so that the check below proves the action wrote the count again.
        f.child<QLabel>("lblCount").clear();
        // Focus is moved away so the later check proves that the action focuses the list.
        f.child<QPushButton>("cxButton6").setFocus();

        QVERIFY(TriggerAction(&f.window(), "aDelete"));

        QCOMPARE(ServerItems(db, OrderId(db, Administration)), items);
        QCOMPARE(ListedItems(page), items);
        // 3 is the Administration order's item count in the test data.
        QCOMPARE(f.child<QLabel>("lblCount").text(), "Всего позиций: 3");
        QCOMPARE(w.focusWidget(), &f.child<ScanListView>("tlZakazList"));
        QVERIFY(f.unsavedChanges().saved());
    }

    // Another workstation deleted the focused item meanwhile: Del shows the server's refusal,
    // and the list shows what the server holds, the item gone, the place kept.
    void itemDeletedElsewhereLeavesNoRow()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 orderId = OrderId(db, Administration);
        const qint64 itemId = ItemIdOf(ServerItems(db, orderId), "701700000004");
        QVERIFY(FocusBarcode(page, "701700000004"));
        // Deletes the item on the server through the test's own connection while the window still
        // lists it.
        db.exec(QStringLiteral("select documents.docf_delete_2(%1, true, false)").arg(itemId));

        MessageBoxRecorder boxes;
        QTest::keyClick(&f.child<ScanListView>("tlZakazList"), Qt::Key_Delete);

        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, BoxKind::Error);
        // Only the prefix is fixed. On failure the server's full text is printed.
        QVERIFY2(shown.first().text.startsWith("ORA-20010: "), qPrintable(shown.first().text));
        // Two of the order's three items remain.
        QCOMPARE(ServerItems(db, orderId).size(), 2);
        QCOMPARE(ListedItems(page), ServerItems(db, orderId));
        QCOMPARE(ListedNumbers(page), NumbersUpTo(2));
        // Row 1 is where the focused item stood before, as anotherWorkstationHoldsTheItem also
        // shows.
        QCOMPARE(f.child<ScanListView>("tlZakazList").focusedRow(), 1);
    }

    // A second session locks the item as another user. Del then shows the lock message naming its
    // holder and changes nothing. Once that session commits, the same Del deletes the item.
    void anotherWorkstationHoldsTheItem()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 orderId = OrderId(db, Administration);
        const QStringList items = ServerItems(db, orderId);
        const qint64 itemId = ItemIdOf(items, "701700000004");
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        // 0 means the second session got the lock.
        QCOMPARE(other.lockDocument(itemId), 0);
        // The holder text as the server reports it, expected verbatim after the message's CR LF.
        const QString holder =
            db.scalar(QStringLiteral("select get_locked_doc_by_id(%1)").arg(itemId));
        QVERIFY(FocusBarcode(page, "701700000004"));

        MessageBoxRecorder boxes;
        QTest::keyClick(&f.child<ScanListView>("tlZakazList"), Qt::Key_Delete);

        QCOMPARE(boxes.takeOnlyText(), "Документ редактируется другим пользователем.\r\n" + holder);
        QCOMPARE(ServerItems(db, orderId), items);
        QCOMPARE(ListedItems(page), items);
        QCOMPARE(ListedNumbers(page), NumbersUpTo(3));
        QCOMPARE(f.child<ScanListView>("tlZakazList").focusedRow(), 1);
        // The refused delete leaves the window saved and aSave disabled.
        QVERIFY(f.unsavedChanges().saved());
        QVERIFY(!f.action("aSave").isEnabled());

        // Once the other workstation is done, the same Del goes through.
        other.commit();
        QTest::keyClick(&f.child<ScanListView>("tlZakazList"), Qt::Key_Delete);
        // takeOnlyText emptied the recorder, so only boxes from the second Del are seen here.
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(ServerItems(db, orderId).size(), 2);
        QCOMPARE(ListedItems(page), ServerItems(db, orderId));
        QVERIFY(!f.unsavedChanges().saved());
    }

    // Epsilon opened in wmProcessed has a status in which the server refuses item deletes. The box
    // must show just the server's message, the log must carry it, and nothing may change.
    void serverRefusesTheDelete()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        QVERIFY(f.openOrder(wmProcessed, Epsilon));
        const qint64 orderId = OrderId(db, Epsilon);
        const QStringList items = ServerItems(db, orderId);
        f.child<ScanListView>("tlZakazList").focusRow(0);
        // Read before Del so the lock check at the end can name the item.
        const qint64 itemId = page.focusedItem()->id;

        MessageBoxRecorder boxes;
        QTest::keyClick(&f.child<ScanListView>("tlZakazList"), Qt::Key_Delete);

        const QString refusal =
            QStringLiteral("ORA-20010: Заказ в статусе \"обработан\", удалять позиции нельзя");
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, BoxKind::Error);
        QCOMPARE(shown.first().text, refusal); // the server's message, without its call stack
        // The refusal is also written to the log after the "DeleteZakaz : " prefix.
        QVERIFY(f.logLines().contains(f.logLine(u' ', "DeleteZakaz : " + refusal)));
        QCOMPARE(ServerItems(db, orderId), items);
        QCOMPARE(ListedItems(page), items);
        QCOMPARE(ListedNumbers(page), NumbersUpTo(int(items.size())));
        QCOMPARE(f.child<ScanListView>("tlZakazList").focusedRow(), 0);
        QVERIFY(f.unsavedChanges().saved());
        // Rolled back: the item's lock is free for others again.
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        QCOMPARE(other.lockDocument(itemId), 0);
    }

    // Del on the waybill list tlRashod must not reach the composition delete. Every item stays,
    // and the window stays saved.
    void delInTheWaybillListDeletesNothing()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const QStringList items = ServerItems(db, OrderId(db, Administration));
        // The waybills page is shown first so that the key goes to its list.
        QVERIFY(f.flow().showPage(ScanPage::Waybills));

        QTest::keyClick(&f.child<ScanListView>("tlRashod"), Qt::Key_Delete);

        QCOMPARE(ServerItems(db, OrderId(db, Administration)), items);
        QCOMPARE(ListedItems(f.child<CompositionPage>("tsZakaz")), items);
        QVERIFY(f.unsavedChanges().saved());
    }
};

SCAN_TEST_CLASS(TestItemDeletion)
#include "tst_ItemDeletion.moc"
