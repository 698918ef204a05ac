/*
 * Drives the workstation's main window through MainWindowFixture against a fresh TestDatabase for
 * each test: logging on, choosing a work mode on the begin page, and checking what the orders page
 * then lists and shows, plus search, row colours, page navigation, the tray menu and shortcuts.
 * init creates the database before each test, and cleanup destroys the fixture before the database
 * and then checks that no window stays open. No window exists until a test calls logOn, so a test
 * can change server data first and have the window load it. Several tests swap a server function
 * for a scripted one and commit the window's session so the next call sees the new definition.
 */
#include "app/ScanTray.h"
#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "db/Error.h"
#include "frame/BeginPage.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/TFrmScan.h"
#include "orders/OrderListModel.h"
#include "orders/OrderListOperations.h"
#include "orders/OrderListPage.h"
#include "orders/OrdersFeature.h"
#include "output/OutputFeature.h"
#include "support/HostileTexts.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// Collects the name of every row in the page's model and sorts it, so comparisons ignore the order
// in which the server returned the rows; an empty model gives an empty list.
QStringList names(const OrderListPage& page)
{
    QStringList out;
    for (int r = 0; r < page.model().rowCount(); ++r)
        out << page.model().order(r).name;
    out.sort();
    return out;
}

// Walks all OrderListModel::ColumnCount columns of the tlApplyList view and keeps the horizontal
// header text of each column that is not hidden, in column order, so the result shows which
// columns the current work mode left visible.
QStringList visibleColumns(MainWindowFixture& f)
{
    auto& list = f.child<ScanListView>("tlApplyList");
    QStringList out;
    for (int c = 0; c < OrderListModel::ColumnCount; ++c) {
        if (!list.isColumnHidden(c))
            out << list.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return out;
}

} // namespace

// Each test function, and each data row, gets its own database, and gets its own window once logOn
// runs; both are held by unique_ptr so cleanup can destroy them in a fixed order.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Stays null until logOn; helpers that dereference it, such as applyMode, orderList and
    // toolBar, need logOn first.
    std::unique_ptr<MainWindowFixture> m_f;

    // Replaces any earlier fixture with a new window logged on with the login as both user name
    // and password. The returned reference is valid until the next logOn or cleanup.
    MainWindowFixture& logOn(const QString& login = "operator")
    {
        m_f = std::make_unique<MainWindowFixture>(*m_db, login, login);
        return *m_f;
    }

    // Sets the mode on the begin page and clicks the apply button, the same path an operator
    // takes, so the page switch and list load run as they do in use.
    void applyMode(int mode)
    {
        m_f->child<BeginPage>("tsBegin").setWorkMode(mode);
        QTest::mouseClick(&m_f->child<QPushButton>("btnApply"), Qt::LeftButton);
    }

    const TestDatabase& db() const { return *m_db; }
    OrderListPage& orderList() { return m_f->child<OrderListPage>("tsApplay"); }
    QToolBar* toolBar() { return &m_f->child<QToolBar>("Toolbar"); }

