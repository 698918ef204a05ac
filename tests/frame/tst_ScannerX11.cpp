#include "app/ScanApplication.h"
#include "common/ScanListView.h"
#include "common/TFrmSearchText.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionModel.h"
#include "composition/CompositionPage.h"
#include "composition/item/TFrmChangeBarCode.h"
#include "composition/item/TfrmPosition.h"
#include "frame/TFrmScan.h"
#include "orders/OrderListPage.h"
#include "output/WaybillModel.h"
#include "output/WaybillPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/WhenModal.h"
#include "support/WindowTestHelpers.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
const QString Morozova = QStringLiteral("ИП Морозова");

// Runs xdotool: the X server delivers its key events to the focused window, as it does a
// keyboard-wedge scanner's.
bool XdoTool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

// Gives a window the keyboard, as a window manager would on a click (there is none here).
bool Focus(const QWidget* window)
{
    return XdoTool({"windowfocus", "--sync", QString::number(window->winId())});
}

// Keys by their X names, one after another ("Down Down Return").
bool Keys(const QString& keys)
{
    return XdoTool(QStringList{"key", "--delay", "30"} + keys.split(u' '));
}

// A code as the scanner types it: its characters, then Enter.
bool Scan(const QString& code)
{
    return XdoTool({"type", "--delay", "5", code}) && Keys("Return");
}

qint64 OrderNamed(const TestDatabase& db, const QString& start)
{
    return db
        .scalar(QStringLiteral("select document_id from documents_tree where doc_descr like '%1%'")
                    .arg(QString(start).replace(u'\'', QStringLiteral("''"))))
        .toLongLong();
}

// The window has the keyboard and the control the focus within it.
bool Operate(MainWindowFixture& f, QWidget& control)
{
    if (!Focus(&f.window()) || !QTest::qWaitFor([&f] { return f.window().isActiveWindow(); }))
        return false;
    control.setFocus();
    return true;
}

} // namespace

