/*
 * Checks two text helpers used by the labels: ReplaceStr, which replaces a search string in a
 * text, and ParseLabelMarkup, which turns tagged label text into plain text plus format ranges.
 * Runs flattens those ranges into strings so a whole parse can be compared with one list.
 */
#include "output/labels/LabelMarkup.h"
#include "output/labels/ReplaceStr.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// The runs of a marked text, as "text:b,i,u,colour".
QStringList Runs(const MarkedText& marked)
{
    // Each range becomes its text, a colon, and four comma-joined fields that are empty when
    // unset; for example bold-only "A" is "A:b,,,".
    QStringList runs;
    for (const QTextLayout::FormatRange& range : marked.formats) {
        const QTextCharFormat& f = range.format;
        runs << marked.text.mid(range.start, range.length) + u':' +
                    QStringList{f.fontWeight() == QFont::Bold ? "b" : "", f.fontItalic() ? "i" : "",
                                f.fontUnderline() ? "u" : "",
                                f.hasProperty(QTextFormat::ForegroundBrush)
                                    ? f.foreground().color().name()
                                    : ""}
                        .join(u',');
    }
    return runs;
}

} // namespace

class TestLabelText : public QObject
{
    Q_OBJECT

private slots:
    void replaceStr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("result");

        QTest::newRow("every occurrence") << "+ЧИП; +КОР; +ВАЛ"
                                          << "; "
                                          << ""
                                          << "+ЧИП+КОР+ВАЛ";
        // Matching goes left to right and resumes after each match, so "aaa" gives "ba", not "bb".
        QTest::newRow("from the left, without overlaps") << "aaa"
                                                         << "aa"
                                                         << "b"
                                                         << "ba";
        QTest::newRow("nothing found") << "V"
                                       << ";"
                                       << ""
                                       << "V";
        // An empty search returns the text as it is.
        QTest::newRow("an empty search changes nothing") << "V;W"
                                                         << ""
                                                         << "x"
                                                         << "V;W";
        // After the first match only 2000 characters of the remaining text are kept: ";" plus 2500
        // x's gives 2000 x's.
        QTest::newRow("after a match only 2000 characters remain")
            << ";" + QString(2500, u'x') << ";"
            << "" << QString(2000, u'x');
        // The limit does not touch the text before the first match: all 2500 x's are kept.
        QTest::newRow("the text before the first match is kept whole")
            << QString(2500, u'x') + ";y"
            << ";"
            << "" << QString(2500, u'x') + "y";
    }

    void replaceStr()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replace);
        QFETCH(QString, result);
        QCOMPARE(ReplaceStr(text, search, replace), result);
    }

    void markup_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");

        const QString separator(QChar::LineSeparator);
        QTest::newRow("plain") << "Canon 725"
                               << "Canon 725" << QStringList();
        // Tags nest and combine; the uppercase <U> is accepted too.
        QTest::newRow("bold, italic, underline nested")
            << "<b>A<i>B</i></b><U>C</U>"
            << "ABC" << QStringList{"A:b,,,", "B:b,i,,", "C:,,u,"};
        // Colours may be named or hex, quoted or not, and the inner colour holds only until its
        // closing tag.
        QTest::newRow("colours, innermost wins")
            << "<font color=\"red\">R<font color=#00ff00>G</font>R</font>"
            << "RGR" << QStringList{"R:,,,#ff0000", "G:,,,#00ff00", "R:,,,#ff0000"};
        // Tags that are not recognised, a closing tag with no opening one and a colour that cannot
        // be read all stay in the text as characters, with no formats.
        QTest::newRow("unknown tags and stray brackets stay")
            << "a<x>b</font>c<font color=\"nocolour\">d"
            << "a<x>b</font>c<font color=\"nocolour\">d" << QStringList();
        // A CR LF pair becomes a single Unicode line separator.
        QTest::newRow("line feeds break lines")
            << "Качество\r\nподтверждено"
            << "Качество" + separator + "подтверждено" << QStringList();
    }

    void markup()
    {
        QFETCH(QString, source);
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        const MarkedText marked = ParseLabelMarkup(source);
        QCOMPARE(marked.text, text);
        QCOMPARE(Runs(marked), runs);
    }
};

SCAN_TEST_CLASS(TestLabelText)
#include "tst_LabelText.moc"
