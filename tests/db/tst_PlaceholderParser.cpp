/*
 * Table-driven checks of db::PlaceholderParser. find must return every :name that stands outside
 * strings, quoted identifiers, dollar quotes and comments, upper-cased, with a position and length
 * covering it in the text. numbered must replace each distinct name by $1, $2 and so on in order
 * of first appearance, reporting the names in that order. Each data function pairs an input with
 * the expected result, and its test slot compares the parser's output against it.
 */
#include "db/PlaceholderParser.h"
#include "support/TestRegistry.h"

#include <QTest>

using db::Placeholder;
using db::PlaceholderParser;

// The placeholder scanner must see exactly what the server's lexer sees: anything it
// finds inside a string, quote or comment would bind a value there; anything it misses
// would reach the server as a syntax error.
class TestPlaceholderParser : public QObject
{
    Q_OBJECT

private slots:
    void findsNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names"); // every occurrence, in order

        QTest::newRow("plain") << "select :a from dual" << QStringList{"A"};
        // Names are upper-cased and every occurrence is kept, so three spellings of id give three
        // ID entries.
        QTest::newRow("case folds, repeats stay")
            << "where x = :Id or y = :ID or z = :id" << QStringList{"ID", "ID", "ID"};
        QTest::newRow("dollar and hash in names")
            << "values (:login$, :pass#word, :x1_y)" << QStringList{"LOGIN$", "PASS#WORD", "X1_Y"};
        // The := after a name is not part of it.
        QTest::newRow("assignment") << ":result := f(:x)" << QStringList{"RESULT", "X"};
        // From :x::bigint only X is found; a::text yields nothing, since a colon right after an
        // identifier or another colon starts a cast.
        QTest::newRow("cast after placeholder") << "select :x::bigint, a::text" << QStringList{"X"};
        QTest::newRow("string") << "select ':no', :yes" << QStringList{"YES"};
        QTest::newRow("doubled quote in string")
            << "select 'it''s :no', :yes" << QStringList{"YES"};
        // In an E string a backslash escapes the quote, so "it\'s :no" stays one string; in
        // e'\\\\' the two backslashes are one escaped backslash, and the quote after them closes
        // the string before :yes.
        QTest::newRow("E string with escaped quote")
            << "select E'it\\'s :no', e'\\\\', :yes" << QStringList{"YES"};
        // In a plain string a backslash is an ordinary character, so '/\' closes at its second
        // quote.
        QTest::newRow("backslash ends a plain string")
            << "where name = '/\\' and x = :yes" << QStringList{"YES"};
        // The word name before the quote makes this a plain string, not an E string, though the
        // word ends in e.
        QTest::newRow("word ending in E before a string")
            << "select name'\\', :yes" << QStringList{"YES"};
        QTest::newRow("quoted identifier")
            << "select \"a:no\"\"b:no\" from t where b = :yes" << QStringList{"YES"};
        QTest::newRow("dollar quote")
            << "do $$ begin :no; end $$; select :yes" << QStringList{"YES"};
        // A tagged dollar quote closes only on the same tag, so the inner $$ is text.
        QTest::newRow("tagged dollar quote with inner $$")
            << "select $body$ :no $$ :no $body$, :yes" << QStringList{"YES"};
        // a$b$ is one identifier, so its $b$ opens no quote; the trailing $b$ comes after :yes and
        // hides nothing.
        QTest::newRow("dollar inside identifier opens no quote")
            << "select a$b$, :yes, $b$" << QStringList{"YES"};
        // $1 is a positional parameter, not a tag, and the $ after yes belongs to the name, giving
        // YES$.
        QTest::newRow("positional parameter opens no quote")
            << "select $1, :yes$" << QStringList{"YES$"};
        QTest::newRow("line comment") << "select 1 -- :no\n, :yes -- :no" << QStringList{"YES"};
        QTest::newRow("nested block comment")
            << "select /* a /* :no */ :no */ :yes" << QStringList{"YES"};
        // An unclosed string runs to the end of the text, so :no after its quote is not reported.
        QTest::newRow("unterminated string hides the rest")
            << "select :yes, ':no" << QStringList{"YES"};
        // A colon counts only when a name follows it directly: arr[1:2] and a : b yield none.
        QTest::newRow("colon before digit or blank") << "select arr[1:2], a : b" << QStringList{};
        // A line comment inside a block and named arguments such as login$ => :login$: only the
        // colon forms count.
        QTest::newRow("named arguments block")
            << "begin\n  -- Call the function\n  :result := appl_scaner.registration("
               "login$ => :login$,\n password$ => :password$);\nend;"
            << QStringList{"RESULT", "LOGIN$", "PASSWORD$"};
        QTest::newRow("block with strings and dollar identifiers")
            << "begin\nTYPES_CRITERIES.CRITS$('SN') := t_docf_criteria('SN',1,11,'5','','');\n"
               "  :FUNCTION_RESULT := \nAPPL_USL.REPORT_USL\n(    DOC_ID$ => :DOC_ID$,\n"
               "    HTML$ => :HTML$,\n    EMSG$ => :EMSG$);\nend;"
            << QStringList{"FUNCTION_RESULT", "DOC_ID$", "HTML$", "EMSG$"};
    }

    void findsNames()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QStringList found;
        for (const Placeholder& p : PlaceholderParser::find(text)) {
            // The position and length must cover exactly ":name" as written.
            QCOMPARE(text.mid(p.position, p.length).toUpper(), QLatin1Char(':') + p.name);
            found << p.name;
        }
        // Order matters: the names are compared in the order they were found.
        QCOMPARE(found, names);
    }

    void numbersDistinctNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numbered");
        QTest::addColumn<QStringList>("names");

        // Distinct names get numbers by first appearance: A is $1 (also at the third place), B is
        // $2, and B$, a different name, is $3.
        QTest::newRow("one number per name") << "f(:a, :B, :A, :b$)"
                                             << "f($1, $2, $1, $3)" << QStringList{"A", "B", "B$"};
        // Only the placeholder is rewritten; the :: cast stays after $1, and quoted :a is left as
        // written.
        QTest::newRow("quotes and casts untouched")
            << "select ':a', :a::int, \":a\""
            << "select ':a', $1::int, \":a\"" << QStringList{"A"};
        QTest::newRow("no placeholders") << "select 1"
                                         << "select 1" << QStringList{};
    }

    void numbersDistinctNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, numbered);
        QFETCH(QStringList, names);
        QStringList found;
        // numbered also fills found with the distinct names, in the order of their numbers.
        QCOMPARE(PlaceholderParser::numbered(text, found), numbered);
        QCOMPARE(found, names);
    }
};

SCAN_TEST_CLASS(TestPlaceholderParser)
#include "tst_PlaceholderParser.moc"
