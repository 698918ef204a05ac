#include "SessionEnding.h"
#include "WorkstationOperations.h"

#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"

#include "app/ScanTray.h"
#include "common/WorkMode.h"
#include "composition/CompositionPage.h"
#include "frame/TFrmScan.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// When the workstation's backend ends.
enum class Moment
{
    Before,      // before the operation starts
    InWindow,    // while the operation's window is open
    InFunction,  // inside the server function the operation calls
    AfterWriting // inside the operation, once it changed the table
};

const QString LostNotice = QStringLiteral("Потеряна связь с сервером базы данных.\r\n");
const QString LockFailed = QStringLiteral("Error during LockDocument : ");

void LogOnIn(QWidget* logon)
{
    logon->findChild<QLineEdit*>("eLogin")->setText("operator");
    logon->findChild<QLineEdit*>("ePassword")->setText("operator");
    logon->findChild<QPushButton*>("sbOK")->click();
}

// Sets up on the server what ends the session inside the work, before the window logs on.
void SetUpEnding(SessionEnding& ending, Moment moment, const QString& target)
{
    if (moment == Moment::InFunction)
        ending.insideFunction(target);
    else if (moment == Moment::AfterWriting)
        ending.afterWriting(target);
}

void EndSession(SessionEnding& ending, Workstation& w, Moment moment)
{
    switch (moment) {
    case Moment::Before:
        ending.now();
        break;
    case Moment::InWindow:
        w.midway = [&ending] { ending.now(); };
        break;
    case Moment::InFunction:
    case Moment::AfterWriting:
        ending.arm();
        break;
    }
}

// The lines of the run's log that begin with that text (after the mark, whichever it is, and
// the time stamp).
int Logged(MainWindowFixture& f, const QString& start)
{
    const QString stamped = f.logLine(u' ', start).mid(1);
    int count = 0;
    for (const QString& line : f.logLines())
        count += line.mid(1).startsWith(stamped) ? 1 : 0;
    return count;
}

// What the operator saw of the loss: the notices, and every other box but the questions.
struct SeenBoxes
{
    int notices = 0;
    QStringList others;
};

SeenBoxes Seen(const QList<ShownBox>& boxes)
{
    SeenBoxes seen;
    for (const ShownBox& box : boxes) {
        if (box.kind == BoxKind::Error && box.text.startsWith(LostNotice))
            ++seen.notices;
        else if (!(box.buttons & QMessageBox::Yes))
            seen.others << box.text;
    }
    return seen;
}

} // namespace

Q_DECLARE_METATYPE(Moment)

