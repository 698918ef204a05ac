#include "common/TextPool.h"
#include "support/TestRegistry.h"

#include <QTest>

class TestTextPool : public QObject
{
    Q_OBJECT

private slots:
    // Each text comes back as the bytes say, whatever was asked for before it; equal texts
    // share one string while the pool has room.
    void textsAreConvertedAndShared_data()
    {
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("limit");
        QTest::newRow("repeats in a row")
            << QStringList{"на приемке", "на приемке", "на приемке"} << 8;
        QTest::newRow("repeats apart") << QStringList{"1", "0", "1", "0", "1"} << 8;
        QTest::newRow("more values than are kept at hand")
            << QStringList{"a", "b", "c", "d", "e", "a", "e", "b", "c", "d", "e", "a"} << 8;
        QTest::newRow("prefix of the one before")
            << QStringList{"12:30", "12:3", "12:30", "12"} << 8;
        QTest::newRow("empty") << QStringList{"", "0", "", "0"} << 8;
        QTest::newRow("past the limit") << QStringList{"a", "b", "c", "a", "c", "b", "c"} << 2;
        QTest::newRow("no room at all") << QStringList{"забрать", "забрать"} << 0;
    }
    void textsAreConvertedAndShared()
    {
        QFETCH(QStringList, asked);
        QFETCH(int, limit);
        TextPool pool(static_cast<std::size_t>(limit));
        QHash<QString, QString> first;
        QStringList kept; // texts handed out stay valid while the pool lives and after
        for (const QString& text : asked) {
            // Bytes of a buffer of their own, which is overwritten afterwards, as a
            // result's bytes are.
            QByteArray bytes = text.toUtf8();
            const QString got = pool.text(QByteArrayView(bytes));
            bytes.fill('#');
            QCOMPARE(got, text);
            kept << got;
            // The first `limit` distinct texts are kept.
            if (!first.contains(text))
                first.insert(text, first.size() < limit ? got : QString());
            else if (!first.value(text).isNull() && !text.isEmpty())
                QCOMPARE(got.constData(), first.value(text).constData());
        }
        QCOMPARE(kept, asked);
    }
};

SCAN_TEST_CLASS(TestTextPool)
#include "tst_TextPool.moc"
