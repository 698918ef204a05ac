/*
 * Tests db::Session's connection life. It covers logging on with each accepted connect-string
 * form, and refusing other forms without echoing the password. It checks clear failures when there
 * is no connection or the connection was lost, and that uncommitted work is rolled back at
 * log-off, destruction or loss. One Blank database with table t serves the whole class, and init
 * empties t before each test. Each test makes its own sessions and checks committed rows through
 * m_db, which is a separate connection.
 */
#include "DbTestHelpers.h"

#include "db/Error.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// "host=/tmp/x port=5432 user=scan_service dbname=d" as a map.
QHash<QString, QString> conninfoKeys(const QString& conninfo)
{
    // section(0, 0) is the text before the first '=' and section(1) everything after it, so a
    // value may itself hold '='; a repeated key keeps its last value, since insert replaces.
    QHash<QString, QString> keys;
    for (const QString& pair : conninfo.split(u' ', Qt::SkipEmptyParts))
        keys.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return keys;
}

} // namespace

// Logging on and off, the connect strings, and a session whose connection is gone.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Blank);
        m_db->exec("create table t(id int primary key)");
    }
    void cleanupTestCase() { m_db.reset(); }
    void init() { m_db->exec("truncate t"); }

    void logsOnWithEachConnectStringForm_data()
    {
        QTest::addColumn<QString>("connectString");
        QTest::addColumn<QString>("user");

        // The three rows name the same database and login in three ways; the two "user apart"
        // forms leave the user out of the string and pass it as logOn's second argument instead.
        const QHash<QString, QString> keys = conninfoKeys(m_db->conninfo());
        QTest::newRow("conninfo with user") << m_db->conninfo() << "";
        QTest::newRow("conninfo, user apart")
            << QString("host=%1 port=%2 dbname=%3").arg(keys["host"], keys["port"], keys["dbname"])
            << keys["user"];
        // The host is a socket directory such as /tmp/x, so it is percent-encoded to stay inside
        // the URI's query part.
        const QString uri =
            QString("postgresql:///%1?host=%2&port=%3")
                .arg(keys["dbname"], QString::fromUtf8(QUrl::toPercentEncoding(keys["host"])),
                     keys["port"]);
        QTest::newRow("URI, user apart") << uri << keys["user"];
    }

    void logsOnWithEachConnectStringForm()
    {
        QFETCH(QString, connectString);
        QFETCH(QString, user);
        db::Session session;
        QVERIFY(!session.isConnected());
        session.logOn(connectString, user, QString());
        QVERIFY(session.isConnected());
        // Whatever form was used, the server must report the test database and the service login.
        QCOMPARE(dbtest::scalar(session, "select current_database() || '/' || current_user"),
                 m_db->name() + "/" + TestDatabase::serviceLogin());
    }

    void refusesConnectStringsOfOtherServers_data()
    {
        QTest::addColumn<QString>("connectString");
        QTest::newRow("service alias") << "ORCL";
        QTest::newRow("host:port/service") << "dbhost:1521/ORCL";
        QTest::newRow("descriptor") << "(DESCRIPTION=(ADDRESS=(HOST=dbhost)(PORT=1521)))";
        QTest::newRow("empty") << "";
    }

    void refusesConnectStringsOfOtherServers()
    {
        QFETCH(QString, connectString);
        db::Session session;
        try {
            session.logOn(connectString, "scan", "secret");
            QFAIL("logged on");
        } catch (const db::Error& e) {
            // None of these forms has a driver, so logOn must say so and must not echo the
            // password it was given.
            QVERIFY2(e.message().startsWith("No driver for this connect string"),
                     qPrintable(e.message()));
            QVERIFY(!e.message().contains("secret"));
        }
        QVERIFY(!session.isConnected());
    }

    void failedLogOnSaysWhy()
    {
        db::Session session;
        try {
            // The second dbname comes later in the string and is the one that takes effect, so the
            // server reports a database that does not exist; the password must still stay out of
            // the message.
            session.logOn(m_db->conninfo() + " dbname=no_such_db", QString(), "secret");
            QFAIL("logged on");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains("\"no_such_db\" does not exist"),
                     qPrintable(e.message()));
            QVERIFY(!e.message().contains("secret"));
        }
        QVERIFY(!session.isConnected());
    }

    void callsWithoutConnectionFailClearly()
    {
        auto session = std::make_unique<db::Session>();
        db::Query query(*session);
        query.setText("insert into t values (1)");
        QVERIFY_THROWS_EXCEPTION(db::Error, query.execute());
        QVERIFY_THROWS_EXCEPTION(db::Error, session->commit());
        // Unlike commit, a rollback with no connection throws nothing.
        session->rollback(); // nothing to undo: no error
        session->logOff();

        dbtest::logOn(*session, *m_db);
        // A second logOn on a connected session throws, and the first connection stays usable, as
        // the next execute shows.
        QVERIFY_THROWS_EXCEPTION(db::Error, dbtest::logOn(*session, *m_db));
        query.execute();
        session->logOff();
        try {
            query.execute();
            QFAIL("executed after log-off");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QString("Not connected to the database"));
            // 08003 is the SQLSTATE for a connection that does not exist.
            QCOMPARE(e.sqlState(), QString("08003"));
        }
        // A statement that outlives its session fails the same way.
        session.reset();
        // With its session destroyed, the query must still fail with db::Error; the count then
        // shows that the one insert that did run was never committed.
        QVERIFY_THROWS_EXCEPTION(db::Error, query.execute());
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("0"));
    }

    // Row 1 is left uncommitted at logOff and row 2 when the session is destroyed at the closing
    // brace; a count of 0 shows that both were rolled back.
    void logOffAndDestructionRollBack()
    {
        {
            db::Session session;
            dbtest::logOn(session, *m_db);
            dbtest::run(session, "insert into t values (1)");
            session.logOff();
            QVERIFY(!session.isConnected());
            dbtest::logOn(session, *m_db);
            dbtest::run(session, "insert into t values (2)");
        }
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("0"));
    }

    void showsApplicationNameToServer()
    {
        db::Session session;
        session.setApplicationName("Scan test");
        dbtest::logOn(session, *m_db);
        // The server process id finds this connection among the others in pg_stat_activity, and
        // the lost-connection tests use it to end that process.
        const QString pid = dbtest::backendPid(session);
        QCOMPARE(m_db->scalar("select application_name from pg_stat_activity where pid = " + pid),
                 QString("Scan test"));
    }

    void lostConnectionGivesClearErrors()
    {
        db::Session session;
        dbtest::logOn(session, *m_db);
        dbtest::run(session, "insert into t values (1)");
        const QString pid = dbtest::backendPid(session);
        // Waits until the server process has gone.
        QCOMPARE(m_db->scalar("select pg_terminate_backend(" + pid + ", 10000)"), QString("t"));

        db::Query query(session);
        query.setText("select 1");
        try {
            query.execute();
            QFAIL("executed on a terminated connection");
        } catch (const db::Error& e) {
            // The message starts with the session's own line and continues after a newline; 08006
            // is the SQLSTATE for a connection failure.
            QVERIFY2(e.message().startsWith("Connection to the database was lost\n"),
                     qPrintable(e.message()));
            QCOMPARE(e.sqlState(), QString("08006"));
        }
        QVERIFY(!session.isConnected());
        QVERIFY_THROWS_EXCEPTION(db::Error, query.execute());
        QVERIFY_THROWS_EXCEPTION(db::Error, session.commit());
        // Rollback after the loss throws nothing; the uncommitted insert went with the server
        // process, as the count of 0 shows.
        session.rollback();
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("0"));

        // The session can log on again.
        dbtest::logOn(session, *m_db);
        // The new connection starts a new transaction, so t still has no rows.
        QCOMPARE(dbtest::scalar(session, "select count(*) from t"), QString("0"));
    }

    void lostConnectionAtCommitIsAnError()
    {
        db::Session session;
        dbtest::logOn(session, *m_db);
        dbtest::run(session, "insert into t values (1)");
        m_db->exec("select pg_terminate_backend(" + dbtest::backendPid(session) + ", 10000)");
        // A connection lost before commit must make commit throw rather than report success, and
        // the session then counts as disconnected.
        QVERIFY_THROWS_EXCEPTION(db::Error, session.commit());
        QVERIFY(!session.isConnected());
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("0"));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

SCAN_TEST_CLASS(TestSession)
#include "tst_Session.moc"
