/*
 * Tests the transaction rules of db::Session against a Blank database. Work stays invisible to the
 * separate m_db connection until commit(), and a failing statement undoes only its own effect.
 * Failures at commit throw, including a commit that the server turns into a rollback. Tables are
 * made once; init empties them and logs m_session on, and cleanup logs it off, so each test starts
 * on a fresh connection.
 */
#include "DbTestHelpers.h"

#include "db/Error.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <memory>

// The transaction rules the program relies on: nothing is committed before commit(), and a
// failing statement undoes only itself while earlier uncommitted work stays.
class TestTransactions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Blank);
        m_db->exec("create table t(id int primary key)");
        m_db->exec("create table parent(id int primary key)");
        // The foreign key is deferred, so a missing parent is caught only at commit, which
        // failedCommitIsAnError relies on.
        m_db->exec("create table child(id int primary key, parent_id int references parent "
                   "deferrable initially deferred)");
    }
    void cleanupTestCase() { m_db.reset(); }

    void init()
    {
        // child is truncated in the same statement as parent because its foreign key refers to
        // parent.
        m_db->exec("truncate t, child, parent");
        dbtest::logOn(m_session, *m_db);
    }
    void cleanup() { m_session.logOff(); }

    void failingStatementUndoesOnlyItself_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::addColumn<QString>("kept");
        // Rows 1 and 3 survive a commit even though the statement between them failed; a rollback
        // drops them too, leaving the empty string.
        QTest::newRow("commit keeps the statements around it") << true << "1,3";
        QTest::newRow("rollback keeps none") << false << "";
    }

    void failingStatementUndoesOnlyItself()
    {
        QFETCH(bool, commit);
        QFETCH(QString, kept);
        dbtest::run(m_session, "insert into t values (1)");
        try {
            // This statement inserts 2 and then fails on 1, and the failure must take the 2 with
            // it, so the session sees 1,3 and not 1,2,3.
            dbtest::run(m_session, "insert into t values (2), (1)"); // duplicate key
            QFAIL("duplicate key accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.sqlState(), QString("23505"));
        }
        dbtest::run(m_session, "insert into t values (3)");
        QCOMPARE(dbtest::scalar(m_session, "select string_agg(id::text, ',' order by id) from t"),
                 QString("1,3"));
        // m_db is another connection, so it sees only committed rows.
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("0")); // nothing committed yet
        if (commit)
            m_session.commit();
        else
            m_session.rollback();
        // coalesce turns the NULL that string_agg gives for an empty table into '', which is what
        // the rollback row expects.
        QCOMPARE(m_db->scalar("select coalesce(string_agg(id::text, ',' order by id), '') from t"),
                 kept);
        // The session goes on working.
        dbtest::run(m_session, "insert into t values (4)");
        m_session.commit();
        QCOMPARE(m_db->scalar("select count(*) from t where id = 4"), QString("1"));
    }

    void failingFirstStatementLeavesSessionUsable()
    {
        // Two failures before any successful statement must not leave the transaction aborted; the
        // insert after them still commits.
        QVERIFY_THROWS_EXCEPTION(db::Error, dbtest::run(m_session, "select 1/0"));
        QVERIFY_THROWS_EXCEPTION(db::Error, dbtest::run(m_session, "select * from no_such_table"));
        dbtest::run(m_session, "insert into t values (1)");
        m_session.commit();
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("1"));
    }

    void failedCommitIsAnError()
    {
        dbtest::run(m_session, "insert into parent values (1)");
        // Parent 99 does not exist, but the deferred check waits for commit, so this insert
        // succeeds.
        dbtest::run(m_session, "insert into child values (1, 99)"); // checked at commit
        try {
            m_session.commit();
            QFAIL("commit reported success");
        } catch (const db::Error& e) {
            // 23503 is a foreign-key violation; the failed commit also loses parent row 1, and the
            // session can go on in a new transaction.
            QCOMPARE(e.sqlState(), QString("23503"));
        }
        QCOMPARE(m_db->scalar("select count(*) from parent"), QString("0"));
        dbtest::run(m_session, "insert into parent values (2)");
        m_session.commit();
        QCOMPARE(m_db->scalar("select count(*) from parent"), QString("1"));
    }

    // A statement that breaks the transaction behind the layer's back (here by releasing
    // the layer's own savepoint) leaves it aborted; the server then answers COMMIT with a
    // rollback, which must not pass for success.
    void commitTurnedIntoRollbackIsAnError()
    {
        dbtest::run(m_session, "insert into t values (1)");
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 dbtest::run(m_session, "release savepoint scan_statement"));
        try {
            m_session.commit();
            QFAIL("commit reported success");
        } catch (const db::Error& e) {
            // 40000 is the SQLSTATE for a transaction rollback; the pending insert of 1 must not
            // be committed.
            QCOMPARE(e.sqlState(), QString("40000"));
        }
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("0"));
        dbtest::run(m_session, "insert into t values (2)");
        m_session.commit();
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("1"));
    }

    void statementThatCommitsEndsTheTransaction()
    {
        dbtest::run(m_session, "insert into t values (1)");
        db::Query query(m_session);
        query.declareVariable("ID", db::DataType::Integer);
        // With setCommitsTransaction(true), execute leaves m_db seeing two rows: the earlier
        // pending insert of 1 is committed together with this statement's 2.
        query.setText("begin insert into t values (:ID); commit; end;",
                      "insert into t values (:ID)");
        query.setCommitsTransaction(true);
        query.setVariable(u"ID", 2);
        query.execute();
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("2"));

        // A failing one commits nothing.
        dbtest::run(m_session, "insert into t values (3)");
        // Running again with ID still 2 hits the primary key, and the failure must not commit the
        // pending 3; the rollback then drops it, and the count stays 2.
        QVERIFY_THROWS_EXCEPTION(db::Error, query.execute());
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("2"));
        m_session.rollback();
        QCOMPARE(m_db->scalar("select count(*) from t"), QString("2"));
    }

    // A lock taken by a statement belongs to the transaction, whatever the statements
    // around it do, and ends with it.
    void transactionLocksLastUntilTheEnd_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("released by commit") << true;
        QTest::newRow("released by rollback") << false;
    }

    void transactionLocksLastUntilTheEnd()
    {
        QFETCH(bool, commit);
        const QString heldByOther = "select not pg_try_advisory_xact_lock(4242)";
        // pg_try_advisory_xact_lock returns t when it gets the lock, and the lock is held until
        // the transaction ends.
        QCOMPARE(dbtest::scalar(m_session, "select pg_try_advisory_xact_lock(4242)"), QString("t"));
        // m_db is another session, so its try fails and heldByOther reads t while m_session holds
        // the lock.
        QCOMPARE(m_db->scalar(heldByOther), QString("t"));
        // Neither the failing statement nor the insert after it may release the lock.
        QVERIFY_THROWS_EXCEPTION(db::Error, dbtest::run(m_session, "select 1/0"));
        dbtest::run(m_session, "insert into t values (1)");
        QCOMPARE(m_db->scalar(heldByOther), QString("t"));
        // Taking it again from the same transaction succeeds.
        QCOMPARE(dbtest::scalar(m_session, "select pg_try_advisory_xact_lock(4242)"), QString("t"));
        if (commit)
            m_session.commit();
        else
            m_session.rollback();
        // Once the transaction has ended, either way, the other session gets the lock, so the
        // query gives f.
        QCOMPARE(m_db->scalar(heldByOther), QString("f"));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    db::Session m_session;
};

SCAN_TEST_CLASS(TestTransactions)
#include "tst_Transactions.moc"
