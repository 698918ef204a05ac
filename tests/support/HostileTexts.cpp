/*
 * Fills the data table of a QTest data-driven test: it declares the "text" column and adds nine
 * rows. Call it once from a test's _data slot, before any other row is added.
 */
#include "support/HostileTexts.h"

#include <QString>
#include <QTest>

void AddHostileTextRows()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << "O'Brien \"Альфа\" `x`";
    QTest::newRow("wildcards") << "100%_ _%";
    QTest::newRow("comments") << "x-- y /* z";
    QTest::newRow("statements") << "a'); delete from documents_tree; --";
    QTest::newRow("placeholders") << ":SEARCH_TEXT :NOTE$ $1 :ID &x";
    QTest::newRow("backslashes") << "C:\\temp\\ \\' \\\\";
    QTest::newRow("control characters") << QString("a\x01\tb\x1b\x7f");
    QTest::newRow("emoji") << QString::fromUtf8("картридж 🙂 ✓");
    // 5000 Cyrillic letters, each two bytes in UTF-8.
    QTest::newRow("very long") << QString(5000, u'я');
}