// Scanner input and keyboard work through a real window system: keys typed by the X server,
// not posted by the test toolkit, and real message boxes, closed by keys.
class TestScannerX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run)");
    }

    void cleanup() { VerifyNoWindowLeftOpen(); }

    // Each work mode chosen with the arrow keys takes the next scan: an order mode with
    // Enter and then a scan on the order list, the cartridge check with a scan into its memo.
    void eachModeChosenByArrowKeysTakesAScan_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("opens"); // the order opened; "focused": the focused one
        QTest::newRow("Приемка") << int(wmReception) << "focused";
        QTest::newRow("Обработка") << int(wmProcessing) << Delta;
        QTest::newRow("Обработанные") << int(wmProcessed) << "focused";
        QTest::newRow("Проверка картриджа") << int(wmCartridgeCheck) << "";
    }
    void eachModeChosenByArrowKeysTakesAScan()
    {
        QFETCH(int, mode);
        QFETCH(QString, opens);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(Operate(f, f.child<QRadioButton>("rgWork0")));
        if (mode > 0)
            QVERIFY(Keys(QStringList(mode, "Down").join(u' ')));
        QTRY_VERIFY(f.child<QRadioButton>(QStringLiteral("rgWork%1").arg(mode)).isChecked());

        if (mode == wmCartridgeCheck) {
            QTRY_COMPARE(QApplication::focusWidget(), &f.child<QPlainTextEdit>("memScan"));
            QString opened;
            WhenModal<TfrmPosition>([&opened](TfrmPosition* editor) {
                opened = Child<QLineEdit>(editor, "eBarCode").text();
                editor->reject();
            });
            QVERIFY(Scan("701700000019"));
            QTRY_COMPARE(opened, QString("701700000019"));
            return;
        }
        QVERIFY(Keys("Return"));
        QTRY_COMPARE(f.activePage(), ScanPage::Orders);
        const qint64 focused = f.child<OrderListPage>("tsApplay").focusedOrder()->id;
        QVERIFY(Scan(mode == wmProcessing ? "701700000009" : "701700000001"));
        QTRY_COMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(),
                 opens == "focused" ? focused : OrderNamed(db, opens));
    }

    // Keyboard and scanner alone, with no window manager to hand the keyboard back: the
    // cartridge check's editor opened by a scan and closed by a scan, then Shift+Tab and
    // the arrow keys to "Обработка", Enter, and a scan that opens the item's order.
    void aRoundOfWorkWithoutTheMouse()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(Operate(f, f.child<QRadioButton>("rgWork0")));
        QVERIFY(Keys("Down Down Down"));
        QTRY_COMPARE(QApplication::focusWidget(), &f.child<QPlainTextEdit>("memScan"));
        bool editorOpened = false;
        bool closedByScan = true;
        WhenModal<TfrmPosition>([&](TfrmPosition* editor) {
            // The cancel command closes it.
            editorOpened = Focus(editor) && Scan("8000000000118");
            QTimer::singleShot(5000, editor, [&closedByScan, editor] {
                closedByScan = false;
                editor->reject();
            });
        });
        QVERIFY(Scan("701700000019"));
        QTRY_VERIFY(editorOpened);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(closedByScan);

        QTRY_VERIFY(f.window().isActiveWindow());
        QVERIFY(Keys("shift+Tab Up Up"));
        QTRY_VERIFY(f.child<QRadioButton>("rgWork1").isChecked());
        QVERIFY(Keys("Return"));
        QTRY_COMPARE(f.activePage(), ScanPage::Orders);
        QVERIFY(Scan("701700000009"));
        QTRY_COMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(), OrderNamed(db, Delta));
    }

    void scannedItemCodeOpensItsOrder()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.applyWorkMode(wmProcessing));
        QVERIFY(f.focusOrder(Morozova)); // not the order that holds the item
        QVERIFY(Operate(f, f.child<ScanListView>("tlApplyList")));
        MessageBoxRecorder boxes;

        QVERIFY(Scan("701700000009"));

        QTRY_COMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(), OrderNamed(db, Delta));
        QVERIFY(boxes.shown().isEmpty());
    }

    // Esc typed by hand is no part of the next code: the scan still finds the item's order.
    void escapeThenAScanOnTheOrderList()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.applyWorkMode(wmProcessing));
        QVERIFY(f.focusOrder(Morozova));
        QVERIFY(Operate(f, f.child<ScanListView>("tlApplyList")));

        QVERIFY(Keys("Escape"));
        QVERIFY(Scan("701700000009"));

        QTRY_COMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(), OrderNamed(db, Delta));
    }

    // The status command ends on the order list with its success box; the next item scanned
    // over the box opens that item's order once the box is closed.
    void itemScannedOverTheStatusBoxOpensItsOrder()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        QVERIFY(Operate(f, f.child<ScanListView>("tlZakazList")));
        QString boxText;
        bool typed = false;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            boxText = box->text();
            typed = Focus(box) && Scan("701700000018") && Keys("space");
        });

        QVERIFY(Scan("8000000000064"));

        QTRY_COMPARE(f.composition().openedOrderId(), OrderNamed(db, Morozova));
        QVERIFY(typed);
        QVERIFY2(boxText.startsWith("Статус успешно установлен !"), qPrintable(boxText));
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(
            db.scalar(QStringLiteral("select documents.status_of(%1)").arg(OrderNamed(db, Delta))),
            QString("ORDER_USL_3"));
    }

    // Space over a box is the operator's: it presses the box's button. The next scan works.
    void spaceClosesTheBoxOfARefusedCode()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, "Школа №17"));
        auto& list = f.child<ScanListView>("tlZakazList");
        QVERIFY(Operate(f, list));
        const int before = list.model()->rowCount();
        QString boxText;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            boxText = box->text();
            if (Focus(box))
                Keys("space");
        });

        QVERIFY(Scan("12"));
        QTRY_COMPARE(boxText, QString("Неверный код: 12 Повторите..."));
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QVERIFY(Operate(f, list));
        QVERIFY(Scan("701700000101"));
        QTRY_COMPARE(list.model()->rowCount(), before + 1);
    }

    // A code's action that fails with an error nothing catches (its box is the application's)
    // leaves the scanner working: the next code is taken.
    void aFailingActionLeavesTheScannerWorking()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        KeepServerFunctionAside(db, "appl_zrs_scaner.get_scaner_order_usl_list(text[], text)");
        ReplaceServerFunction(
            db,
            "appl_zrs_scaner.get_scaner_order_usl_list(events$ text[], search_text$ text default "
            "null) returns table (document_id bigint, doc_descr text, doc_status text, express "
            "integer, test integer, type_delivery integer, colour text, datepriem text, "
            "timepriem text, trace_ch bigint)",
            "select null::bigint, o.doc_descr, o.doc_status, o.express, o.test, o.type_delivery, "
            "o.colour, o.datepriem, o.timepriem, o.trace_ch from "
            "appl_zrs_scaner.get_scaner_order_usl_list_orig(events$, search_text$) o",
            FunctionLanguage::Sql);
        f.window().session().commit(); // the new definition counts from the next transaction
        auto& list = f.child<ScanListView>("tlZakazList");
        QVERIFY(Operate(f, list));
        const int before = list.model()->rowCount();
        QString failure;
        WhenModal<QMessageBox>([&failure](QMessageBox* box) {
            failure = box->text();
            if (Focus(box))
                Keys("Return");
        });

        QVERIFY(Scan("8000000000125")); // back to the order list, whose rows cannot be read
        QTRY_VERIFY(!failure.isEmpty());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.activePage(), ScanPage::Composition);

        QVERIFY(Operate(f, list));
        QVERIFY(Scan("701700000101"));
        QTRY_COMPARE(list.model()->rowCount(), before + 1);
    }

    // The replacement window refuses a code with its own box; a rescan over that box goes to
    // the replacement window once the box is closed, not to the main window.
    void rescanOverTheReplacementWindowsBoxReachesIt()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        auto& list = f.child<ScanListView>("tlZakazList");
        const int rows = list.model()->rowCount();
        list.setCurrentIndex(list.model()->index(0, 0));
        QVERIFY(Operate(f, list));
        QString refusal;
        QString replacement;
        WhenModal<TfrmPosition>([](TfrmPosition* editor) {
            // The box command, then OK: the replacement window opens.
            if (Focus(editor))
                Scan("8000000000071") && Scan("8000000000101");
        });
        WhenModal<TFrmChangeBarCode>([&](TFrmChangeBarCode* change) {
            WhenModal<QMessageBox>([&, change](QMessageBox* box) {
                refusal = box->text();
                if (Focus(box) && Scan("701700000099") && Keys("Return"))
                    QTimer::singleShot(0, change, [&, change] {
                        replacement = Child<QLineEdit>(change, "eBarCode").text();
                        change->reject();
                        qobject_cast<QDialog*>(change->parentWidget())->reject();
                    });
            });
            if (Focus(change))
                Scan("12");
        });

        QVERIFY(Keys("F4"));

        QTRY_COMPARE(replacement, QString("701700000099"));
        QCOMPARE(refusal, QString("Неверный штрих-код! Повторите"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(list.model()->rowCount(), rows);
    }

    // A quantity of a waybill line typed from the keyboard: a digit begins the new value, or
    // Enter or F2 opens the cell's editor; Enter saves it on the server.
    void waybillQuantityFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("a digit typed") << "2 3 Return";
        QTest::newRow("Enter first") << "Return 2 3 Return";
        QTest::newRow("F2 first") << "F2 2 3 Return";
    }
    void waybillQuantityFromTheKeyboard()
    {
        QFETCH(QString, keys);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessed, "ООО \"Эпсилон\""));
        QVERIFY(Operate(f, f.child<ScanListView>("tlZakazList")));
        QVERIFY(TriggerAction(&f.window(), "aGetNaklList"));
        QCOMPARE(f.activePage(), ScanPage::Waybills);
        // The page is entered with the focus on the quantity of its last line.
        auto& list = f.child<ScanListView>("tlRashod");
        QCOMPARE(QApplication::focusWidget(), &list);
        QCOMPARE(list.currentIndex().column(), int(WaybillModel::tlRashodCount));
        const qint64 lineId = f.child<WaybillPage>("tsRashod").focusedLine()->lineId;
        const QString countSql =
            QStringLiteral("select documents.get_num(%1, 'COUNT')").arg(lineId);
        QVERIFY(db.scalar(countSql) != "23");

        QVERIFY(Keys(keys));

        QTRY_COMPARE(db.scalar(countSql), QString("23"));
        QCOMPARE(list.currentIndex().data().toString(), "23");
    }

    // The barcode window of Ins offers a code already selected: a scan replaces it.
    void scanIntoTheInsWindowReplacesItsPreset()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, "Школа №17"));
        auto& list = f.child<ScanListView>("tlZakazList");
        const int before = list.model()->rowCount();
        QVERIFY(Operate(f, list));
        WhenModal<TFrmSearchText>([](TFrmSearchText* entry) {
            if (Focus(entry))
                Scan("701700000101");
        });

        QVERIFY(Keys("Insert"));

        QTRY_COMPARE(list.model()->rowCount(), before + 1);
        QCOMPARE(list.model()->index(before, CompositionModel::tlZakazListCode).data().toString(),
                 "701700000101");
    }

    // The X server gives Del a character (DEL, 0x7f); it is the list's command key, not part
    // of the next code.
    void delDeletesTheFocusedItemAndTheNextScanStillAdds()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Morozova));
        auto& list = f.child<ScanListView>("tlZakazList");
        const int before = list.model()->rowCount();
        QVERIFY(before > 0);
        const QString countSql = "select count(*) from appl_scaner.get_scan_zakaz_list(" +
                                 QString::number(f.composition().openedOrderId()) + ")";
        const int onServer = db.scalar(countSql).toInt();
        QVERIFY(Operate(f, list));
        list.setCurrentIndex(list.model()->index(before - 1, 0));
        MessageBoxRecorder boxes;

        QVERIFY(Keys("Delete"));
        QTRY_COMPARE(list.model()->rowCount(), before - 1);
        QCOMPARE(db.scalar(countSql).toInt(), onServer - 1);

        QVERIFY(Scan("701700000101"));
        QTRY_COMPARE(list.model()->rowCount(), before);
        QCOMPARE(db.scalar(countSql).toInt(), onServer);
        QVERIFY(boxes.shown().isEmpty());
    }
};

int main(int argc, char** argv)
{
    // The program's own application object: an error that no operation catches ends in its
    // box, as in the program.
    ScanApplication app(argc, argv);
    TestScannerX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScannerX11.moc"
