/*
 * Tests the completion button cxButton1 on the waybill page of a processed order. It checks which
 * boxes the button shows, the waybill status it leaves on the server, the page it moves to and the
 * status line. Each data row names a situation, set up on the database or the list before the
 * click, and an answer queued for the question, with 0 when no question may come. The waybill
 * checked is the one on the list's first row, and a second session tests whether an outside lock
 * stops the change.
 */
#include "CompositionTestHelpers.h"
#include "OutputTestHelpers.h"

#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "frame/ScanStatusBar.h"
#include "frame/TFrmScan.h"
#include "output/WaybillPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/SecondSession.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTest>

using namespace demo;

namespace {

// This constant carries the box-kind prefix, since it is compared directly with the recorder's
// first lines.
const QString Question = QStringLiteral("warning: Установить статус?");

} // namespace

class TestWaybillCompletion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void completesTheFocusedLinesWaybill_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("answer"); // 0: nothing is asked
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("logged");

        // First lines of a completed change: the question, then the success box; shared by the Yes
        // and held rows.
        const QStringList done{Question, "information: Статус успешно установлен !"};
        QTest::newRow("Yes completes it")
            << "" << int(QMessageBox::Yes) << "NAKL_FORM" << int(ScanPage::Begin) << done << "";
        QTest::newRow("No leaves it") << "" << int(QMessageBox::No) << "NAKL_NEW"
                                      << int(ScanPage::Waybills) << QStringList{Question} << "";
        // With no focused line nothing is asked, so nothing is queued and no box appears.
        QTest::newRow("no focused line: nothing is asked")
            << "no focus" << 0 << "NAKL_NEW" << int(ScanPage::Waybills) << QStringList() << "";
        // The second session holds the waybill's lock, yet the waybill still becomes NAKL_FORM.
        QTest::newRow("no lock is taken: another workstation's does not stop it")
            << "held" << int(QMessageBox::Yes) << "NAKL_FORM" << int(ScanPage::Begin) << done << "";
        const QString empty =
            QStringLiteral("ORA-20010: В накладной нет ни одной строки с количеством");
        // Every line's count is zeroed first, so the server refuses; its ORA-20010 text appears in
        // the error box and in the log.
        QTest::newRow("the server refuses a waybill without quantities")
            << "empty" << int(QMessageBox::Yes) << "NAKL_NEW" << int(ScanPage::Waybills)
            << QStringList{Question, "error: Ошибка при установке статуса " + empty}
            << "QSetStatus : " + empty;
    }

    void completesTheFocusedLinesWaybill()
    {
        QFETCH(QString, situation);
        QFETCH(int, answer);
        QFETCH(QString, status);
        QFETCH(int, page);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logged);
        TestDatabase db;
        const qint64 orderId = OrderId(db, Epsilon);
        // Sets COUNT to 0 on each line the server lists for the order, before the fixture loads,
        // so the page shows the zeroed lines.
        if (situation == "empty")
            db.exec(QStringLiteral("select documents.set_num(id_nakl_ch, 'COUNT', 0) "
                                   "from appl_scaner.get_scan_nakl_list(%1)")
                        .arg(orderId));
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        // The first row's waybill is the one checked, and it must start in NAKL_NEW.
        const qint64 waybillId = f.child<WaybillPage>("tsRashod").model().row(0).waybillId;
        QCOMPARE(ServerStatus(db, waybillId), "NAKL_NEW");
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        if (situation == "held")
            QCOMPARE(other.lockDocument(waybillId), 0);
        if (situation == "no focus")
            f.child<ScanListView>("tlRashod").focusRow(-1);
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        MessageBoxRecorder recorder;
        // An answer is queued only when a question is expected.
        if (answer != 0)
            recorder.queueAnswer(QMessageBox::StandardButton(answer));

        f.child<QPushButton>("cxButton1").click();

        QCOMPARE(BoxFirstLines(recorder), boxes);
        QCOMPARE(ServerStatus(db, waybillId), status);
        QCOMPARE(int(f.activePage()), page);
        // The status line changes only when the waybill becomes NAKL_FORM; in the other rows it
        // keeps "before".
        QCOMPARE(f.statusLine(), status == "NAKL_FORM" ? "Статус оформлен установлен" : "before");
        if (!logged.isEmpty())
            QVERIFY(f.logLines().contains(f.logLine(u' ', logged)));
    }
};

SCAN_TEST_CLASS(TestWaybillCompletion)
#include "tst_WaybillCompletion.moc"
