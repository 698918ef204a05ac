/*
 * Drives a db::Session against a blank test database with one table t, checking that
 * endIdleTransaction ends an open transaction only when it holds no change, row lock or
 * transaction-level advisory lock, and that the session outlives the server's idle timeouts when
 * an IdleTransactionEnd watches it. init empties t, puts back row 1 and logs the shared session
 * on; cleanup logs it off and resets the per-database settings. Server state is read from a second
 * connection, the TestDatabase, through pg_stat_activity and pg_locks, keyed by the session's
 * backend pid.
 */
#include "DbTestHelpers.h"

#include "db/Error.h"
#include "db/IdleTransactionEnd.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <memory>

// A session waiting between actions: what it holds on the server, ending a transaction that
// holds nothing worth keeping, and the server's idle timeouts.
class TestIdleTransaction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Blank content: the tests need only their own table t, created once for the whole class.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Blank);
        m_db->exec("create table t(id int primary key)");
    }
    void cleanupTestCase() { m_db.reset(); }

    void init()
    {
        m_db->exec("truncate t");
        m_db->exec("insert into t values (1)");
        // Logged on afresh for each row, after cleanup's logOff, so a transaction or lock from the
        // previous row cannot carry over.
        dbtest::logOn(m_session, *m_db);
    }
    void cleanup()
    {
        m_session.logOff();
        // The timeouts set below are database settings; resetting them keeps later rows and
        // connections from inheriting a 700ms limit.
        m_db->exec(QString("alter database \"%1\" reset all").arg(m_db->name()));
    }

    void endsOnlyATransactionThatHoldsNothing_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("ended");

        // Reads alone leave only relation locks and a snapshot, which ending the transaction gives
        // up, so endIdleTransaction is expected to return true.
        QTest::newRow("reads") << QStringList{"select count(*) from t", "select 1"} << true;
        // The operator's registration is a session lock on a pair of keys: it outlives the
        // transaction and does not keep it open.
        QTest::newRow("reads under a session lock of two keys")
            << QStringList{"select pg_advisory_lock(5056, 2)", "select count(*) from t"} << true;
        // From here on each row keeps the transaction: an uncommitted insert or update, a row lock
        // from for update, or a transaction-level advisory lock would be lost or released by
        // ending it.
        QTest::newRow("a change") << QStringList{"insert into t values (2)"} << false;
        QTest::newRow("a change, then reads")
            << QStringList{"update t set id = 3 where id = 1", "select count(*) from t"} << false;
        QTest::newRow("a row lock") << QStringList{"select id from t for update"} << false;
        QTest::newRow("a document lock")
            << QStringList{"select pg_try_advisory_xact_lock(4242::bigint)", "select 1"} << false;
    }

    void endsOnlyATransactionThatHoldsNothing()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, ended);
        // Read through the session itself, so the lookups from the other connection below target
        // this backend.
        const QString pid = dbtest::backendPid(m_session);
        for (const QString& statement : statements)
            dbtest::run(m_session, statement);
        // The other connection sees only committed rows, so this is "1" in every row, the
        // session's own changes not yet being visible.
        const QString before = m_db->scalar("select string_agg(id::text, ',' order by id) from t");

        QCOMPARE(m_session.endIdleTransaction(), ended);

        QCOMPARE(m_session.inTransaction(), !ended);
        const QString state = QString("select state from pg_stat_activity where pid = %1").arg(pid);
        QCOMPARE(m_db->scalar(state), ended ? QString("idle") : QString("idle in transaction"));
        const QString relationLocks =
            QString("select count(*) from pg_locks where pid = %1 and locktype = 'relation'")
                .arg(pid);
        // Relation locks are checked only when the transaction ended; a kept one still holds locks
        // on t.
        if (ended)
            QCOMPARE(m_db->scalar(relationLocks), QString("0"));
        // What was kept is still there to commit; nothing was committed on the way.
        QCOMPARE(m_db->scalar("select string_agg(id::text, ',' order by id) from t"), before);
        // What the session sees, its uncommitted work included (2 rows after "a change", 1 after
        // the update), must after commit be what the other connection sees: kept work was
        // committed, not lost.
        const QString inSession = dbtest::scalar(m_session, "select count(*) from t");
        m_session.commit();
        QCOMPARE(m_db->scalar("select count(*) from t"), inSession);
    }

    void sessionOutlivesTheServersIdleTimeouts_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("watched");
        QTest::addColumn<bool>("survives");

        // Unwatched, the transaction left open by the backendPid read stays idle past 700ms, so
        // the server ends the session.
        QTest::newRow("idle in a transaction, unwatched")
            << "idle_in_transaction_session_timeout" << false << false;
        QTest::newRow("idle in a transaction, watched")
            << "idle_in_transaction_session_timeout" << true << true;
        QTest::newRow("idle outside a transaction") << "idle_session_timeout" << false << true;
    }

    // The settings apply to sessions that connect afterwards; the session reads, then
    // waits twice as long as the server allows, then works on.
    void sessionOutlivesTheServersIdleTimeouts()
    {
        QFETCH(QString, setting);
        QFETCH(bool, watched);
        QFETCH(bool, survives);
        m_session.logOff();
        // A database setting reaches only connections opened after it, hence the logOff before and
        // the logOn after.
        m_db->exec(QString("alter database \"%1\" set %2 = '700ms'").arg(m_db->name(), setting));
        dbtest::logOn(m_session, *m_db);
        bool lost = false;
        // The handler only records the loss, so the test can check that it fires only in the row
        // that loses the session.
        m_session.setConnectionLostHandler([&lost](const db::Error&) { lost = true; });
        std::unique_ptr<db::IdleTransactionEnd> watcher;
        if (watched)
            watcher = std::make_unique<db::IdleTransactionEnd>(m_session, nullptr, 200);
        const QString pid = dbtest::backendPid(m_session);
        // For the idle-session row the transaction opened by backendPid is committed first, so
        // only idle_session_timeout can apply; that row still expects the same backend afterwards.
        if (setting == "idle_session_timeout")
            m_session.commit();

        QTest::qWait(1400);

        if (!survives) {
            // In the lost row the next statement throws and the connection-lost handler has run.
            QVERIFY_THROWS_EXCEPTION(db::Error, dbtest::run(m_session, "select 1"));
            QVERIFY(lost);
            return;
        }
        dbtest::run(m_session, "insert into t values (5)");
        m_session.commit();
        QVERIFY(!lost);
        // Same pid: the insert went to the original backend, not to a new connection.
        QCOMPARE(dbtest::backendPid(m_session), pid);
        QCOMPARE(m_db->scalar("select count(*) from t where id = 5"), QString("1"));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    db::Session m_session;
};

SCAN_TEST_CLASS(TestIdleTransaction)
#include "tst_IdleTransaction.moc"
