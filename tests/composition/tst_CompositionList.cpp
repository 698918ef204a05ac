/*
 * Tests the composition page: opening an order from the orders list, its rows, numbering and
 * counter, and refreshing it. It also tests failures of the server queries behind the page, and
 * the CompositionOperations reads of an order's comment, message and an item's nomenclature. Each
 * slot builds its own TestDatabase and MainWindowFixture, so server changes made by one test, such
 * as replaced functions or deleted or added rows, never reach another. Expected values are read
 * from the server directly and compared with what the model and widgets show. Message boxes are
 * recorded, and cleanup checks that no window stays open.
 */
#include "CompositionTestHelpers.h"

#include "common/ScanListView.h"
#include "common/TitleBar.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionOperations.h"
#include "composition/CompositionPage.h"
#include "db/Error.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "orders/OrderListPage.h"
#include "output/OutputFeature.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Order names exactly as the test database holds them; OrderId, openOrder and focusOrder find
// orders by these texts.
const QString Alpha = QStringLiteral("ООО \"Альфа-Принт\" договор 12/24");
const QString Administration = QStringLiteral("Администрация района");
const QString School = QStringLiteral("Школа №17");
const QString TestOrder = QStringLiteral("Тестовый заказ: проверка картриджей");
const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
const QString Gamma = QStringLiteral("ООО \"Гамма\" рекламация");

} // namespace

