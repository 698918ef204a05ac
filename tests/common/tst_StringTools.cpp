/*
 * Data-driven tests that pin down four text helpers. IsDigitsOrBlanks and IsHexDigits accept only
 * ASCII characters and reject empty text. ReplaceAll changes the text in place, returns the number
 * of replacements, and supports a ? wildcard. FormatText fills %s and %d from a list in order.
 * Each helper has a _data table of rows and a test slot that fetches one row and compares the
 * result.
 */
#include "common/StringTools.h"
#include "support/TestRegistry.h"

#include <QTest>

class TestStringTools : public QObject
{
    Q_OBJECT

private slots:
    // Empty text is false, but blanks alone are true. Only the space counts as a blank, and digits
    // from other scripts are rejected.
    void isDigitsOrBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digits") << "7000123" << true;
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("digits and blanks") << " 12 3 " << true;
        QTest::newRow("tab is not a blank") << "12\t3" << false;
        QTest::newRow("letter") << "12a" << false;
        QTest::newRow("sign") << "-1" << false;
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("1\u0663") << false;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF11") << false;
        QTest::newRow("cyrillic") << QString::fromUtf8("12б") << false;
    }
    void isDigitsOrBlanks()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsDigitsOrBlanks(text), expected);
    }

    // Only bare ASCII hex digits in either case are accepted. A "$" prefix, a blank or a Cyrillic
    // letter fails.
    void isHexDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("colour") << "00C0FFC0" << true;
        QTest::newRow("lower case") << "deadbeef" << true;
        QTest::newRow("mixed case") << "aBcDeF09" << true;
        QTest::newRow("g") << "00G0" << false;
        QTest::newRow("blank") << "00 0" << false;
        QTest::newRow("dollar prefix") << "$00C0FFC0" << false;
        QTest::newRow("cyrillic a") << QString::fromUtf8("0а") << false;
        QTest::newRow("fullwidth A") << QString::fromUtf8("\uFF21") << false;
    }
    void isHexDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsHexDigits(text), expected);
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        QTest::newRow("empty text") << ""
                                    << "a"
                                    << "b" << false << "" << 0;
        QTest::newRow("empty pattern") << "abc"
                                       << ""
                                       << "x" << false << "abc" << 0;
        QTest::newRow("no match") << "abc"
                                  << "d"
                                  << "x" << false << "abc" << 0;
        QTest::newRow("pattern longer than text") << "ab"
                                                  << "abc"
                                                  << "x" << false << "ab" << 0;
        QTest::newRow("every occurrence") << "a-b-c"
                                          << "-"
                                          << "+" << false << "a+b+c" << 2;
        // The literal is split after each "\x05" because "\x05b" written together would be read as
        // one longer hex escape rather than code 5 followed by b.
        QTest::newRow("remove") << "a\x05"
                                   "b\x05"
                                << "\x05"
                                << "" << false << "ab" << 2;
        QTest::newRow("longer replacement") << "ab"
                                            << "a"
                                            << "xyz" << false << "xyzb" << 1;
        // Matches do not overlap and are taken left to right. For "aaa" with "aa", the match at
        // position 0 is used, the scan goes on at position 2, only "a" is left, and the result is
        // "ba" with a count of 1.
        QTest::newRow("overlapping taken left to right") << "aaaa"
                                                         << "aa"
                                                         << "b" << false << "bb" << 2;
        QTest::newRow("odd overlap leaves the tail") << "aaa"
                                                     << "aa"
                                                     << "b" << false << "ba" << 1;
        // Inserted text is skipped over, so replacing "a" by "aa" does not loop.
        QTest::newRow("replacement not rescanned") << "aa"
                                                   << "a"
                                                   << "aa" << false << "aaaa" << 2;
        QTest::newRow("case sensitive") << "Abc abc"
                                        << "abc"
                                        << "x" << false << "Abc x" << 1;
        QTest::newRow("case insensitive") << "Abc aBC"
                                          << "abc"
                                          << "x" << true << "x x" << 2;
        QTest::newRow("cyrillic case insensitive")
            << QString::fromUtf8("Заказ ЗАКАЗ") << QString::fromUtf8("заказ") << "z" << true
            << "z z" << 2;
        // A ? matches exactly one real character: "ab" has nothing between a and b, and "b?" finds
        // nothing after the last b.
        QTest::newRow("question mark matches one char") << "a1b a2b ab"
                                                        << "a?b"
                                                        << "X" << false << "X X ab" << 2;
        QTest::newRow("question mark only") << "abc"
                                            << "?"
                                            << "." << false << "..." << 3;
        QTest::newRow("question mark at the end") << "ab"
                                                  << "b?"
                                                  << "x" << false << "ab" << 0;
        QTest::newRow("whole text") << "abc"
                                    << "abc"
                                    << "" << false << "" << 1;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(bool, caseInsensitive);
        QFETCH(QString, expected);
        QFETCH(int, count);
        // text is passed by reference and changed in place. The return value is the number of
        // replacements.
        QCOMPARE(ReplaceAll(text, pattern, replacement, caseInsensitive), count);
        QCOMPARE(text, expected);
    }

    void formatText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one string") << QString::fromUtf8("Сервер %s")
                                    << QStringList{QString::fromUtf8("Обработка услуг ЗР")}
                                    << QString::fromUtf8("Сервер Обработка услуг ЗР");
        QTest::newRow("in quotes")
            << "Text \"%s\" not found." << QStringList{"abc"} << "Text \"abc\" not found.";
        // Arguments are taken in order for both %s and %d.
        QTest::newRow("two in order") << "%s-%d" << QStringList{"a", "7"} << "a-7";
        // "%%" gives a single percent sign and does not use an argument.
        QTest::newRow("percent sign") << "100%% %s" << QStringList{"x"} << "100% x";
        // An inserted argument is not searched again, so "%s" passed as the first argument stays
        // literal.
        QTest::newRow("argument with percent is not rescanned")
            << "%s %s" << QStringList{"%s", "b"} << "%s b";
        // Specifiers left without an argument stay as written, and so does a lone percent sign at
        // the end.
        QTest::newRow("missing argument kept") << "%s and %s" << QStringList{"a"} << "a and %s";
        QTest::newRow("trailing percent") << "50%" << QStringList{} << "50%";
    }
    void formatText()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(FormatText(format, args), expected);
    }
};

SCAN_TEST_CLASS(TestStringTools)
#include "tst_StringTools.moc"
