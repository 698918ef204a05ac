/*
 * Tests loading the opened order's waybill lines onto the waybill page through cxButton2 or the
 * aGetNaklList action, and what the page ignores or opens. Each test compares the page's lines
 * with ServerLines read straight from the database, then checks the focused row, the counter, the
 * status line, the active page and the boxes. Server functions are replaced or wrapped to make a
 * load fail at the query or partway through reading. One test calls GetNaklList directly to see
 * its exception and what stays on the page.
 */
#include "CompositionTestHelpers.h"
#include "OutputTestHelpers.h"
#include "support/ServerFunction.h"

#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "db/Error.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "output/OutputFeature.h"
#include "output/WaybillList.h"
#include "output/WaybillModel.h"
#include "output/WaybillPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace demo;

namespace {

// Puts the given body into the server's waybill line function, keeping the row columns the page
// reads.
void ReplaceWaybillFunction(const TestDatabase& db, const QString& body)
{
    ReplaceServerFunction(db,
                          "appl_scaner.get_scan_nakl_list(order_id$ bigint) returns table "
                          "(id_nakl_ch bigint, id_nakl bigint, tovar_name text, tovar_type text, "
                          "cnt integer)",
                          body);
}

} // namespace

class TestWaybillList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void listsTheOrdersWaybillLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("lines");

        QTest::newRow("a prepared waybill") << int(wmProcessed) << Epsilon << 4;
        QTest::newRow("a formed waybill") << int(wmProcessed) << Zeta << 2;
        // An order in processing has no waybill lines, so the page opens empty and its counter
        // shows 0.
        QTest::newRow("an order in processing has none") << int(wmProcessing) << Delta << 0;
    }

    void listsTheOrdersWaybillLines()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        QFETCH(int, lines);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(mode, order));
        MessageBoxRecorder boxes;

        f.child<QPushButton>("cxButton2").click();

        QCOMPARE(f.activePage(), ScanPage::Waybills);
        auto& page = f.child<WaybillPage>("tsRashod");
        // The server's own lines fix the expected content and count for each row.
        const QStringList server = ServerLines(db, OrderId(db, order));
        QCOMPARE(server.size(), lines);
        QCOMPARE(ListedLines(page), server);
        QCOMPARE(ListedLineNumbers(page), NumbersUpTo(lines));
        // After a load the focus is on the last row; with 0 lines the expected row is -1.
        QCOMPARE(f.child<ScanListView>("tlRashod").focusedRow(), lines - 1);
        QCOMPARE(f.child<QLabel>("lblCntNakl").text(), "Всего позиций: " + QString::number(lines));
        QCOMPARE(f.statusLine(), "Список накладных получен");
        QVERIFY(boxes.shown().isEmpty());
    }

    void showsFourColumnsAndEditsOnlyTheQuantity()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        auto& list = f.child<ScanListView>("tlRashod");
        QStringList visible;
        QStringList editable;
        // Goes over every model column, hidden ones included, collecting the visible headers and
        // those whose first-row cell is editable.
        for (int column = 0; column < list.model()->columnCount(); ++column) {
            const QString header = list.model()->headerData(column, Qt::Horizontal).toString();
            if (!list.isColumnHidden(column))
                visible << header;
            if (list.model()->index(0, column).flags() & Qt::ItemIsEditable)
                editable << header;
        }
        QCOMPARE(visible, (QStringList{"№", "Тип", "Номенклатура", "Количество"}));
        QCOMPARE(editable, QStringList{"Количество"});
        // Selection is by item, not by whole row.
        QCOMPARE(list.selectionBehavior(), QAbstractItemView::SelectItems);
    }

    // Each load rebuilds the list from the server; "Назад" keeps the rows meanwhile.
    void eachLoadRebuildsTheList()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        auto& page = f.child<WaybillPage>("tsRashod");
        const QStringList first = ListedLines(page);
        f.child<QPushButton>("bbZakList").click();
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(ListedLines(page), first);
        // Sets every line's COUNT to 9 on the server while the page still shows the old rows, so
        // only a new load can show the change.
        db.exec(QStringLiteral("select documents.set_num(id_nakl_ch, 'COUNT', 9) "
                               "from appl_scaner.get_scan_nakl_list(%1)")
                    .arg(OrderId(db, Epsilon)));

        // The action reloads the lines and brings back the waybill page.
        QVERIFY(TriggerAction(&f.window(), "aGetNaklList"));

        const QStringList server = ServerLines(db, OrderId(db, Epsilon));
        QCOMPARE(ListedLines(page), server);
        QCOMPARE(server.size(), first.size());
        // The first server line ending in "|9" proves the new counts were read; the number of
        // lines stays the same.
        QVERIFY(server.first().endsWith("|9"));
        QCOMPARE(f.activePage(), ScanPage::Waybills);
    }

    // Keys typed or scanned into the waybill list neither search it nor reach the scanner,
    // and Del deletes nothing.
    void keysAndScansDoNothing()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        const qint64 orderId = OrderId(db, Epsilon);
        // Items and lines are read before the keys, to prove afterwards that neither changed on
        // the server.
        const QStringList items = ServerItems(db, orderId);
        auto& page = f.child<WaybillPage>("tsRashod");
        const QStringList lines = ListedLines(page);
        auto& list = f.child<ScanListView>("tlRashod");
        list.focusRow(0);
        MessageBoxRecorder boxes;

        // A digit, an item code with Return, and Del are sent in turn to the focused list.
        QTest::keyClicks(&list, "2");
        QTest::keyClicks(&list, "701700000019");
        QTest::keyClick(&list, Qt::Key_Return);
        QTest::keyClick(&list, Qt::Key_Delete);
        // Lets the events the keys queued run before the checks.
        SettleEvents();

        QCOMPARE(list.focusedRow(), 0);
        for (int row = 0; row < page.model().rowCount(); ++row)
            QVERIFY(!list.indexWidget(page.model().index(row, WaybillModel::tlRashodCount)));
        QCOMPARE(ListedLines(page), lines);
        QCOMPARE(ServerLines(db, orderId), lines);
        QCOMPARE(ServerItems(db, orderId), items);
        QVERIFY(f.scanner().buffer().isEmpty());
        QCOMPARE(f.activePage(), ScanPage::Waybills);
        QVERIFY(boxes.shown().isEmpty());
    }

    // A double click on a waybill line opens the item editor of the composition's focused
    // row.
    void doubleClickOpensTheFocusedItem()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        // The barcode of the composition's focused item, not anything on the waybill line, is what
        // the editor must show.
        const QString focused = f.child<CompositionPage>("tsZakaz").focusedItem()->barcode;
        auto& list = f.child<ScanListView>("tlRashod");
        list.focusRow(0);
        QString opened;
        // The scripted dialog reads the barcode field of frmPosition and cancels, so nothing is
        // saved.
        ScriptedDialog editor("frmPosition", [&opened](QWidget* dialog) {
            opened = Child<QLineEdit>(dialog, "eBarCode").text();
            Child<QPushButton>(dialog, "bCancel").click();
        });
        const QRect cell = list.visualRect(list.model()->index(0, WaybillModel::tlRashodNom));
        // The double click follows a press and release on the same cell of the item column, as a
        // user's would.
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(editor.ran());
        QCOMPARE(opened, focused);
    }

    void nothingWithoutAnOpenedOrder()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        // Applying the mode without opening an order leaves openedOrderId at -1.
        QVERIFY(f.applyWorkMode(wmProcessing));
        QCOMPARE(f.composition().openedOrderId(), -1);
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        MessageBoxRecorder boxes;

        // The action does nothing here: the page stays on the order list, the status line keeps
        // its text and no box appears.
        QVERIFY(TriggerAction(&f.window(), "aGetNaklList"));

        QCOMPARE(f.activePage(), ScanPage::Orders);
        QCOMPARE(f.statusLine(), "before");
        QVERIFY(boxes.shown().isEmpty());
    }

    void failingQueryKeepsThePageAndTheRows()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        auto& page = f.child<WaybillPage>("tsRashod");
        const QStringList before = ListedLines(page);
        f.child<QPushButton>("bbZakList").click();
        // The failing body is put in place after the page was left, so the first load has already
        // succeeded.
        ReplaceWaybillFunction(db, "raise exception 'ORA-20010: склад недоступен';");
        // A transaction that called the function already may keep its old text.
        f.window().session().commit();
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        MessageBoxRecorder boxes;

        QVERIFY(TriggerAction(&f.window(), "aGetNaklList"));

        // Exactly one box, whose text has no server detail; the detail goes to the log.
        QCOMPARE(boxes.takeOnlyText(), "Ошибка при получении списка накладных!");
        QVERIFY(
            f.logLines().contains(f.logLine(u' ', "GetNaklList : ORA-20010: склад недоступен")));
        // A failed load keeps the composition page active and leaves the rows of the earlier load.
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(ListedLines(page), before);
        QCOMPARE(f.statusLine(), "before");
    }

    void failureWhileReadingKeepsTheRowsReadSoFar()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessed, Epsilon));
        const qint64 id = OrderId(db, Epsilon);
        const QStringList server = ServerLines(db, id);
        // The second row comes without a line id: reading it fails.
        KeepServerFunctionAside(db, "appl_scaner.get_scan_nakl_list(bigint)");
        // Every row passes through unchanged except the second, which gets a null id_nakl_ch.
        ReplaceWaybillFunction(
            db, "return query select case when row_number() over () = 2 then null "
                "else l.id_nakl_ch end, l.id_nakl, l.tovar_name, l.tovar_type, l.cnt "
                "from appl_scaner.get_scan_nakl_list_orig(order_id$) l;");
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        MessageBoxRecorder boxes;

        // Called directly, GetNaklList lets the db::Error out instead of showing a box.
        QVERIFY_THROWS_EXCEPTION(db::Error, f.output().waybillList().GetNaklList(id));

        auto& page = f.child<WaybillPage>("tsRashod");
        // The row read before the failure stays: of Epsilon's 4 lines, the page keeps the first
        // one.
        QCOMPARE(ListedLines(page), server.mid(0, 1));
        QCOMPARE(f.child<ScanListView>("tlRashod").focusedRow(), 0);
        // List updates are enabled again after the failure, and the status line already says the
        // list was received.
        QVERIFY(f.child<ScanListView>("tlRashod").updatesEnabled());
        QCOMPARE(f.statusLine(), "Список накладных получен");
        // The page stays on the composition, since no waybill page was shown before the call.
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QVERIFY(boxes.shown().isEmpty());
    }
};

SCAN_TEST_CLASS(TestWaybillList)
#include "tst_WaybillList.moc"