class TestLostConnection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // Logged on again, the window shows what the server holds now, on the page it shows: a
    // change committed while the connection was gone (here another workstation deleted an
    // item, as the workstation's own commit may have gone through before its answer was
    // lost) is not hidden by the rows read before.
    void theShownPageReadsTheServerAfterLoggingOnAgain()
    {
        TestDatabase db;
        SessionEnding ending(db);
        Workstation w(db);
        QVERIFY(w.f.openOrder(wmReception, "Администрация района"));
        auto& page = w.f.child<CompositionPage>("tsZakaz");
        const qint64 orderId = OrderId(db, "Администрация района");
        const QStringList before = ListedItems(page);
        QVERIFY(FocusBarcode(page, "701700000003"));
        ending.now();
        db.exec(QStringLiteral("select documents.docf_delete_2(%1, true, false)")
                    .arg(ItemId(db, "701700000005")));
        {
            MessageBoxRecorder boxes;
            ScriptedDialog logOn("dlgLogOn", LogOnIn);
            QVERIFY(TriggerAction(&w.f.window(), "aDelete")); // finds the connection gone
            QTRY_VERIFY(logOn.ran());
            QTRY_COMPARE(w.f.statusLine(), QString("Связь с сервером восстановлена"));
        }
        QCOMPARE(ServerItems(db, orderId).size(), before.size() - 1);
        QCOMPARE(ListedItems(page), ServerItems(db, orderId));
        QCOMPARE(w.f.activePage(), ScanPage::Composition);
    }

    // The workstation's backend ends before or inside each server operation. The operation
    // fails without a crash, writes its log line and shows no box of its own; the operator
    // hears of the loss once, the tray shows it, nothing the operation began stays on the
    // server, the window shows nothing the server does not hold, and after logging on again
    // the same operation works.
    void operatorGoesOnAfterTheLoss_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<QString>("target"); // the server function or table that ends it
        QTest::addColumn<QString>("logged"); // the operation's own log line

        const auto row = [](const char* name, const QString& operation, Moment moment,
                            const QString& target, const QString& logged) {
            QTest::newRow(name) << operation << moment << target << logged;
        };
        const QString orders = QStringLiteral("appl_zrs_scaner.get_scaner_order_usl_list");
        const QString items = QStringLiteral("appl_scaner.get_scan_zakaz_list");
        const QString properties = QStringLiteral("doc_properties");
        const QString GetOrderList = QStringLiteral("GetOrderList : ");
        row("order list, before", "order list", Moment::Before, {}, GetOrderList);
        row("order list, inside", "order list", Moment::InFunction, orders, GetOrderList);
        row("order list refresh, before", "order list refresh", Moment::Before, {}, GetOrderList);
        row("order list refresh, inside", "order list refresh", Moment::InFunction, orders,
            GetOrderList);
        row("search, in its window", "order search", Moment::InWindow, {}, GetOrderList);
        row("search, inside", "order search", Moment::InFunction, orders, GetOrderList);
        row("opening, before", "order opening", Moment::Before, {}, "GetDescr : ");
        row("opening, inside", "order opening", Moment::InFunction, items, GetOrderList);
        row("refresh, before", "composition refresh", Moment::Before, {}, "GetDescr : ");
        row("refresh, inside", "composition refresh", Moment::InFunction, items, GetOrderList);
        row("delete, before", "item deletion", Moment::Before, {}, LockFailed);
        row("delete, inside the lock", "item deletion", Moment::InFunction, "dbms_lock.request",
            LockFailed);
        row("delete, inside", "item deletion", Moment::AfterWriting, "documents_tree",
            "DeleteZakaz : ");
        row("known barcode, before", "known barcode", Moment::Before, {}, LockFailed);
        row("known barcode, inside", "known barcode", Moment::AfterWriting, properties,
            "AddBarcode : ");
        row("new barcode, in the picker", "new barcode", Moment::InWindow, {}, LockFailed);
        row("new barcode, searching in the picker", "new barcode, picker searched",
            Moment::InWindow, {}, "GetNomList : ");
        row("new barcode, inside", "new barcode", Moment::AfterWriting, "barcodes",
            "AddBarcode : ");
        row("item read, before", "item reading", Moment::Before, {}, "EditCode : ");
        row("item read, inside", "item reading", Moment::InFunction, "appl_scaner.get_param_usl",
            "EditCode : ");
        row("item save, in the editor", "item saving", Moment::InWindow, {}, LockFailed);
        row("item save, inside", "item saving", Moment::AfterWriting, properties, "EditCode : ");
        row("barcode replacement, in its window", "barcode replacement", Moment::InWindow, {},
            LockFailed);
        row("barcode replacement, inside", "barcode replacement", Moment::AfterWriting, "barcodes",
            "Ошибка при изменении штрих-кода : ");
        row("status, before", "status", Moment::Before, {}, LockFailed);
        row("status, inside", "status", Moment::AfterWriting, "doc_events", "QSetStatus : ");
        row("waybill list, before", "waybill list", Moment::Before, {}, "GetNaklList : ");
        row("waybill list, inside", "waybill list", Moment::InFunction,
            "appl_scaner.get_scan_nakl_list", "GetNaklList : ");
        row("quantity, before", "waybill quantity", Moment::Before, {}, "QUpdateCount : ");
        row("quantity, inside", "waybill quantity", Moment::AfterWriting, properties,
            "QUpdateCount : ");
        row("labels, before", "labels", Moment::Before, {}, {});
        row("labels, inside", "labels", Moment::InFunction, "appl_scaner.get_label_zakaz_list", {});
        row("report, before", "report", Moment::Before, {}, {});
        row("report, inside", "report", Moment::InFunction, "appl_usl.report_usl", {});
    }
    void operatorGoesOnAfterTheLoss()
    {
        QFETCH(QString, operation);
        QFETCH(Moment, moment);
        QFETCH(QString, target);
        QFETCH(QString, logged);
        const WorkstationOperation& op = Operation(operation);
        TestDatabase db;
        SessionEnding ending(db);
        SetUpEnding(ending, moment, target);
        Workstation w(db);
        auto& tray = Only<ScanTray>(w.f.root());
        op.prepare(w);
        QVERIFY(!QTest::currentTestFailed());
        const QString server = DataFingerprint(w.db);
        const int loggedBefore = logged.isEmpty() ? 0 : Logged(w.f, logged);

        EndSession(ending, w, moment);
        bool trayShowedLoss = false;
        QString serverAtLogon;
        QList<ShownBox> shown;
        {
            MessageBoxRecorder boxes;
            w.boxes = &boxes;
            ScriptedDialog logOn("dlgLogOn", [&](QWidget* logon) {
                trayShowedLoss = !tray.connected();
                serverAtLogon = DataFingerprint(w.db);
                LogOnIn(logon);
            });
            op.run(w);
            ending.undo();
            QVERIFY(!QTest::currentTestFailed());
            QVERIFY(!w.f.window().session().isConnected());
            op.failed(w);
            QVERIFY(!QTest::currentTestFailed());
            QTRY_VERIFY(logOn.ran());
            QTRY_COMPARE(w.f.statusLine(), QString("Связь с сервером восстановлена"));
            shown = boxes.takeShown();
        }
        const SeenBoxes seen = Seen(shown);
        QCOMPARE(seen.notices, 1);
        QCOMPARE(seen.others, QStringList());
        QVERIFY(trayShowedLoss);
        QVERIFY(tray.connected());
        QCOMPARE(serverAtLogon, server);
        if (!logged.isEmpty())
            QVERIFY(Logged(w.f, logged) > loggedBefore);
        QCOMPARE(Logged(w.f, "Потеряна связь с сервером : "), 1);

        // The operator goes on: the same operation, from the same start, works.
        w.midway = [] {};
        MessageBoxRecorder boxes;
        w.boxes = &boxes;
        op.prepare(w);
        op.run(w);
        op.worked(w);
        QVERIFY(w.f.window().session().isConnected());
    }
};

SCAN_TEST_CLASS(TestLostConnection)
#include "tst_LostConnection.moc"
