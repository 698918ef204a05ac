#include "DbTestHelpers.h"

#include "db/Error.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <memory>

// The session's statements are parsed once on its connection and then only bound and run:
// they must keep answering as a freshly parsed text would, whatever happened in between.
class TestServerStatements : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Blank);
        m_db->exec("create function answer() returns int language sql as $$ select 1 $$");
        dbtest::logOn(m_session, *m_db);
    }
    void cleanup()
    {
        m_session.logOff();
        m_db.reset();
    }

    void aTextIsParsedOnceAndRunAgain()
    {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(dbtest::scalar(m_session, "select answer() as result"), QString("1"));
        // One server statement for the text, run three times.
        QCOMPARE(dbtest::scalar(m_session,
                                "select string_agg((generic_plans + custom_plans)::text, ',') "
                                "from pg_prepared_statements "
                                "where statement = 'select answer() as result'"),
                 QString("3"));
    }

    // What another connection changes between two runs of the same text shows in the second.
    void catalogueChangesReachAStatementParsedBefore_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("answer");
        QTest::newRow("body replaced")
            << "create or replace function answer() returns int language sql as $$ select 2 $$"
            << "2";
        QTest::newRow("other result columns")
            << "drop function answer(); create function answer() returns table (result text, "
               "extra int) language sql as $$ select 'three', 4 $$"
            << "three";
        QTest::newRow("renamed away and another made under the name")
            << "alter function answer() rename to answer_old; create function answer() "
               "returns bigint language sql as $$ select 5::bigint $$"
            << "5";
    }
    void catalogueChangesReachAStatementParsedBefore()
    {
        QFETCH(QString, change);
        QFETCH(QString, answer);
        const QString text = "select * from answer() as result";
        QCOMPARE(dbtest::scalar(m_session, text), QString("1"));
        m_session.commit();
        m_db->exec(change);
        QCOMPARE(dbtest::scalar(m_session, text), answer);
        QCOMPARE(dbtest::scalar(m_session, text), answer);
    }

    void aFunctionGoneFailsTheStatementUntilItIsBack()
    {
        const QString text = "select answer() as result";
        QCOMPARE(dbtest::scalar(m_session, text), QString("1"));
        m_session.commit();
        m_db->exec("alter function answer() rename to answer_aside");
        QVERIFY_THROWS_EXCEPTION(db::Error, dbtest::scalar(m_session, text));
        // The failed statement's transaction would go on seeing the function gone.
        m_session.rollback();
        m_db->exec("alter function answer_aside() rename to answer");
        QCOMPARE(dbtest::scalar(m_session, text), QString("1"));
    }

    // A text the server refuses to parse is not taken as parsed, and undoes only itself:
    // the transaction's earlier work stays, and the same text runs once it makes sense.
    void aRefusedTextIsNotKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<QString>("repair");
        QTest::newRow("unknown function")
            << "select not_yet() as result"
            << "42883"
            << "create function not_yet() returns int language sql as $$ select 7 $$";
        QTest::newRow("unknown column")
            << "select kind as result from item_kinds"
            << "42703"
            << "alter table item_kinds add column kind int; insert into item_kinds values (7)";
    }
    void aRefusedTextIsNotKept()
    {
        QFETCH(QString, text);
        QFETCH(QString, sqlState);
        QFETCH(QString, repair);
        m_db->exec("create table item_kinds (); grant all on item_kinds to public");
        dbtest::run(m_session, "select set_config('scan.mark', 'kept', false)");
        try {
            dbtest::run(m_session, text);
            QFAIL("the text was parsed");
        } catch (const db::Error& e) {
            QCOMPARE(e.sqlState(), sqlState);
        }
        QCOMPARE(dbtest::scalar(m_session, "select current_setting('scan.mark')"), QString("kept"));
        m_session.commit();
        m_db->exec(repair);
        QCOMPARE(dbtest::scalar(m_session, text), QString("7"));
    }

    // A statement parsed but failing as it runs is kept: the next run binds it again.
    void aStatementFailingAsItRunsRunsAgain()
    {
        db::Query query(m_session);
        query.declareVariable("D", db::DataType::Integer);
        query.setText("select 10 / :d as result");
        query.setVariable("D", 0);
        QVERIFY_THROWS_EXCEPTION(db::Error, query.execute());
        query.setVariable("D", 5);
        query.execute();
        QCOMPARE(query.field(0).asInteger(), 2);
    }

    // The texts built at run time come and go: the server keeps a bounded number of them,
    // and a text dropped from it is parsed again when it comes back.
    void theServerKeepsABoundedNumberOfTexts()
    {
        const auto text = [](int n) { return QString("select %1 as result").arg(n); };
        for (int n = 0; n < 600; ++n)
            QCOMPARE(dbtest::scalar(m_session, text(n)), QString::number(n));
        const int kept =
            dbtest::scalar(m_session, "select count(*) from pg_prepared_statements").toInt();
        QVERIFY2(kept > 0 && kept <= 512, qPrintable(QString::number(kept)));
        QCOMPARE(dbtest::scalar(m_session, text(0)), QString("0"));
        QCOMPARE(dbtest::scalar(m_session, text(599)), QString("599"));
    }

    // A new connection holds none of the old one's statements.
    void aNewLogonParsesAnew()
    {
        const QString text = "select answer() as result";
        QCOMPARE(dbtest::scalar(m_session, text), QString("1"));
        m_session.logOff();
        dbtest::logOn(m_session, *m_db);
        QCOMPARE(dbtest::scalar(m_session, text), QString("1"));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    db::Session m_session;
};

SCAN_TEST_CLASS(TestServerStatements)
#include "tst_ServerStatements.moc"
