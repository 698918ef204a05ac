/*
 * Tests the main window TFrmScan against a WorkstationFixture, which supplies the server database
 * and the log lines read here. logOn builds the window, registers the user and waits for it to be
 * shown; applyMode picks a work mode on the tsBegin page and presses Apply, which loads the order
 * list onto tsApplay. Other tests move between the pages tsApplay, tsZakaz and tsRashod, change
 * rows on the server in the middle of a test, and record message boxes. cleanup marks the window's
 * state as saved, destroys the window before the fixture, and then requires that no top-level
 * window is still visible.
 */
#include "app/ScanTray.h"
#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "composition/CompositionPage.h"
#include "orders/BeginPage.h"
#include "orders/OrderListModel.h"
#include "orders/OrderListOperations.h"
#include "orders/OrderListPage.h"
#include "orders/ScanActions.h"
#include "orders/ScanStatusBar.h"
#include "orders/TFrmScan.h"
#include "output/WaybillPage.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestRegistry.h"
#include "support/WorkstationFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// Names are sorted so the comparison does not depend on the order the model holds rows in.
QStringList names(OrderListPage* page)
{
    QStringList out;
    for (int r = 0; r < page->model().rowCount(); ++r)
        out << page->model().row(r).name;
    out.sort();
    return out;
}