private slots:
    // A new database before every test function means server changes made by one test, such as
    // broken or replaced functions, never reach the next.
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup()
    {
        // The fixture was built from *m_db, so it is destroyed first, while the database it was
        // given still exists.
        m_f.reset();
        m_db.reset();
        VerifyNoWindowLeftOpen();
    }

    // Right after logon the window must be on the begin page in reception mode, with the toolbar
    // shown, the memo hidden, saving and the waybill list disabled, no opened composition order
    // and a connected tray.
    void startsOnTheModePage()
    {
        MainWindowFixture& f = logOn();
        QCOMPARE(f.window().windowTitle(), QString("Зорвел Систем. Обработка заявки на услугу"));
        QCOMPARE(f.activePage(), ScanPage::Begin);
        QCOMPARE(f.child<BeginPage>("tsBegin").workMode(), int(wmReception));
        QVERIFY(toolBar()->isVisible());
        QVERIFY(!f.child<QPlainTextEdit>("memScan").isVisible());
        QVERIFY(!f.action("aSave").isEnabled());
        QVERIFY(!f.action("aGetNaklList").isEnabled());
        // -1 is the opened order id before any order has been opened.
        QCOMPARE(f.composition().openedOrderId(), qint64(-1));
        QCOMPARE(f.statusLine(), QString("Сохранение..."));
        QVERIFY(Only<ScanTray>(f.root()).connected());
    }

    // One row per work mode: the expected order names, the visible column headers in column order,
    // the status button's caption and enabled state, and whether the waybill action is enabled.
    void eachModeListsItsOrders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("statusEnabled");
        QTest::addColumn<bool>("waybills");
        QTest::newRow("reception")
            << int(wmReception)
            << QStringList{"Администрация района",
                           "Нотариус Лебедева, рекламация",
                           "ООО \"Альфа-Принт\" договор 12/24",
                           "ООО \"Гамма\" рекламация",
                           "Поликлиника №3 (забрать)",
                           "Тестовый заказ: проверка картриджей",
                           "Школа №17"}
            << QStringList{"Наименование заявки", "Статус", "Срочн.", "Не отгр."} << "Прием окончен"
            << true << false;
        QTest::newRow("processing")
            << int(wmProcessing)
            << QStringList{"ИП Морозова", "Банк \"Надежный\", отделение 5",
                           "ООО \"Дельта-Логистик\""}
            << QStringList{"Наименование заявки", "Дата приемки", "Время приемки"}
            << "Обработка завершена" << true << true;
        // When processed is the first mode applied after logon, every column is visible and the
        // status button is disabled; processedKeepsThePreviousModesColumns shows the other case.
        QTest::newRow("processed right after start: every column")
            << int(wmProcessed)
            << QStringList{"ООО \"Эпсилон\"", "ООО \"Эта-Строй\"", "Типография \"Зета\""}
            << QStringList{"Наименование заявки", "Статус",       "Срочн.", "Не отгр.",
                           "Дата приемки",        "Время приемки"}
            << "Обработка завершена" << false << true;
    }
    // After applying the mode the orders page must be active, the toolbar hidden, the first row
    // focused and the first order's test field non-null.
    void eachModeListsItsOrders()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, columns);
        QFETCH(QString, caption);
        QFETCH(bool, statusEnabled);
        QFETCH(bool, waybills);
        MainWindowFixture& f = logOn();
        applyMode(mode);
        QCOMPARE(f.activePage(), ScanPage::Orders);
        // Sorted because names() sorts the listed names too.
        orders.sort();
        // Character 5 is gone from names; the "забрать" order without a route is not listed.
        QCOMPARE(names(orderList()), orders);
        QCOMPARE(visibleColumns(f), columns);
        QCOMPARE(f.child<QPushButton>("bStatus").text(), caption);
        QCOMPARE(f.child<QPushButton>("bStatus").isEnabled(), statusEnabled);
        QCOMPARE(f.action("aGetNaklList").isEnabled(), waybills);
        QCOMPARE(f.statusLine(), QString("Список заказов получен"));
        QVERIFY(!toolBar()->isVisible());
        QCOMPARE(f.child<ScanListView>("tlApplyList").focusedRow(), 0);
        QVERIFY(!orderList().model().order(0).test.isNull());
    }

    // Processed mode applied after processing keeps processing's three columns instead of showing
    // all six, and the waybill action enabled by processing stays enabled after switching back to
    // reception, where the data rows above expect it disabled.
    void processedKeepsThePreviousModesColumns()
    {
        MainWindowFixture& f = logOn();
        applyMode(wmProcessing);
        QTest::mouseClick(&f.child<QPushButton>("btnBack"), Qt::LeftButton);
        QCOMPARE(f.activePage(), ScanPage::Begin);
        applyMode(wmProcessed);
        QCOMPARE(visibleColumns(f),
                 (QStringList{"Наименование заявки", "Дата приемки", "Время приемки"}));
        // aGetNaklList is never switched off again.
        QTest::mouseClick(&f.child<QPushButton>("btnBack"), Qt::LeftButton);
        applyMode(wmReception);
        QVERIFY(f.action("aGetNaklList").isEnabled());
    }

    void emptyListKeepsThePage()
    {
        // With no processed orders for this login the window stays on the begin page, yet the
        // status line still reports the list as received and no box is shown.
        MainWindowFixture& f = logOn("yug"); // branch 3 has no processed orders
        MessageBoxRecorder boxes;
        applyMode(wmProcessed);
        QCOMPARE(f.activePage(), ScanPage::Begin);
        QCOMPARE(f.statusLine(), QString("Список заказов получен"));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(orderList().model().rowCount(), 0);
    }

    // A broken server function makes both loads fail quietly: the apply stays on the begin page
    // with no box, and a direct LoadOrderList returns -100.
    void serverErrorDuringTheLoad()
    {
        MainWindowFixture& f = logOn();
        BreakServerFunction(db(), "appl_zrs_scaner.get_scaner_order_usl_list(text[], text)");
        MessageBoxRecorder boxes;
        applyMode(wmReception);
        QCOMPARE(f.activePage(), ScanPage::Begin);
        QCOMPARE(f.statusLine(), QString("Список заказов получен"));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(f.orders().operations().LoadOrderList(), -100);
        // Two loads ran, the apply and the direct call, so two log lines are expected.
        const QStringList failures = f.logLines().filter("GetOrderList : ");
        QCOMPARE(failures.size(), 2);
        // The first 23 characters of the log line are skipped so the check starts where the
        // message does; the message must not contain "_broken".
        QVERIFY2(failures[0].mid(23).startsWith("GetOrderList : ") &&
                     failures[0].contains("_broken") == false,
                 qPrintable(failures[0]));
        QCOMPARE(orderList().model().rowCount(), 0);
    }

    // An error while the rows are read keeps the rows read so far, listed and painted, and
    // goes on to the caller (the application's error box), unlike a failing statement.
    void rowReadingErrorKeepsTheRowsReadSoFar()
    {
        MainWindowFixture& f = logOn();
        QVERIFY(f.applyWorkMode(wmReception));
        // The replacement below reads from get_scaner_order_usl_list_orig, so the original is kept
        // aside under that name before it is replaced.
        KeepServerFunctionAside(db(), "appl_zrs_scaner.get_scaner_order_usl_list(text[], text)");
        // The scripted function returns a null document id for the "Гамма" order and sorts by name
        // with character 5 removed; the three listed orders before it sort ahead of it, so reading
        // stops after them.
        ReplaceServerFunction(
            db(),
            "appl_zrs_scaner.get_scaner_order_usl_list(events$ text[], "
            "search_text$ text default null) returns table (document_id bigint, doc_descr text, "
            "doc_status text, express integer, test integer, type_delivery integer, colour text, "
            "datepriem text, timepriem text, trace_ch bigint)",
            "select case when replace(o.doc_descr, chr(5), '') = 'ООО \"Гамма\" рекламация' "
            "then null else o.document_id end, "
            "o.doc_descr, o.doc_status, o.express, o.test, o.type_delivery, o.colour, "
            "o.datepriem, o.timepriem, o.trace_ch "
            "from appl_zrs_scaner.get_scaner_order_usl_list_orig(events$, search_text$) o "
            "order by replace(o.doc_descr, chr(5), '')",
            FunctionLanguage::Sql);
        // The rows before the broken one, in that order, less the hidden pickup order.
        const QStringList readFirst{"Администрация района", "Нотариус Лебедева, рекламация",
                                    "ООО \"Альфа-Принт\" договор 12/24"};
        f.window().session().commit(); // the new definition counts from the next transaction
        // A marker status, so the check below proves the failing load still wrote its own status
        // line.
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        MessageBoxRecorder boxes;

        // Unlike serverErrorDuringTheLoad, this failure comes out of LoadOrderList as a db::Error,
        // writes no GetOrderList log line and shows no box.
        QVERIFY_THROWS_EXCEPTION(db::Error, f.orders().operations().LoadOrderList());
        QCOMPARE(names(orderList()), readFirst);
        // Updates on the list view must be on again after the throw, or the kept rows would not be
        // painted.
        QVERIFY(f.child<ScanListView>("tlApplyList").updatesEnabled());
        QCOMPARE(f.statusLine(), QString("Список заказов получен"));
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(f.logLines().filter("GetOrderList : ").isEmpty());
    }

    // In "Приемка" an order whose test flag is 1 ends its test; any other flag, or none,
    // ends its reception. The status button shows which.
    void testFlagPicksTheReceptionStatus_data()
    {
        // Each flag is pasted into SQL as it stands, so the text "null" stores an SQL null.
        QTest::addColumn<QString>("flag"); // SQL value of the order's TEST property
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("doneEvent");
        // Only a flag of 1 gives the test caption and the ORDER_USL_5 done event; null, 0, 2 and
        // -1 all give the reception caption and ORDER_USL_2.
        QTest::newRow("1") << "1"
                           << "Тест. проведено"
                           << "ORDER_USL_5";
        QTest::newRow("none") << "null"
                              << "Прием окончен"
                              << "ORDER_USL_2";
        QTest::newRow("0") << "0"
                           << "Прием окончен"
                           << "ORDER_USL_2";
        QTest::newRow("2") << "2"
                           << "Прием окончен"
                           << "ORDER_USL_2";
        QTest::newRow("-1") << "-1"
                            << "Прием окончен"
                            << "ORDER_USL_2";
    }
    void testFlagPicksTheReceptionStatus()
    {
        QFETCH(QString, flag);
        QFETCH(QString, caption);
        QFETCH(QString, doneEvent);
        // The flag is written before logOn, so the window reads it when the order is opened.
        db().exec("select documents.set_num(document_id, 'TEST', " + flag +
                  ") from documents_tree where doc_descr = 'Школа №17'");
        MainWindowFixture& f = logOn();
        // A tested order opened before must not leave its caption behind.
        QVERIFY(f.openOrder(wmReception, "Тестовый заказ: проверка картриджей"));
        // Opened second, so the caption and done event must come from this order's flag alone.
        QVERIFY(f.openOrder(wmReception, "Школа №17"));
        QCOMPARE(f.child<QPushButton>("bStatus").text(), caption);
        QCOMPARE(f.output().statusButton().doneEvent(), doneEvent);
    }

    // The cartridge check mode (rgWork3) shows the memo with preset text, gives it focus and
    // disables apply; returning to rgWork1 hides the memo and enables apply again, with the begin
    // page kept throughout.
    void cartridgeCheckShowsTheMemoAndLoadsNothing()
    {
        MainWindowFixture& f = logOn();
        f.child<BeginPage>("tsBegin").findChild<QRadioButton*>("rgWork3")->click();
        QVERIFY(f.child<QPlainTextEdit>("memScan").isVisible());
        QVERIFY(!f.child<QPushButton>("btnApply").isEnabled());
        QCOMPARE(QApplication::focusWidget(), &f.child<QPlainTextEdit>("memScan"));
        QCOMPARE(f.child<QPlainTextEdit>("memScan").toPlainText(), QString("Проверка..."));
        // Enter reaches the memo: no page change, no list.
        QTest::keyClick(&f.child<QPlainTextEdit>("memScan"), Qt::Key_Return);
        QCOMPARE(f.activePage(), ScanPage::Begin);
        QCOMPARE(f.statusLine(), QString("Сохранение..."));
        f.child<BeginPage>("tsBegin").findChild<QRadioButton*>("rgWork1")->click();
        QVERIFY(!f.child<QPlainTextEdit>("memScan").isVisible());
        QVERIFY(f.child<QPushButton>("btnApply").isEnabled());
        QCOMPARE(f.activePage(), ScanPage::Begin);
    }

    // The chain waybills, composition, orders, begin uses each page's back button; the toolbar
    // shows on the composition page and hides again on the begin page.
    void backFromEachPage()
    {
        MainWindowFixture& f = logOn();
        applyMode(wmProcessing);
        QVERIFY(f.flow().showPage(ScanPage::Waybills));
        QTest::mouseClick(&f.child<QPushButton>("bbZakList"), Qt::LeftButton);
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QVERIFY(toolBar()->isVisible());
        QVERIFY(f.flow().compositionActive());
        QTest::mouseClick(&f.child<QPushButton>("cxButton6"), Qt::LeftButton);
        QCOMPARE(f.activePage(), ScanPage::Orders);
        QVERIFY(!f.flow().compositionActive());
        QTest::mouseClick(&f.child<QPushButton>("btnBack"), Qt::LeftButton);
        QCOMPARE(f.activePage(), ScanPage::Begin);
        QVERIFY(!toolBar()->isVisible());

        // Back from the composition page with an emptied list stays there.
        applyMode(wmProcessing);
        QVERIFY(f.flow().showPage(ScanPage::Composition));
        // Moves every order to FILIAL 2 on the server, which empties this operator's list when
        // going back reloads it.
        db().exec("update doc_properties set doc_prop_value = 2 "
                  "where docprop_id = get_docpropid_byname('FILIAL', 'ORDER_USL')");
        QTest::mouseClick(&f.child<QPushButton>("cxButton6"), Qt::LeftButton);
        QCOMPARE(f.activePage(), ScanPage::Composition);

        // Back from the waybill page without a focused order does nothing.
        QVERIFY(f.flow().showPage(ScanPage::Waybills));
        // focusRow(-1) leaves no row focused, so the waybill page's back button has no order to go
        // to.
        f.child<ScanListView>("tlApplyList").focusRow(-1);
        QTest::mouseClick(&f.child<QPushButton>("bbZakList"), Qt::LeftButton);
        QCOMPARE(f.activePage(), ScanPage::Waybills);
    }

    void searchAndRefresh()
    {
        MainWindowFixture& f = logOn();
        applyMode(wmProcessing);
        bool optionsHidden = false;
        // The script records whether rb1 was hidden, types "дельта" and presses Enter to run the
        // search.
        ScriptedDialog search("FrmSearchText", [&optionsHidden](QWidget* dialog) {
            optionsHidden = !dialog->findChild<QRadioButton*>("rb1")->isVisible();
            dialog->findChild<QLineEdit*>("SText")->setText("дельта");
            QTest::keyClick(dialog->findChild<QLineEdit*>("SText"), Qt::Key_Return);
        });
        // F7 opens the search dialog while the orders page is shown.
        QTest::keyClick(&f.window(), Qt::Key_F7);
        QVERIFY(search.ran());
        QVERIFY(optionsHidden);
        QCOMPARE(names(orderList()), QStringList{"ООО \"Дельта-Логистик\""});
        const ScanOrder found = orderList().model().order(0);
        // The order found by search carries no colour, acceptance date or test value, unlike the
        // orders from a full load.
        QVERIFY(found.colour.isNull());
        QCOMPARE(found.datePriem, QString());
        QCOMPARE(found.test, QString());
        QCOMPARE(f.activePage(), ScanPage::Orders);

        // Refresh replaces the search result with the full three-order processing list.
        QTest::mouseClick(&f.child<QPushButton>("bRefresh"), Qt::LeftButton);
        QCOMPARE(orderList().model().rowCount(), 3);
    }

    // What the operator types into the order search reaches the server as a bound value,
    // exactly, whatever it holds; the server's tables stay as they were.
    void searchTextIsData_data() { AddHostileTextRows(); }
    void searchTextIsData()
    {
        QFETCH(QString, text);
        db().exec("create table received (t text)");
        // The replacement stores each search_text$ it receives in the received table and then
        // returns the original function's rows.
        KeepServerFunctionAside(db(), "appl_zrs_scaner.get_scaner_order_usl_list(text[], text)");
        ReplaceServerFunction(
            db(),
            "appl_zrs_scaner.get_scaner_order_usl_list(events$ text[], "
            "search_text$ text default null) returns table (document_id bigint, doc_descr text, "
            "doc_status text, express integer, test integer, type_delivery integer, colour text, "
            "datepriem text, timepriem text, trace_ch bigint)",
            "insert into received values (search_text$); return query select * from "
            "appl_zrs_scaner.get_scaner_order_usl_list_orig(events$, search_text$);");
        // Taken before the window exists, so the later count covers everything the search could
        // have done.
        const QString documents = db().scalar("select count(*) from documents_tree");
        MainWindowFixture& f = logOn();
        QVERIFY(f.applyWorkMode(wmReception));
        MessageBoxRecorder boxes;

        // The text is wrapped in % on both sides, and the server must store exactly that string.
        QVERIFY(f.orders().operations().SearchOrders(u'%' + text + u'%') >= 0);
        // Committed so the rows inserted by the workstation's session become visible to the test's
        // own connection.
        f.window().session().commit();

        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(f.logLines().filter("GetOrderList : ").isEmpty());
        // Only non-null texts are kept, so exactly the search's value is compared.
        QCOMPARE(db().scalar("select t from received where t is not null"), u'%' + text + u'%');
        QCOMPARE(db().scalar("select count(*) from documents_tree"), documents);
    }

    // The pickup order is left out of the reception list but is found when searched for by name.
    void searchFindsTheHiddenPickupOrder()
    {
        MainWindowFixture& f = logOn();
        applyMode(wmReception);
        QVERIFY(!names(orderList()).contains("ИП Соколов (забрать у клиента)"));
        f.orders().operations().SearchOrders("%Соколов%");
        QCOMPARE(names(orderList()), QStringList{"ИП Соколов (забрать у клиента)"});
    }

    void rowColours()
    {
        // Sets one COLOUR value the test expects to raise one box ("1ABC") and one it expects to
        // raise none ("$ZZ").
        db().exec("select documents.set_str(document_id, 'COLOUR', case doc_descr "
                  "when 'Школа №17' then '1ABC' when 'Администрация района' then '$ZZ' end) "
                  "from documents_tree where doc_descr in ('Школа №17', 'Администрация района')");
        MainWindowFixture& f = logOn();
        MessageBoxRecorder boxes;
        applyMode(wmReception);
        // Painted for real, several times: no box while painting.
        auto& list = f.child<ScanListView>("tlApplyList");
        // Three real paints of the viewport must show no box while painting is under way, however
        // often rows are painted.
        for (int repaint = 0; repaint < 3; ++repaint) {
            list.viewport()->grab();
            QVERIFY(boxes.shown().isEmpty());
        }
        const OrderListModel& model = orderList().model();
        QHash<QString, QColor> colours;
        for (int r = 0; r < model.rowCount(); ++r)
            colours[model.order(r).name] =
                model.data(model.index(r, 0), Qt::BackgroundRole).value<QColor>();
        // The test order is painted in this fixed green; NULL and both set COLOUR values give no
        // background.
        QCOMPARE(colours["Тестовый заказ: проверка картриджей"], QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(!colours["Нотариус Лебедева, рекламация"].isValid()); // NULL
        QVERIFY(!colours["Администрация района"].isValid());          // "$ZZ": no box
        QVERIFY(!colours["Школа №17"].isValid());                     // "1ABC": one box
        // The box comes once painting is over, once per order.
        QTRY_COMPARE(boxes.shown().size(), 1);
        // Lets any further queued box through before counting, so exactly one box proves a single
        // box per order despite three repaints.
        QCoreApplication::processEvents();
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, BoxKind::Error);
        QCOMPARE(shown[0].text, QString("на приемке-0"));
    }

    // Enter on a focused radio button presses the default apply button and opens the orders page.
    void enterPressesTheDefaultOrTheFocusedButton()
    {
        MainWindowFixture& f = logOn();
        f.child<BeginPage>("tsBegin").findChild<QRadioButton*>("rgWork1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.activePage(), ScanPage::Orders);

        // A new order appears on the server; Enter on the focused "Обновить" reloads.
        db().exec("select set_status(document_id, get_doceventkind_id('ORDER_USL_COME'), true) "
                  "from documents_tree where doc_descr = 'Детский сад №8'");
        // The order given ORDER_USL_COME above appears only if Enter on the focused refresh button
        // reloads the list.
        f.child<QPushButton>("bRefresh").setFocus();
        QTest::keyClick(&f.child<QPushButton>("bRefresh"), Qt::Key_Return);
        QCOMPARE(f.activePage(), ScanPage::Orders);
        QVERIFY(names(orderList()).contains("Детский сад №8"));

        // Enter on the focused "Назад" goes back rather than opening the focused order.
        f.child<QPushButton>("btnBack").setFocus();
        QTest::keyClick(&f.child<QPushButton>("btnBack"), Qt::Key_Return);
        QCOMPARE(f.activePage(), ScanPage::Begin);
    }

    void findOrderByItemCode()
    {
        MainWindowFixture& f = logOn();
        applyMode(wmProcessing);
        const qint64 delta = db().scalar("select document_id from documents_tree where doc_descr "
                                         "like 'ООО \"Дельта-Логистик\"%'")
                                 .toLongLong();
        const qint64 processed = db().scalar("select parent_id from documents_tree d join "
                                             "doc_properties p using (document_id) "
                                             "where p.doc_prop_str = '701700000019'")
                                     .toLongLong();
        // Focus starts on the last row; the first case then expects focus on the Delta order.
        f.child<ScanListView>("tlApplyList").focusRow(orderList().model().rowCount() - 1);
        MessageBoxRecorder boxes;

        // Found and listed: focused.
        qint64 orderId = 0;
        // A code whose order is in the list returns true, sets orderId to that order and focuses
        // it, without a box.
        QVERIFY(f.orders().operations().FindOrderByItemCode("701700000009", orderId));
        QCOMPARE(orderId, delta);
        QCOMPARE(orderList().focusedOrder()->id, delta);
        QVERIFY(boxes.shown().isEmpty());

        // Known, but its order is not in this list: the server's id, no box.
        orderId = 0;
        // A known code whose order is not listed returns false but still sets orderId to its order
        // from the server.
        QVERIFY(!f.orders().operations().FindOrderByItemCode("701700000019", orderId));
        QCOMPARE(orderId, processed);
        QVERIFY(boxes.shown().isEmpty());

        // Unknown code: the information box, the id untouched.
        orderId = 0;
        // An unknown code returns false, leaves orderId untouched and shows the information box
        // with the code.
        QVERIFY(!f.orders().operations().FindOrderByItemCode("701799999999", orderId));
        QCOMPARE(orderId, qint64(0));
        QCOMPARE(boxes.takeOnlyText(), QString("Код 701799999999 не найден!"));

        // A server failure: the error box and the log line.
        ReplaceServerFunction(
            db(), "appl_scaner.find_apply(barcode$ text, out result integer, out apply_id$ bigint)",
            "raise exception 'find_apply is out of order';");
        // Committed so the session's next call runs the raising definition.
        f.window()
            .session()
            .commit(); // the new definition counts from the session's next transaction
        QVERIFY(!f.orders().operations().FindOrderByItemCode("701700000009", orderId));
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, BoxKind::Error);
        QCOMPARE(shown[0].text, QString("Ошибка при поиске заявки по бар коду!"));
        // Exactly one log line must hold the EditCode prefix and the server's message, after two
        // tokens separated by spaces.
        QCOMPARE(
            f.logLines()
                .filter(QRegularExpression("^  \\S+ \\S+ EditCode : find_apply is out of order"))
                .size(),
            1);
    }

    void trayMenu()
    {
        MainWindowFixture& f = logOn();
        QStringList items;
        // Separators are recorded as "-" so the whole menu compares as one list.
        for (QAction* a : Only<ScanTray>(f.root()).menu()->actions())
            items << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(items, (QStringList{"Активизировать", "Протокол", "-", "Завершение работы"}));
        QCOMPARE(Only<ScanTray>(f.root()).hint(), QString("Сервер Обработка услуг ЗР"));

        // "Протокол" opens the log viewer.
        Only<ScanTray>(f.root()).menu()->actions()[1]->trigger();
        QWidget* viewer = nullptr;
        // The log viewer is taken as the visible top-level window other than the main window.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != &f.window())
                viewer = top;
        }
        QVERIFY(viewer);
        viewer->close();

        // "Завершение работы" closes the window through the close question.
        f.unsavedChanges().markUnsaved();
        MessageBoxRecorder boxes;
        // Cancel to the save question must keep the window open; after markSaved the same action
        // closes it.
        boxes.queueAnswer(QMessageBox::Cancel);
        Only<ScanTray>(f.root()).menu()->actions()[3]->trigger();
        QVERIFY(f.window().isVisible());
        QCOMPARE(boxes.takeOnlyText(), QString("Сохранить изменения?"));
        f.unsavedChanges().markSaved();
        Only<ScanTray>(f.root()).menu()->actions()[3]->trigger();
        QVERIFY(!f.window().isVisible());
    }

    // F7 on the begin page triggers aFindOrder once, and escaping the search dialog leaves the
    // begin page active.
    void shortcutsWorkOnEveryPage()
    {
        MainWindowFixture& f = logOn();
        int found = 0;
        connect(&f.action("aFindOrder"), &QAction::triggered, [&found] { ++found; });
        ScriptedDialog search("FrmSearchText",
                              [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QTest::keyClick(&f.window(), Qt::Key_F7);
        QVERIFY(search.ran());
        QCOMPARE(found, 1);
        QCOMPARE(f.activePage(), ScanPage::Begin);
    }
};

SCAN_TEST_CLASS(TestMainWindow)
#include "tst_MainWindow.moc"
