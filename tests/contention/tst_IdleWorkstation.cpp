#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"

#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/WindowTestHelpers.h"

#include <QTest>

namespace {

const QString Order = QStringLiteral("Администрация района");
const QString KnownBarcode = QStringLiteral("701700000101");
// Well past the time the workstation waits before it ends a transaction that holds nothing.
constexpr int Deadline = 6000;

// The backend of the window's session: the oldest other client of the test database (the
// test's own short connections come and go after it, and one just closed may still be listed).
QString WindowPid(const TestDatabase& db)
{
    return db.scalar("select pid from pg_stat_activity where datname = current_database() "
                     "and pid <> pg_backend_pid() and backend_type = 'client backend' "
                     "order by backend_start limit 1");
}

// "state;xact_start set;backend_xmin set;relation locks" of the window's session.
QString WhatItHolds(const TestDatabase& db)
{
    return db.scalar(QStringLiteral("select a.state || ';' || (a.xact_start is not null) || ';' || "
                                    "(a.backend_xmin is not null) || ';' || "
                                    "(select count(*) from pg_locks l where l.pid = a.pid and "
                                    "l.locktype = 'relation') "
                                    "from pg_stat_activity a where a.pid = %1")
                         .arg(WindowPid(db)));
}

} // namespace

// A workstation left waiting with a list shown: what it holds on the server, and an operator
// who comes back after the server's idle timeouts have passed.
class TestIdleWorkstation : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void holdsNothingWhileWaiting_data()
    {
        QTest::addColumn<QString>("work");
        for (const char* work : {"order list", "order open", "item added", "saved", "item edited"})
            QTest::newRow(work) << QString(work);
    }

    void holdsNothingWhileWaiting()
    {
        QFETCH(QString, work);
        TestDatabase db;
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        QVERIFY(f.applyWorkMode(wmReception));
        if (work != "order list")
            QVERIFY(f.openOrder(wmReception, Order));
        if (work == "item added" || work == "saved" || work == "item edited")
            f.composition().AddItem(KnownBarcode);
        if (work == "saved")
            QVERIFY(TriggerAction(&f.window(), "aSave"));
        if (work == "item edited")
            QVERIFY(EditByList(f, KnownBarcode, Steps("note:idle click:bOk")));
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).text));
        QVERIFY(ServerItems(db, OrderId(db, Order)).join(u',').contains(KnownBarcode) ==
                (work != "order list" && work != "order open"));

        QTRY_COMPARE_WITH_TIMEOUT(WhatItHolds(db), QString("idle;false;false;0"), Deadline);
    }

    // The server ends sessions idle in a transaction, and idle ones, after a few seconds
    // (more than the workstation waits before it ends a transaction that holds nothing); the
    // workstation waits past both, then the operator opens an order and scans items.
    void operatorWorksOnAfterTheServersIdleTimeouts()
    {
        TestDatabase db;
        db.exec(QString("alter database \"%1\" set idle_in_transaction_session_timeout = '2500ms'")
                    .arg(db.name()));
        db.exec(
            QString("alter database \"%1\" set idle_session_timeout = '2500ms'").arg(db.name()));
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        // A lost session would offer the logon window again.
        ModalWatch logon(QStringLiteral("dlgLogOn"));
        QVERIFY(f.applyWorkMode(wmReception));
        const QString pid = WindowPid(db);

        QTest::qWait(4000);
        QVERIFY(f.openOrder(wmReception, Order));
        f.composition().AddItem(KnownBarcode);
        QTest::qWait(4000);
        f.composition().AddItem(QStringLiteral("701700000102"));

        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).text));
        const QString items = ServerItems(db, OrderId(db, Order)).join(u',');
        QVERIFY(items.contains(KnownBarcode));
        QVERIFY(items.contains(QStringLiteral("701700000102")));
        QCOMPARE(logon.appeared(), 0);
        QCOMPARE(WindowPid(db), pid);
        QVERIFY(!f.logLines().join(u'\n').contains(QStringLiteral("Потеряна связь")));
    }
};

SCAN_TEST_CLASS(TestIdleWorkstation)
#include "tst_IdleWorkstation.moc"