// Headers of the columns the list view does not hide, in the model's column order.
QStringList visibleColumns(OrderListPage* page)
{
    QStringList out;
    for (int c = 0; c < OrderListModel::ColumnCount; ++c) {
        if (!page->tlApplyList->isColumnHidden(c))
            out << page->model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return out;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<WorkstationFixture> m_fx;
    // Destroyed in cleanup before the fixture, which it relies on for the database.
    std::unique_ptr<TFrmScan> m_window;

    TFrmScan& logOn(const QString& login = "operator")
    {
        m_window = std::make_unique<TFrmScan>();
        // The login is used as both name and password; a refusal stops the whole test run through
        // qFatal, not just this test.
        if (m_window->RegisterUser(login, login) != 0)
            qFatal("logon refused");
        m_window->show();
        // Waits until the window is exposed so that the clicks and keys sent later reach it.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("window not shown");
        return *m_window;
    }

    void applyMode(int mode)
    {
        // The mode is set on the page and then applied with a click, as a user would.
        m_window->tsBegin->setWorkMode(mode);
        QTest::mouseClick(m_window->tsBegin->btnApply, Qt::LeftButton);
    }

    QString statusLine() { return m_window->statusLine().statusDescr(); }
    QToolBar* toolBar() { return m_window->findChild<QToolBar*>("Toolbar"); }

private slots:
    void init() { m_fx = std::make_unique<WorkstationFixture>(); }
    void cleanup()
    {
        if (m_window)
            m_window->state().FSaved = true;
        m_window.reset();
        m_fx.reset();
        // A window still visible here fails the test, named by its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void startsOnTheModePage()
    {
        TFrmScan& w = logOn();
        QCOMPARE(w.windowTitle(), QString("Зорвел Систем. Обработка заявки на услугу"));
        QCOMPARE(w.activePage(), w.tsBegin);
        QCOMPARE(w.tsBegin->workMode(), int(wmReception));
        QVERIFY(toolBar()->isVisible());
        QVERIFY(!w.tsBegin->memScan->isVisible());
        QVERIFY(!w.actions().aSave->isEnabled());
        QVERIFY(!w.actions().aGetNaklList->isEnabled());
        QCOMPARE(w.state().FOrderId, qint64(-1));
        // Right after logon, before any list is loaded, the status line holds this text; the
        // cartridge test checks it again after Enter.
        QCOMPARE(statusLine(), QString("Сохранение..."));
        QVERIFY(w.tray().connected());
    }

    void eachModeListsItsOrders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("statusEnabled");
        QTest::addColumn<bool>("waybills");
        // Rows: mode, expected order names (sorted before comparing), visible columns, caption of
        // the status button, whether that button is enabled and whether the waybill action is.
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
        // Processed as the first mode shows every column; after another mode it keeps that mode's
        // columns, as the next test shows.
        QTest::newRow("processed right after start: every column")
            << int(wmProcessed)
            << QStringList{"ООО \"Эпсилон\"", "ООО \"Эта-Строй\"", "Типография \"Зета\""}
            << QStringList{"Наименование заявки", "Статус",       "Срочн.", "Не отгр.",
                           "Дата приемки",        "Время приемки"}
            << "Обработка завершена" << false << true;
    }
    void eachModeListsItsOrders()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, columns);
        QFETCH(QString, caption);
        QFETCH(bool, statusEnabled);
        QFETCH(bool, waybills);
        TFrmScan& w = logOn();
        applyMode(mode);
        QCOMPARE(w.activePage(), w.tsApplay);
        // Sorted the same way as names() sorts the model's rows.
        orders.sort();
        // Character 5 is gone from names; the "забрать" order without a route is not listed.
        QCOMPARE(names(w.tsApplay), orders);
        QCOMPARE(visibleColumns(w.tsApplay), columns);
        QCOMPARE(w.tsZakaz->bStatus->text(), caption);
        QCOMPARE(w.tsZakaz->bStatus->isEnabled(), statusEnabled);
        QCOMPARE(w.actions().aGetNaklList->isEnabled(), waybills);
        QCOMPARE(statusLine(), QString("Список заказов получен"));
        QVERIFY(!toolBar()->isVisible());
        // The first row is focused after loading and its test field is filled.
        QCOMPARE(w.tsApplay->tlApplyList->focusedRow(), 0);
        QVERIFY(!w.tsApplay->model().row(0).test.isNull());
    }

    void processedKeepsThePreviousModesColumns()
    {
        TFrmScan& w = logOn();
        applyMode(wmProcessing);
        // Back to the mode page, then Processed: the columns stay as Processing left them.
        QTest::mouseClick(w.tsApplay->btnBack, Qt::LeftButton);
        QCOMPARE(w.activePage(), w.tsBegin);
        applyMode(wmProcessed);
        QCOMPARE(visibleColumns(w.tsApplay),
                 (QStringList{"Наименование заявки", "Дата приемки", "Время приемки"}));
        // aGetNaklList is never switched off again.
        QTest::mouseClick(w.tsApplay->btnBack, Qt::LeftButton);
        applyMode(wmReception);
        QVERIFY(w.actions().aGetNaklList->isEnabled());
    }

    void emptyListKeepsThePage()
    {
        TFrmScan& w = logOn("yug"); // branch 3 has no processed orders
        MessageBoxRecorder boxes;
        applyMode(wmProcessed);
        // An empty list leaves the mode page in view and shows no box, although the status reports
        // the list as received.
        QCOMPARE(w.activePage(), w.tsBegin);
        QCOMPARE(statusLine(), QString("Список заказов получен"));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(w.tsApplay->model().rowCount(), 0);
    }

    void serverErrorDuringTheLoad()
    {
        TFrmScan& w = logOn();
        // Renaming the server function makes every order list load fail.
        m_fx->database().exec(
            "alter function appl_zrs_scaner.get_scaner_order_usl_list(text[], text) "
            "rename to moved_away");
        MessageBoxRecorder boxes;
        applyMode(wmReception);
        QCOMPARE(w.activePage(), w.tsBegin);
        QCOMPARE(statusLine(), QString("Список заказов получен"));
        QVERIFY(boxes.shown().isEmpty());
        // A second load, made directly, so the log ends up with two GetOrderList failure lines,
        // one from Apply and one from here.
        QCOMPARE(w.orderList().LoadOrderList(), -100);
        const QStringList failures = m_fx->logLines().filter("GetOrderList : ");
        QCOMPARE(failures.size(), 2);
        // mid(23) skips the mark, its space, the 20-character stamp and the space after it,
        // leaving the message text.
        QVERIFY2(failures[0].mid(23).startsWith("GetOrderList : ") &&
                     failures[0].contains("moved_away") == false,
                 qPrintable(failures[0]));
        QCOMPARE(w.tsApplay->model().rowCount(), 0);
    }

    void cartridgeCheckShowsTheMemoAndLoadsNothing()
    {
        TFrmScan& w = logOn();
        // rgWork3 picks the cartridge check: the memo appears with focus and Apply is switched
        // off, so no list can be loaded.
        w.tsBegin->findChild<QRadioButton*>("rgWork3")->click();
        QVERIFY(w.tsBegin->memScan->isVisible());
        QVERIFY(!w.tsBegin->btnApply->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.tsBegin->memScan);
        QCOMPARE(w.tsBegin->memScan->toPlainText(), QString("Проверка..."));
        // Enter reaches the memo: no page change, no list.
        QTest::keyClick(w.tsBegin->memScan, Qt::Key_Return);
        QCOMPARE(w.activePage(), w.tsBegin);
        QCOMPARE(statusLine(), QString("Сохранение..."));
        w.tsBegin->findChild<QRadioButton*>("rgWork1")->click();
        QVERIFY(!w.tsBegin->memScan->isVisible());
        QVERIFY(w.tsBegin->btnApply->isEnabled());
        QCOMPARE(w.activePage(), w.tsBegin);
    }

    void backFromEachPage()
    {
        TFrmScan& w = logOn();
        applyMode(wmProcessing);
        // setActivePage reports whether the page was switched, hence the QVERIFY.
        QVERIFY(w.setActivePage(w.tsRashod));
        QTest::mouseClick(w.tsRashod->bbZakList, Qt::LeftButton);
        QCOMPARE(w.activePage(), w.tsZakaz);
        QVERIFY(toolBar()->isVisible());
        // FZakazActive holds while tsZakaz is shown and is cleared by going back from it with
        // cxButton6.
        QVERIFY(w.state().FZakazActive);
        QTest::mouseClick(w.tsZakaz->cxButton6, Qt::LeftButton);
        QCOMPARE(w.activePage(), w.tsApplay);
        QVERIFY(!w.state().FZakazActive);
        QTest::mouseClick(w.tsApplay->btnBack, Qt::LeftButton);
        QCOMPARE(w.activePage(), w.tsBegin);
        QVERIFY(!toolBar()->isVisible());

        // Back from the composition page with an emptied list stays there.
        applyMode(wmProcessing);
        QVERIFY(w.setActivePage(w.tsZakaz));
        // Moves the orders' FILIAL property to 2 on the server, which the test treats as emptying
        // this user's list, so going back finds nothing and stays on tsZakaz.
        m_fx->database().exec("update doc_properties set doc_prop_value = 2 "
                              "where docprop_id = get_docpropid_byname('FILIAL', 'ORDER_USL')");
        QTest::mouseClick(w.tsZakaz->cxButton6, Qt::LeftButton);
        QCOMPARE(w.activePage(), w.tsZakaz);

        // Back from the waybill page without a focused order does nothing.
        QVERIFY(w.setActivePage(w.tsRashod));
        // With no focused row in the list, the back button on tsRashod leaves the page as it is.
        w.tsApplay->tlApplyList->focusRow(-1);
        QTest::mouseClick(w.tsRashod->bbZakList, Qt::LeftButton);
        QCOMPARE(w.activePage(), w.tsRashod);
    }

    void searchAndRefresh()
    {
        TFrmScan& w = logOn();
        applyMode(wmProcessing);
        // F7 opens a modal search dialog whose event loop blocks keyClick; this zero-delay timer
        // runs inside that loop, waits for the dialog, types the search text and accepts it with
        // Enter.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* search = QApplication::activeModalWidget();
            QVERIFY(!search->findChild<QRadioButton*>("rb1")->isVisible());
            search->findChild<QLineEdit*>("SText")->setText("дельта");
            QTest::keyClick(search->findChild<QLineEdit*>("SText"), Qt::Key_Return);
        });
        QTest::keyClick(&w, Qt::Key_F7);
        QCOMPARE(names(w.tsApplay), QStringList{"ООО \"Дельта-Логистик\""});
        // A row found by search has no colour, no reception date and no test value.
        const ScanOrder& found = w.tsApplay->model().row(0);
        QVERIFY(found.colour.isNull());
        QCOMPARE(found.datePriem, QString());
        QCOMPARE(found.test, QString());
        QCOMPARE(w.activePage(), w.tsApplay);

        // Refresh brings back the mode's full list of three orders.
        QTest::mouseClick(w.tsApplay->bRefresh, Qt::LeftButton);
        QCOMPARE(w.tsApplay->model().rowCount(), 3);
    }

    void searchFindsTheHiddenPickupOrder()
    {
        TFrmScan& w = logOn();
        applyMode(wmReception);
        QVERIFY(!names(w.tsApplay).contains("ИП Соколов (забрать у клиента)"));
        // The pattern uses % around the name, and the search finds the pickup order that the
        // mode's list leaves out.
        w.orderList().SearchOrders("%Соколов%");
        QCOMPARE(names(w.tsApplay), QStringList{"ИП Соколов (забрать у клиента)"});
    }

    void rowColours()
    {
        // Sets COLOUR to "1ABC" on one order and "$ZZ" on another, two values that give no valid
        // colour.
        m_fx->database().exec(
            "select documents.set_str(document_id, 'COLOUR', case doc_descr "
            "when 'Школа №17' then '1ABC' when 'Администрация района' then '$ZZ' end) "
            "from documents_tree where doc_descr in ('Школа №17', 'Администрация района')");
        TFrmScan& w = logOn();
        MessageBoxRecorder boxes;
        applyMode(wmReception);
        OrderListModel& model = w.tsApplay->model();
        QHash<QString, QColor> colours;
        // Background colours are read three times, as repeated paints would, so the single box
        // below shows that a bad value reports its error at most once.
        for (int repaint = 0; repaint < 3; ++repaint) {
            for (int r = 0; r < model.rowCount(); ++r)
                colours[model.row(r).name] =
                    model.data(model.index(r, 0), Qt::BackgroundRole).value<QColor>();
        }
        QCOMPARE(colours["Тестовый заказ: проверка картриджей"], QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(!colours["Нотариус Лебедева, рекламация"].isValid()); // NULL
        QVERIFY(!colours["Администрация района"].isValid());          // "$ZZ": no box
        QVERIFY(!colours["Школа №17"].isValid());                     // "1ABC": one box
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, BoxKind::Error);
        QCOMPARE(shown[0].text, QString("на приемке-0"));
    }

    void enterPressesTheDefaultOrTheFocusedButton()
    {
        TFrmScan& w = logOn();
        w.tsBegin->findChild<QRadioButton*>("rgWork1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.activePage(), w.tsApplay);

        // A new order appears on the server; Enter on the focused "Обновить" reloads.
        m_fx->database().exec(
            "select set_status(document_id, get_doceventkind_id('ORDER_USL_COME'), true) "
            "from documents_tree where doc_descr = 'Детский сад №8'");
        w.tsApplay->bRefresh->setFocus();
        QTest::keyClick(w.tsApplay->bRefresh, Qt::Key_Return);
        QCOMPARE(w.activePage(), w.tsApplay);
        QVERIFY(names(w.tsApplay).contains("Детский сад №8"));

        // Enter on the focused "Назад" goes back rather than opening the focused order.
        w.tsApplay->btnBack->setFocus();
        QTest::keyClick(w.tsApplay->btnBack, Qt::Key_Return);
        QCOMPARE(w.activePage(), w.tsBegin);
    }

    void findOrderByItemCode()
    {
        TFrmScan& w = logOn();
        applyMode(wmProcessing);
        const qint64 delta = m_fx->database()
                                 .scalar("select document_id from documents_tree where doc_descr "
                                         "like 'ООО \"Дельта-Логистик\"%'")
                                 .toLongLong();
        const qint64 processed = m_fx->database()
                                     .scalar("select parent_id from documents_tree d join "
                                             "doc_properties p using (document_id) "
                                             "where p.doc_prop_str = '701700000019'")
                                     .toLongLong();
        // The last row is focused first, so focusing the found order is a visible change.
        w.tsApplay->tlApplyList->focusRow(w.tsApplay->model().rowCount() - 1);
        MessageBoxRecorder boxes;

        // Found and listed: focused.
        qint64 orderId = 0;
        QVERIFY(w.orderList().FindOrderByItemCode("701700000009", orderId));
        QCOMPARE(orderId, delta);
        QCOMPARE(w.tsApplay->focusedOrder()->id.toLongLong(), delta);
        QVERIFY(boxes.shown().isEmpty());

        // Known, but its order is not in this list: the server's id, no box.
        orderId = 0;
        // The code is known on the server but its order is outside this list: false, with the
        // server's order id set and no box.
        QVERIFY(!w.orderList().FindOrderByItemCode("701700000019", orderId));
        QCOMPARE(orderId, processed);
        QVERIFY(boxes.shown().isEmpty());

        // Unknown code: the information box, the id untouched.
        orderId = 0;
        QVERIFY(!w.orderList().FindOrderByItemCode("701799999999", orderId));
        QCOMPARE(orderId, qint64(0));
        QCOMPARE(boxes.takeOnlyText(), QString("Код 701799999999 не найден!"));

        // A server failure: the error box and the log line.
        m_fx->database().exec("create or replace function appl_scaner.find_apply(barcode$ text, "
                              "out result integer, out apply_id$ bigint) language plpgsql as "
                              "$$ begin raise exception 'find_apply is out of order'; end $$");
        w.session().commit(); // the new definition counts from the session's next transaction
        QVERIFY(!w.orderList().FindOrderByItemCode("701700000009", orderId));
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, BoxKind::Error);
        QCOMPARE(shown[0].text, QString("Ошибка при поиске заявки по бар коду!"));
        QCOMPARE(
            m_fx->logLines()
                .filter(QRegularExpression("^  \\S+ \\S+ EditCode : find_apply is out of order"))
                .size(),
            1);
    }

    void trayMenu()
    {
        TFrmScan& w = logOn();
        QStringList items;
        // Separators are listed as "-" so the menu's layout can be compared as one list.
        for (QAction* a : w.tray().menu()->actions())
            items << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(items, (QStringList{"Активизировать", "Протокол", "-", "Завершение работы"}));
        QCOMPARE(w.tray().hint(), QString("Сервер Обработка услуг ЗР"));

        // "Протокол" opens the log viewer.
        w.tray().menu()->actions()[1]->trigger();
        QWidget* viewer = nullptr;
        // The viewer is found as any visible top-level window other than the main one.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != &w)
                viewer = top;
        }
        QVERIFY(viewer);
        viewer->close();

        // "Завершение работы" closes the window through the close question.
        w.state().FSaved = false;
        MessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::Cancel);
        w.tray().menu()->actions()[3]->trigger();
        QVERIFY(w.isVisible());
        QCOMPARE(boxes.takeOnlyText(), QString("Сохранить изменения?"));
        w.state().FSaved = true;
        w.tray().menu()->actions()[3]->trigger();
        QVERIFY(!w.isVisible());
    }

    void shortcutsWorkOnEveryPage()
    {
        TFrmScan& w = logOn();
        int found = 0;
        // Counts triggers of aFindOrder; F7 must reach it on the mode page too, and Escape closes
        // the modal search it opens without changing the page.
        connect(w.actions().aFindOrder, &QAction::triggered, [&found] { ++found; });
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(&w, Qt::Key_F7);
        QCOMPARE(found, 1);
        QCOMPARE(w.activePage(), w.tsBegin);
    }
};

SCAN_TEST_CLASS(TestMainWindow)
#include "tst_MainWindow.moc"
