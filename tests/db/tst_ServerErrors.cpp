/*
 * Checks how a server error raised by a statement reaches the program. operatorMessage() carries
 * only the server's message, followed by its detail and hint. message() and what() add the
 * server's call stack on the lines after that. One session logs on once for the whole class, each
 * data row runs a failing statement through it, and the test then checks that the same session
 * still answers.
 */
#include "DbTestHelpers.h"

#include "db/Error.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <memory>

// What an operator reads of a server error, and what the log keeps of it: the server's
// message (with detail and hint) for the box; the same and the server's call stack for the
// log.
class TestServerErrors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // close_order wraps raise_application_error in one more PL/pgSQL call, so the second row
        // can check a stack that is two frames deep.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Empty);
        m_db->exec(R"(
            create function close_order(id bigint) returns void language plpgsql as $$
            begin
                perform raise_application_error(-20010, format('Заказ %s закрыт', id));
            end $$;
        )");
        // Every row runs on this one connection, which is what lets the closing select 1 show that
        // an error did not leave the session unusable.
        dbtest::logOn(m_session, *m_db);
    }
    void cleanupTestCase()
    {
        // Logging off before m_db is reset ends the connection while the database it points at
        // still exists.
        m_session.logOff();
        m_db.reset();
    }

    void operatorReadsTheMessageAndTheLogTheCallStack_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("operatorText");
        // Lines of the server's call stack that only the full text holds; empty: none.
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("application error")
            << "select raise_application_error(-20010, 'text')"
            << "ORA-20010: text"
            << QStringList{"PL/pgSQL function raise_application_error(integer,text) line 3 at "
                           "RAISE"};
        QTest::newRow("application error raised two calls deep")
            << "select close_order(17)"
            << "ORA-20010: Заказ 17 закрыт"
            << QStringList{"PL/pgSQL function raise_application_error(integer,text) line 3 at "
                           "RAISE",
                           "PL/pgSQL function close_order(bigint) line 3 at PERFORM"};
        // The detail and the hint each follow the message on their own line in the operator's
        // text, in that order.
        QTest::newRow("detail and hint belong to the message")
            << "do $$ begin raise exception 'ORA-20001: Нет связи' using detail = 'Сервер "
               "занят', hint = 'Повторите позже'; end $$"
            << "ORA-20001: Нет связи\nСервер занят\nПовторите позже"
            << QStringList{"PL/pgSQL function inline_code_block line 1 at RAISE"};
        // Division by zero is raised by the server itself rather than by PL/pgSQL, so there are no
        // stack lines and message() equals operatorMessage().
        QTest::newRow("plain SQL error has no stack") << "select 1 / 0"
                                                      << "division by zero" << QStringList{};
    }
    void operatorReadsTheMessageAndTheLogTheCallStack()
    {
        QFETCH(QString, sql);
        QFETCH(QString, operatorText);
        QFETCH(QStringList, stack);
        try {
            dbtest::run(m_session, sql);
            QFAIL("the statement succeeded");
        } catch (const db::Error& e) {
            QCOMPARE(e.operatorMessage(), operatorText);
            // Every expected stack line begins with "PL/pgSQL", so this check fails if any frame
            // of the stack leaks into the operator's text.
            QVERIFY2(!e.operatorMessage().contains("PL/pgSQL"), qPrintable(e.operatorMessage()));
            // With no stack the two texts must be equal; otherwise message() must be the
            // operator's text, then a newline, then the stack, so nothing may come between them.
            if (stack.isEmpty())
                QCOMPARE(e.message(), operatorText);
            else
                QVERIFY2(e.message().startsWith(operatorText + '\n'), qPrintable(e.message()));
            for (const QString& line : stack)
                QVERIFY2(e.message().contains(line), qPrintable(e.message()));
            // what() must give the same text as message() once decoded as UTF-8, Cyrillic
            // included.
            QCOMPARE(QString::fromUtf8(e.what()), e.message());
        }
        // The session goes on after the error.
        QCOMPARE(dbtest::scalar(m_session, "select 1"), QString("1"));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    db::Session m_session;
};

SCAN_TEST_CLASS(TestServerErrors)
#include "tst_ServerErrors.moc"
