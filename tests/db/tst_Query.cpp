/*
 * Runs db::Query against a blank test database, where initTestCase adds the server functions the
 * statements call and logs the shared session on. A query gets declared variables, then two texts
 * through setText, the second being the one PostgreSQL runs; placeholders are checked against the
 * declarations at setText and again at execute. After execute, out-variables are read from the
 * named columns of the first row, and rows are walked with field, fieldIndex, utf8, isNull and
 * next until eof. Failures surface as db::Error, whose message, operatorMessage, sqlState and
 * what() the later slots compare.
 */
#include "DbTestHelpers.h"

#include "db/Error.h"
#include "support/ServerFunction.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QTemporaryFile>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

using db::DataType;
using db::Direction;

// Lets DataType travel in a QTest data column, as valuesRoundTrip_data needs.
Q_DECLARE_METATYPE(DataType)

// Statements as the program writes them: both texts, declared variables, out-variables
// read from the PostgreSQL text's first row, and rows read by column name.
class TestQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Blank);
        // find_item gives result 0 and id$ 9007199254740993 for code 7001, otherwise 1 and NULL;
        // kind_of is overloaded for text and bigint; close_order always raises with SQLSTATE P0001
        // and a detail.
        m_db->exec(R"(
            create function find_item(code text, out result int, out id$ bigint)
            language sql as $$
                select case when code = '7001' then 0 else 1 end,
                       case when code = '7001' then 9007199254740993 end
            $$;
            create function kind_of(v text) returns text language sql as $$ select 'text' $$;
            create function kind_of(v bigint) returns text language sql as $$ select 'bigint' $$;
            create function close_order(id bigint) returns int language plpgsql as $$
            begin
                raise exception 'ORA-20010: Заказ % закрыт', id
                    using errcode = 'P0001', detail = 'Статус: Обработан';
            end $$;
        )");
        dbtest::logOn(m_session, *m_db);
    }
    void cleanupTestCase()
    {
        m_session.logOff();
        m_db.reset();
    }

    void readsOutVariablesFromFirstRow()
    {
        db::Query query(m_session);
        // Names are declared in any case; the calls below find them in other spellings, and
        // :apply_id$ in the text matches Apply_Id$.
        query.declareVariable("RESULT", DataType::Integer, Direction::Out);
        query.declareVariable("barcode$", DataType::String);
        query.declareVariable("Apply_Id$", DataType::Integer, Direction::Out);
        // The second text yields columns result and apply_id$, which become the out-variables
        // RESULT and APPLY_ID$ read from its first row.
        query.setText("begin\n :result := appl_scaner.find_apply(barcode$ => :barcode$,\n"
                      "  apply_id$ => :apply_id$);\nend;",
                      "select r.result, r.id$ as apply_id$ from find_item(:barcode$) r");
        query.setVariable(u"BARCODE$", "7001");
        query.execute();
        QCOMPARE(query.getVariable(u"result").asInteger(), 0);
        // 9007199254740993 lies past the integers a double holds exactly, so it must come back on
        // the integer path.
        QCOMPARE(query.getVariable(u"APPLY_ID$").asInt64(), qint64(9007199254740993));

        query.setVariable(u"barcode$", "7999");
        query.execute();
        QCOMPARE(query.getVariable(u"RESULT").asInteger(), 1);
        // For 7999 the id column is NULL: isNull holds and asInt64 throws rather than returning 0.
        QVERIFY(query.getVariable(u"APPLY_ID$").isNull());
        QVERIFY_THROWS_EXCEPTION(db::Error, query.getVariable(u"APPLY_ID$").asInt64());
    }

    void outVariableNeedsItsColumn()
    {
        db::Query query(m_session);
        query.declareVariable("RESULT", DataType::Integer, Direction::Out);
        // The second text has no column named result, so execute must fail and name RESULT.
        query.setText("begin :result := 1; end;", "select 1 as other");
        try {
            query.execute();
            QFAIL("executed");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains("RESULT"), qPrintable(e.message()));
        }
    }

    void clobsOfSeveralMegabytes()
    {
        const QString piece = QString::fromUtf8("<p>Отчёт по заказу №1</p>\n");
        const int times = 150000; // about 5 MB of UTF-8
        db::Query query(m_session);
        query.declareVariable("PIECE", DataType::String);
        query.declareVariable("TIMES", DataType::Integer);
        query.declareVariable("HTML$", DataType::Clob, Direction::Out);
        // The second text builds the value with repeat and returns it as column html$, which fills
        // the Clob out-variable.
        query.setText("begin :html$ := make_report(:piece, :times); end;",
                      "select repeat(:piece, :times) as html$");
        query.setVariable(u"PIECE", piece);
        query.setVariable(u"TIMES", times);
        query.execute();
        const QString html = query.getVariable(u"HTML$").asString();
        // size counts UTF-16 units: 26 per piece, so 3 900 000 in all.
        QCOMPARE(html.size(), piece.size() * times);
        QVERIFY(html == piece.repeated(times));

        // The whole value goes back as an in-variable; the server's length and md5 show it arrived
        // complete and unaltered.
        db::Query back(m_session);
        back.declareVariable("DOC", DataType::Clob);
        back.setText("select length(:doc) n, md5(:doc) h from dual",
                     "select length(:doc) n, md5(:doc) h");
        back.setVariable(u"DOC", html);
        back.execute();
        QCOMPARE(back.field(u"N").asInteger(), html.size());
        QCOMPARE(back.field(u"H").asString(),
                 QString(QCryptographicHash::hash(html.toUtf8(), QCryptographicHash::Md5).toHex()));
    }

    void nullsBothWays_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("null");
        // An empty string is sent as NULL, seen so by the server, by the column and by the
        // out-variable; a single blank is a value.
        QTest::newRow("null variant") << QVariant() << true;
        QTest::newRow("empty string") << QVariant(QString("")) << true;
        QTest::newRow("blank") << QVariant(QString(" ")) << false;
    }

    void nullsBothWays()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, null);
        db::Query query(m_session);
        query.declareVariable("V", DataType::String);
        query.declareVariable("BACK", DataType::String, Direction::Out);
        // Column n reports what the server received: t when the value arrived as NULL.
        query.setText("begin :back := :v; end;", "select :v::text as back, :v::text is null as n");
        query.setVariable(u"V", value);
        query.execute();
        QCOMPARE(query.field(u"N").asString(), QString(null ? "t" : "f"));
        QCOMPARE(query.getVariable(u"BACK").isNull(), null);
        QCOMPARE(query.field(u"back").isNull(), null);
    }

    void overloadIsResolvedByPostgresText_data()
    {
        QTest::addColumn<QString>("postgresText");
        QTest::addColumn<QString>("called");
        // V is declared Integer, yet without a cast the text overload is called, so only a cast in
        // the PostgreSQL text picks bigint.
        QTest::newRow("cast picks bigint") << "select kind_of(:v::bigint) as result"
                                           << "bigint";
        QTest::newRow("untyped value goes to text") << "select kind_of(:v) as result"
                                                    << "text";
    }

    void overloadIsResolvedByPostgresText()
    {
        QFETCH(QString, postgresText);
        QFETCH(QString, called);
        db::Query query(m_session);
        query.declareVariable("RESULT", DataType::String, Direction::Out);
        query.declareVariable("V", DataType::Integer);
        query.setText("begin :result := kind_of(:v); end;", postgresText);
        query.setVariable(u"V", 5);
        query.execute();
        QCOMPARE(query.getVariable(u"RESULT").asString(), called);
    }

    void valuesRoundTrip_data()
    {
        QTest::addColumn<DataType>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("sqlType");

        // Each row casts on the server to sqlType and is read back with the accessor that matches
        // the QVariant's type.
        QTest::newRow("int") << DataType::Integer << QVariant(2147483647) << "int";
        // Negative and past exact double range, so it checks the 64-bit path end to end.
        QTest::newRow("bigint beyond double precision")
            << DataType::Integer << QVariant(qint64(-9007199254740993)) << "bigint";
        QTest::newRow("integer in numeric") << DataType::Integer << QVariant(-5) << "numeric";
        QTest::newRow("float") << DataType::Float << QVariant(2.5) << "float8";
        // 0.1 through numeric must come back as the same double.
        QTest::newRow("float in numeric") << DataType::Float << QVariant(0.1) << "numeric";
        QTest::newRow("Cyrillic text")
            << DataType::String << QVariant(QString::fromUtf8("Приемка «№1» ёЁ"))
            << "varchar(4000)";
        // A date column reads back as a QDateTime at midnight, compared whole.
        QTest::newRow("date") << DataType::String
                              << QVariant(QDateTime(QDate(2026, 12, 10), QTime(0, 0))) << "date";
        // The milliseconds must survive the timestamp column.
        QTest::newRow("time stamp")
            << DataType::String << QVariant(QDateTime(QDate(2026, 12, 10), QTime(21, 47, 5, 123)))
            << "timestamp";
    }

    void valuesRoundTrip()
    {
        QFETCH(DataType, type);
        QFETCH(QVariant, value);
        QFETCH(QString, sqlType);
        db::Query query(m_session);
        query.declareVariable("V", type);
        query.setText(QString("select cast(:v as %1) as v from dual").arg(sqlType),
                      QString("select cast(:v as %1) as v").arg(sqlType));
        query.setVariable(u"V", value);
        query.execute();
        const db::Field field = query.field(u"V");
        // The QVariant's own type picks the accessor; anything else is compared as a string.
        switch (value.metaType().id()) {
        case QMetaType::Int:
            QCOMPARE(field.asInteger(), value.toInt());
            break;
        case QMetaType::LongLong:
            QCOMPARE(field.asInt64(), value.toLongLong());
            break;
        case QMetaType::Double:
            QCOMPARE(field.asFloat(), value.toDouble());
            break;
        case QMetaType::QDateTime:
            QCOMPARE(field.asDate(), value.toDateTime());
            break;
        default:
            QCOMPARE(field.asString(), value.toString());
        }
    }

    // A Substitution variable is pasted into the text as written before placeholders are looked
    // for, so 'A:X' in the pasted list is a string literal, not a placeholder.
    void substitutionIsPastedBeforeParsing()
    {
        db::Query query(m_session);
        query.declareVariable("SUBST", DataType::Substitution);
        query.declareVariable("SEARCH_TEXT", DataType::String);
        const QString text = "select count(*) as n from (values ('A:X'), ('B'), ('C')) v(code) "
                             "where code in (:SUBST) and (:search_text::text is null or code like "
                             ":search_text)";
        query.setText(text, text);
        // SEARCH_TEXT is still unset, so :search_text is NULL and its test passes: A:X and B
        // match, count 2.
        query.setVariable(u"SUBST", "'A:X','B'");
        query.execute();
        QCOMPARE(query.field(u"N").asInteger(), 2);
        // %X keeps only A:X, count 1.
        query.setVariable(u"SEARCH_TEXT", "%X");
        query.execute();
        QCOMPARE(query.field(u"N").asInteger(), 1);

        // A placeholder that only the pasted value brings is still an error, not a NULL.
        query.setVariable(u"SUBST", "'A', :UNDECLARED");
        try {
            query.execute();
            QFAIL("executed with an undeclared placeholder");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QString("Placeholder :UNDECLARED is not a declared variable"));
        }
    }

    void textsAreCheckedAgainstVariables_data()
    {
        QTest::addColumn<QString>("oracleText");
        QTest::addColumn<QString>("postgresText");
        QTest::addColumn<QString>("complaint"); // empty: accepted

        // The out-variable R may appear in the second text only as a column name, and :A there
        // matches A whatever the case.
        QTest::newRow("matching, out-variable only in the result") << "begin :r := f(:a); end;"
                                                                   << "select f(:A) as r"
                                                                   << "";
        // Every declared variable must appear in the first text; here R is missing.
        QTest::newRow("Oracle text lacks a declared variable") << "begin f(:a); end;"
                                                               << "select f(:a) as r"
                                                               << ":R is not in the Oracle text";
        QTest::newRow("Oracle text uses an undeclared one")
            << "begin :r := f(:a, :b); end;"
            << "select f(:a) as r"
            << "the Oracle text uses :B, which is not declared";
        QTest::newRow("PostgreSQL text uses an undeclared one")
            << "begin :r := f(:a); end;"
            << "select f(:a, :b) as r"
            << "the PostgreSQL text uses :B, which is not declared";
    }

    // setText throws on a mismatch; the complaint column holds a fragment of the expected message.
    void textsAreCheckedAgainstVariables()
    {
        QFETCH(QString, oracleText);
        QFETCH(QString, postgresText);
        QFETCH(QString, complaint);
        db::Query query(m_session);
        query.declareVariable("A", DataType::Integer);
        query.declareVariable("R", DataType::Integer, Direction::Out);
        try {
            query.setText(oracleText, postgresText);
            QVERIFY2(complaint.isEmpty(), "texts accepted");
        } catch (const db::Error& e) {
            QVERIFY2(!complaint.isEmpty() && e.message().contains(complaint),
                     qPrintable(e.message()));
        }
    }

    void variablesDeclaredAfterTextsAreCheckedAtExecute()
    {
        db::Query query(m_session);
        // Nothing is declared yet, so :a already fails at setText.
        QVERIFY_THROWS_EXCEPTION(db::Error, query.setText("select :a from dual", "select :a"));
        query.declareVariable("A", DataType::Integer);
        query.declareVariable("B", DataType::Integer);
        QVERIFY_THROWS_EXCEPTION(db::Error, query.execute()); // :B is in neither text
        // clearVariables drops A and B, so only what is declared again counts at the next execute.
        query.clearVariables();
        query.declareVariable("A", DataType::Integer);
        query.setVariable(u"A", 3);
        query.execute();
        QCOMPARE(query.field(0).asInteger(), 3);
    }

    void rowsAreReadByName()
    {
        db::Query query(m_session);
        // fieldName reports the column as VALUE, and field finds columns in any case; the NULL row
        // reads as an empty string.
        query.setText("select 1 as code, 'один' as Value from dual",
                      "select * from (values (1, 'один'), (2, 'два'), (3, NULL)) "
                      "v(code, \"VALUE\") order by code");
        query.execute();
        QCOMPARE(query.fieldCount(), 2);
        QCOMPARE(query.fieldName(1), QString("VALUE"));
        QStringList rows;
        for (; !query.eof(); query.next())
            rows << query.field(u"Code").asString() + '=' + query.field(u"value").asString();
        QCOMPARE(rows, QStringList({"1=один", "2=два", "3="}));
        QVERIFY_THROWS_EXCEPTION(db::Error, query.field(u"CODE")); // past the last row

        query.execute(); // again from the first row
        QCOMPARE(query.field(u"CODE").asInteger(), 1);
        QVERIFY_THROWS_EXCEPTION(db::Error, query.field(u"NO_SUCH"));
        // close leaves eof true, and field throws from then on.
        query.close();
        QVERIFY(query.eof());
        QVERIFY_THROWS_EXCEPTION(db::Error, query.field(u"CODE"));
    }

    // A name asked for again, as spelled before or otherwise, is the column of that name in
    // the rows of the current execution, whatever the columns of the one before.
    void namesAreLookedUpInEachExecutionsRows()
    {
        db::Query query(m_session);
        query.setText("select 1 as a, 2 as b from dual", "select 1 as a, 2 as b");
        query.execute();
        QCOMPARE(query.field(u"B").asInteger(), 2);
        QCOMPARE(query.field(u"B").asInteger(), 2);
        query.setText("select 3 as b, 4 as a from dual", "select 3 as b, 4 as a");
        query.execute();
        // The lookup is made against the new columns: B is now first, giving 3, not the 4 found at
        // its old position.
        QCOMPARE(query.field(u"B").asInteger(), 3);
        QCOMPARE(query.field(u"b").asInteger(), 3);
        QCOMPARE(query.field(u"A").asInteger(), 4);
        // An unknown name throws each time it is asked for, not only the first.
        QVERIFY_THROWS_EXCEPTION(db::Error, query.field(u"C"));
        QVERIFY_THROWS_EXCEPTION(db::Error, query.field(u"C"));
    }

    void rowsAreReadByNumber()
    {
        db::Query query(m_session);
        query.setText("select 1 as code, 'один' as Value from dual",
                      "select * from (values (1, 'один'), (2, ''), (3, NULL)) "
                      "v(code, \"VALUE\") order by code");
        query.execute();
        // fieldIndex ignores case: value maps to the VALUE column, index 1.
        const int value = query.fieldIndex(u"value");
        QCOMPARE(value, 1);
        QCOMPARE(query.fieldIndex(u"Code"), 0);
        QVERIFY_THROWS_EXCEPTION(db::Error, query.fieldIndex(u"NO_SUCH"));
        QStringList rows;
        for (; !query.eof(); query.next()) {
            // utf8 gives a column's bytes and isNull tells an empty text from NULL; both need a
            // current row.
            rows << QString::fromUtf8(query.utf8(0)) + '=' + QString::fromUtf8(query.utf8(value)) +
                        (query.isNull(value) ? "(null)" : "");
        }
        // An empty text is no NULL.
        QCOMPARE(rows, QStringList({"1=один", "2=", "3=(null)"}));
        QVERIFY_THROWS_EXCEPTION(db::Error, query.utf8(0)); // past the last row
        QVERIFY_THROWS_EXCEPTION(db::Error, query.isNull(0));

        query.execute();
        // -1 and 2 fall outside the two columns.
        for (const int index : {-1, 2}) {
            QVERIFY_THROWS_EXCEPTION(db::Error, query.utf8(index));
            QVERIFY_THROWS_EXCEPTION(db::Error, query.isNull(index));
        }
        query.close();
        // After close even a name lookup throws, not only row access.
        QVERIFY_THROWS_EXCEPTION(db::Error, query.fieldIndex(u"CODE"));
        QVERIFY_THROWS_EXCEPTION(db::Error, query.utf8(0));
    }

    void serverErrorsReadAsTheServerWroteThem()
    {
        db::Query query(m_session);
        query.declareVariable("ID", DataType::Integer);
        query.setText("begin close_order(:id); end;", "select close_order(:id)");
        query.setVariable(u"ID", 17);
        try {
            query.execute();
            QFAIL("executed");
        } catch (const db::Error& e) {
            // The message lines are the server's text, then its detail, then a context line naming
            // close_order.
            const QStringList lines = e.message().split('\n');
            QCOMPARE(lines.value(0), QString("ORA-20010: Заказ 17 закрыт"));
            QCOMPARE(lines.value(1), QString("Статус: Обработан"));
            QVERIFY2(lines.value(2).contains("close_order"), qPrintable(e.message()));
            QCOMPARE(e.sqlState(), QString("P0001"));
            QCOMPARE(QString::fromUtf8(e.what()), e.message());
        }
    }

    // A box shows the operator the server's message (with detail and hint); the log keeps
    // the server's call stack too. On the server's own objects: a function the login may
    // call refuses through raise_application_error, which the login may not call itself.
    void operatorReadsTheMessageAndTheLogTheCallStack_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("operatorText");
        // Lines of the server's call stack that only the full text holds; empty: none.
        QTest::addColumn<QStringList>("stack");
        // These lines come from the server's own call stack: raise_application_error raises,
        // refuse_order calls it.
        const QString raised =
            "PL/pgSQL function raise_application_error(integer,text) line 3 at RAISE";
        const QString refused = "PL/pgSQL function refuse_order(integer,text) line 1 at PERFORM";
        QTest::newRow("application error") << "select refuse_order(-20010, 'text')"
                                           << "ORA-20010: text" << QStringList{raised, refused};
        QTest::newRow("application error raised three calls deep")
            << "do $$ begin perform refuse_order(-20010, 'Заказ 17 закрыт'); end $$"
            << "ORA-20010: Заказ 17 закрыт"
            << QStringList{raised, refused,
                           "PL/pgSQL function inline_code_block line 1 at PERFORM"};
        QTest::newRow("detail and hint belong to the message")
            << "do $$ begin raise exception 'ORA-20001: Нет связи' using detail = 'Сервер "
               "занят', hint = 'Повторите позже'; end $$"
            << "ORA-20001: Нет связи\nСервер занят\nПовторите позже"
            << QStringList{"PL/pgSQL function inline_code_block line 1 at RAISE"};
        QTest::newRow("plain SQL error has no stack") << "select 1 / 0"
                                                      << "division by zero" << QStringList{};
    }
    void operatorReadsTheMessageAndTheLogTheCallStack()
    {
        QFETCH(QString, sql);
        QFETCH(QString, operatorText);
        QFETCH(QStringList, stack);
        // Its own database, so redefining refuse_order leaves the shared one untouched; the new
        // body hands code and message to raise_application_error.
        TestDatabase server(TestDatabase::Content::Empty);
        ReplaceServerFunction(server,
                              "public.refuse_order(code integer, message text) returns void",
                              "perform raise_application_error(code, message);");
        db::Session session;
        dbtest::logOn(session, server);
        try {
            dbtest::run(session, sql);
            QFAIL("the statement succeeded");
        } catch (const db::Error& e) {
            QCOMPARE(e.operatorMessage(), operatorText);
            QVERIFY2(!e.operatorMessage().contains("PL/pgSQL"), qPrintable(e.operatorMessage()));
            // With no stack the full message equals the operator text; otherwise the operator text
            // comes first and the stack follows after a newline.
            if (stack.isEmpty())
                QCOMPARE(e.message(), operatorText);
            else
                QVERIFY2(e.message().startsWith(operatorText + '\n'), qPrintable(e.message()));
            for (const QString& line : stack)
                QVERIFY2(e.message().contains(line), qPrintable(e.message()));
            QCOMPARE(QString::fromUtf8(e.what()), e.message());
        }
    }

    void noticesStayOffStderr()
    {
        // stderr is pointed at a temporary file for the statement: flushing first keeps earlier
        // output out, and the dup of the real stderr is put back afterwards.
        QTemporaryFile capture;
        QVERIFY(capture.open());
        std::fflush(stderr);
        const int saved = ::dup(STDERR_FILENO);
        ::dup2(capture.handle(), STDERR_FILENO);
        bool ran = false;
        try {
            dbtest::run(m_session, "do $$ begin raise notice 'notice n1'; "
                                   "raise warning 'warning w1'; end $$");
            ran = true;
        } catch (...) {
        }
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        capture.seek(0);
        QVERIFY(ran); // the notices were raised, and nothing reached stderr
        // An empty capture: the server's notice and warning were not printed to stderr.
        QCOMPARE(QString::fromUtf8(capture.readAll()), QString());
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    db::Session m_session;
};

SCAN_TEST_CLASS(TestQuery)
#include "tst_Query.moc"