class TestCompositionList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // Each row gives the work mode, the order, the memo text after opening, the status button's
    // caption, and the done event of the output feature's status button.
    void opensOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("statusCaption");
        QTest::addColumn<QString>("doneEvent");

        // An order without items shows the order's comment. One with items shows the last item's
        // note, the focused row being the last one.
        QTest::newRow("empty order shows its comment")
            << int(wmReception) << School << "Заберут сами"
            << "Прием окончен"
            << "ORDER_USL_2";
        QTest::newRow("full order shows the last item's note, not the comment")
            << int(wmReception) << Alpha << "для HP LaserJet P1102"
            << "Прием окончен"
            << "ORDER_USL_2";
        // The test order in reception gets its own caption and ORDER_USL_5 instead of reception's
        // ORDER_USL_2; processing uses ORDER_USL_3.
        QTest::newRow("test order in reception") << int(wmReception) << TestOrder << ""
                                                 << "Тест. проведено"
                                                 << "ORDER_USL_5";
        QTest::newRow("processing keeps the mode's status button")
            << int(wmProcessing) << Delta << "трещина вала"
            << "Обработка завершена"
            << "ORDER_USL_3";
    }

    void opensOrder()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        QFETCH(QString, note);
        QFETCH(QString, statusCaption);
        QFETCH(QString, doneEvent);
        TestDatabase db;
        MainWindowFixture f(db);
        TFrmScan& w = f.window();
        MessageBoxRecorder boxes;

        QVERIFY(f.openOrder(mode, order));

        // The expected list comes straight from the server, so the page is checked against what
        // the database holds now.
        const qint64 id = OrderId(db, order);
        const QStringList items = ServerItems(db, id);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        QCOMPARE(f.composition().openedOrderId(), id);
        QCOMPARE(f.child<TitleBar>("pnZakaz").text(), "  Ввод составов услуг: (" + order + ")");
        QCOMPARE(ListedItems(page), items);
        // Rows are numbered 1 to n in order and the counter shows n; for an empty order n is 0 and
        // the focused row is 0 - 1 = -1.
        QCOMPARE(ListedNumbers(page), NumbersUpTo(int(items.size())));
        QCOMPARE(f.child<QLabel>("lblCount").text(),
                 "Всего позиций: " + QString::number(items.size()));
        QCOMPARE(f.child<ScanListView>("tlZakazList").focusedRow(), int(items.size()) - 1);
        QCOMPARE(f.child<QPlainTextEdit>("mNote").toPlainText(), note);
        QCOMPARE(f.child<QPushButton>("bStatus").text(), statusCaption);
        QCOMPARE(f.output().statusButton().doneEvent(), doneEvent);
        QCOMPARE(f.statusLine(), "Список картриджей получен");
        // After opening, the composition page is active and keyboard focus is in its list.
        QVERIFY(f.flow().compositionActive());
        QCOMPARE(w.focusWidget(), &f.child<ScanListView>("tlZakazList"));
        QVERIFY(boxes.shown().isEmpty());
    }

    void showsItemColumns_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("service");

        // In the service column %1 is filled with the server's shot_name; a reclamation row shows
        // it behind a prefix.
        QTest::newRow("reclamation gets the prefix") << Gamma << "701700000007"
                                                     << "Рекламация: %1";
        QTest::newRow("other items show the service alone") << Alpha << "701700000002"
                                                            << "%1";
    }

    void showsItemColumns()
    {
        QFETCH(QString, order);
        QFETCH(QString, barcode);
        QFETCH(QString, service);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, order));
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        QVERIFY(FocusBarcode(page, barcode));

        // The server row is '|'-joined as barcode, nom, types, brend, shot_name, order_zr, the
        // same order as the model columns compared below.
        const QStringList server =
            db.query(QStringLiteral("select barcode, nom, types, brend, shot_name, order_zr "
                                    "from appl_scaner.get_scan_zakaz_list(%1) where barcode = '%2'")
                         .arg(OrderId(db, order))
                         .arg(barcode))
                .first()
                .split(u'|');
        const QStringList expected{
            server[0], server[1], server[2], server[3], service.arg(server[4]), server[5]};
        const int row = f.child<ScanListView>("tlZakazList").focusedRow();
        QStringList shown;
        // The loop covers every column from tlZakazListCode to tlZakazListReclam inclusive, so
        // those six columns must keep the server's order.
        for (int column = CompositionModel::tlZakazListCode;
             column <= CompositionModel::tlZakazListReclam; ++column)
            shown << page.model().index(row, column).data().toString();
        QCOMPARE(shown, expected);
    }

    void refreshReloadsAndRenumbers()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 id = OrderId(db, Administration);
        // Another workstation adds an item and removes the first one meanwhile.
        db.exec(QStringLiteral("select appl_scaner.add_barcode(%1, '701700000101', null)").arg(id));
        // Both changes reach the server while the page is open. Removing the row with the smallest
        // id_zakaz leaves three rows, the added one among them.
        db.exec(QStringLiteral("select documents.docf_delete_2(min(id_zakaz), true, false) "
                               "from appl_scaner.get_scan_zakaz_list(%1)")
                    .arg(id));
        const QStringList items = ServerItems(db, id);
        QCOMPARE(items.size(), 3);

        // The refresh must bring the page in line: the same rows, numbered 1 to 3, the counter at
        // 3 and the added barcode last.
        QVERIFY(TriggerAction(&f.window(), "aRefresh"));

        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        QCOMPARE(ListedItems(page), items);
        QCOMPARE(ListedNumbers(page), NumbersUpTo(3));
        QCOMPARE(f.child<QLabel>("lblCount").text(), "Всего позиций: 3");
        QVERIFY(ListedItems(page).last().endsWith("|701700000101"));
    }

    void failingQueryKeepsTheRows()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Alpha));
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        const QStringList before = ListedItems(page);
        // A marker status text, so the test can see that a failed refresh does not overwrite the
        // status line.
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        // The replaced list function raises an error; the refresh shows one box and logs the
        // server text under GetOrderList.
        ReplaceCompositionFunction(db, "raise exception 'ORA-20010: сервер недоступен';");

        MessageBoxRecorder boxes;
        QVERIFY(TriggerAction(&f.window(), "aRefresh"));

        QCOMPARE(boxes.takeOnlyText(), "Ошибка при получении списка услуг!");
        QVERIFY(
            f.logLines().contains(f.logLine(u' ', "GetOrderList : ORA-20010: сервер недоступен")));
        // Rows, numbering and counter of the earlier load stay as they were after the failed
        // query.
        QCOMPARE(ListedItems(page), before);
        QCOMPARE(ListedNumbers(page), NumbersUpTo(2));
        QCOMPARE(f.child<QLabel>("lblCount").text(), "Всего позиций: 2");
        QCOMPARE(f.statusLine(), "before");
        // The comment was read before the list failed.
        QCOMPARE(f.child<QPlainTextEdit>("mNote").toPlainText(), "Срочно! Клиент ждет к вечеру.");
    }

    void failureWhileReadingKeepsTheRowsReadSoFar()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        const QStringList server = ServerItems(db, OrderId(db, Delta));
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        // The third row comes without an id: reading it fails.
        ReplaceCompositionFunction(
            db, "return query select case when row_number() over () = 3 then null "
                "else i.id_zakaz end, i.barcode, i.nom, i.types, i.brend, i.order_zr, i.reklama, "
                "i.shot_name, coalesce(i.note, 'заметка ' || i.barcode) "
                "from appl_scaner.items_of(order_id$) i;");

        MessageBoxRecorder boxes;
        // Refresh called directly lets the db::Error reach the caller and shows no box.
        QVERIFY_THROWS_EXCEPTION(db::Error, f.composition().Refresh());

        // The two rows read before the failure replace the earlier list, focus is on the last of
        // them (row 1), and the memo shows that row's note.
        QCOMPARE(ListedItems(page), server.mid(0, 2));
        QCOMPARE(f.child<ScanListView>("tlZakazList").focusedRow(), 1);
        QCOMPARE(f.child<QPlainTextEdit>("mNote").toPlainText(), "заметка 701700000010");
        // List updates are enabled again and the status line is set even though reading threw.
        QVERIFY(f.child<ScanListView>("tlZakazList").updatesEnabled());
        QCOMPARE(f.statusLine(), "Список картриджей получен");
        // Numbering did not run: the counter still counts the rows of the last full load.
        QCOMPARE(f.child<QLabel>("lblCount").text(), "Всего позиций: 6");
        QVERIFY(boxes.shown().isEmpty());
    }

    // message picks GetMessage instead of GetDescr; both write the text into the out argument.
    void orderTexts_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("expected");

        QTest::newRow("comment") << false << Administration << "Заправка по контракту";
        // An order without a comment gives an empty text, overwriting the initial "unchanged".
        QTest::newRow("order without comment") << false << Delta << "";
        // The message ends with the order's item count, here 6, the same count the Delta order's
        // counter showed above.
        QTest::newRow("message") << true << Delta
                                 << "Срочный заказ! Заказ передан в обработку, позиций: 6.";
    }

    void orderTexts()
    {
        QFETCH(bool, message);
        QFETCH(QString, order);
        QFETCH(QString, expected);
        TestDatabase db;
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        CompositionOperations& ops = f.composition().operations();
        QString text = "unchanged";
        const qint64 id = OrderId(db, order);
        QVERIFY(message ? ops.GetMessage(id, text) : ops.GetDescr(id, text));
        QCOMPARE(text, expected);
        QVERIFY(boxes.shown().isEmpty());
    }

    void orderTextFailures_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("logPrefix");

        QTest::newRow("comment") << false << "Ошибка при получении примечания!"
                                 << "GetDescr : ";
        QTest::newRow("message") << true << "Ошибка при получении сообщения!"
                                 << "GetMessage : ";
    }

    void orderTextFailures()
    {
        QFETCH(bool, message);
        QFETCH(QString, box);
        QFETCH(QString, logPrefix);
        TestDatabase db;
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        CompositionOperations& ops = f.composition().operations();
        QString text = "unchanged";
        // Id 1 is no order, so the server raises its not-found error. The call returns false,
        // leaves the text unchanged, shows one box and logs the server text behind the method's
        // name prefix.
        const qint64 notAnOrder = 1;
        QVERIFY(!(message ? ops.GetMessage(notAnOrder, text) : ops.GetDescr(notAnOrder, text)));
        QCOMPARE(text, "unchanged");
        QCOMPARE(boxes.takeOnlyText(), box);
        QVERIFY(f.logLines().contains(f.logLine(u' ', logPrefix + "ORA-20010: Заказ 1 не найден")));
    }

    void nomenclatureOfAnItem_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("expected");

        QTest::newRow("known item") << "701700000002" << false << "server";
        // An empty barcode makes the test use id 1, which has no nomenclature: the result is 0 and
        // all three texts come back empty, overwriting "old".
        QTest::newRow("unknown id gives empty texts") << "" << false << "||";
        QTest::newRow("server failure") << "701700000002" << true << "||";
    }

    void nomenclatureOfAnItem()
    {
        QFETCH(QString, barcode);
        QFETCH(bool, fails);
        QFETCH(QString, expected);
        TestDatabase db;
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        const qint64 itemId =
            barcode.isEmpty() ? 1
                              : db.scalar("select id_zakaz from appl_scaner.get_scan_zakaz_list(" +
                                          QString::number(OrderId(db, Alpha)) +
                                          ") where barcode = '" + barcode + "'")
                                    .toLongLong();
        // For a known item the expected texts are read from get_scan_nom_list with the same id,
        // using the first result row.
        if (expected == "server")
            expected = db.query(QStringLiteral("select nom, types, brend from "
                                               "appl_scaner.get_scan_nom_list(%1::bigint)")
                                    .arg(itemId))
                           .first();
        // The function is replaced only after the expected value was read, so only GetNomList
        // meets the failing version.
        if (fails)
            ReplaceServerFunction(db,
                                  "appl_scaner.get_scan_nom_list(doc_id$ bigint) returns table "
                                  "(id_nom bigint, nom text, types text, brend text)",
                                  "raise exception 'ORA-20010: нет связи';");

        QString name = "old", type = "old", brand = "old";
        const int result = f.composition().operations().GetNomList(itemId, name, type, brand);

        // GetNomList returns 0 on success and -100 on a server failure; in the failing case the
        // three outputs are emptied as well.
        QCOMPARE(result, fails ? -100 : 0);
        QCOMPARE(QStringList({name, type, brand}).join(u'|'), expected);
        if (fails) {
            QCOMPARE(boxes.takeOnlyText(), "Ошибка при получении списка услуг!");
            QVERIFY(f.logLines().contains(f.logLine(u' ', "GetNomList : ORA-20010: нет связи")));
        } else {
            // Three empty texts join to "||", two characters, so a known item must give more than
            // that or the row would prove nothing.
            QVERIFY(expected.size() > 2 || barcode.isEmpty());
            QVERIFY(boxes.shown().isEmpty());
        }
    }

    void openingNeedsAFocusedRow()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.applyWorkMode(wmReception));
        // With no row focused the open button does nothing: the orders page stays active and the
        // opened order id stays -1.
        f.child<ScanListView>("tlApplyList").focusRow(-1);
        f.child<QPushButton>("btnZakazList").click();
        QCOMPARE(f.activePage(), ScanPage::Orders);
        QCOMPARE(f.composition().openedOrderId(), -1);
    }

    void doubleClickOpensTheOrder()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        TFrmScan& w = f.window();
        QVERIFY(f.applyWorkMode(wmReception));
        QVERIFY(f.focusOrder(Administration));
        ScanListView* list = &f.child<ScanListView>("tlApplyList");
        const QRect cell = list->visualRect(list->currentIndex());
        QVERIFY(cell.isValid());
        // The window must be exposed before the simulated mouse events reach the list's viewport
        // at the focused cell's centre.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(), OrderId(db, Administration));
    }

    void scannedItemOpensItsOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("bufferAfter");

        // Each row gives the mode, the scanned text, the order expected open ("" for none,
        // "focused" for the order focused in the list), the box texts, and the scanner buffer left
        // afterwards.
        QTest::newRow("item of a listed order")
            << int(wmProcessing) << "701700000009" << Delta << QStringList() << "";
        QTest::newRow("unknown code")
            << int(wmProcessing) << "701799999999"
            << ""
            << QStringList{"Код 701799999999 не найден!",
                           "Бар код не найден в списке необработанных заявок! ЗУ ID=0"}
            << "";
        QTest::newRow("item of an order not listed")
            << int(wmProcessing) << "701700000001"
            << "" << QStringList{"Бар код не найден в списке необработанных заявок! ЗУ ID=%1"}
            << "";
        // A code that is not an item code opens the focused order and stays in the scanner buffer;
        // in reception even an item code just opens the focused order.
        QTest::newRow("not an item code: the focused order opens")
            << int(wmProcessing) << "801700000009"
            << "focused" << QStringList() << "801700000009";
        QTest::newRow("only in processing: the focused order opens")
            << int(wmReception) << "701700000001"
            << "focused" << QStringList() << "";
    }

    void scannedItemOpensItsOrder()
    {
        QFETCH(int, mode);
        QFETCH(QString, code);
        QFETCH(QString, opened);
        QFETCH(QStringList, boxes);
        QFETCH(QString, bufferAfter);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.applyWorkMode(mode));
        // In processing a specific order is focused first. The focused order must differ from
        // Delta, so a "focused" row cannot match by chance the order of the scanned item.
        if (mode == wmProcessing)
            QVERIFY(f.focusOrder("ИП Морозова"));
        const QString focused = f.child<OrderListPage>("tsApplay").focusedOrder()->name;
        QVERIFY(focused != Delta);
        // Texts with %1 get Alpha's id; arg leaves a text without a placeholder as it is.
        for (QString& box : boxes)
            box = box.arg(OrderId(db, Alpha));

        MessageBoxRecorder recorder;
        // As the scanner types it into the list.
        auto& list = f.child<ScanListView>("tlApplyList");
        // The list gets focus first so the key clicks reach it as a scanner's typed code followed
        // by Return.
        list.setFocus();
        QTest::keyClicks(&list, code);
        QTest::keyClick(&list, Qt::Key_Return);

        QStringList shown;
        for (const ShownBox& box : recorder.takeShown())
            shown << box.text;
        QCOMPARE(shown, boxes);
        QCOMPARE(f.scanner().buffer(), bufferAfter);
        if (opened.isEmpty()) {
            QCOMPARE(f.activePage(), ScanPage::Orders);
            QCOMPARE(f.composition().openedOrderId(), -1);
        } else {
            QCOMPARE(f.activePage(), ScanPage::Composition);
            QCOMPARE(f.composition().openedOrderId(),
                     OrderId(db, opened == "focused" ? focused : opened));
        }
    }

    void enteringThePageReloadsThePreviousOrderFirst()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, School));
        // Going back to the orders page keeps the previous order's id, and entering the page again
        // reloads that id before opening the newly focused order.
        f.flow().bbZakListClick();
        QCOMPARE(f.activePage(), ScanPage::Orders);
        // The order opened before disappears: only the reload of the old id notices.
        db.exec(QStringLiteral("delete from documents_tree where document_id = %1")
                    .arg(OrderId(db, School)));
        QVERIFY(f.focusOrder(Administration));

        MessageBoxRecorder boxes;
        f.child<QPushButton>("btnZakazList").click();

        // Reloading the deleted order fails at its comment and shows one box, yet the newly
        // focused order still opens with its three rows.
        QCOMPARE(boxes.takeOnlyText(), "Ошибка при получении примечания!");
        const qint64 id = OrderId(db, Administration);
        QCOMPARE(f.composition().openedOrderId(), id);
        QCOMPARE(ListedItems(f.child<CompositionPage>("tsZakaz")), ServerItems(db, id));
        QCOMPARE(f.child<QLabel>("lblCount").text(), "Всего позиций: 3");
    }
};

SCAN_TEST_CLASS(TestCompositionList)
#include "tst_CompositionList.moc"
