#include "orders/OrderListModel.h"
#include "orders/RowColour.h"
#include "support/TestRegistry.h"

#include <QTest>

class TestOrderListModel : public QObject
{
    Q_OBJECT

private slots:
    void rowColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QColor>("colour");
        const int def = int(RowColour::Outcome::Default);
        const int col = int(RowColour::Outcome::Colour);
        const int bad = int(RowColour::Outcome::Unconvertible);
        QTest::newRow("light green") << "$00C0FFC0" << col << QColor(0xC0, 0xFF, 0xC0);
        QTest::newRow("red is the lowest byte") << "$000000FF" << col << QColor(255, 0, 0);
        QTest::newRow("blue is the third byte") << "$00FF0000" << col << QColor(0, 0, 255);
        QTest::newRow("lower case hex") << "$00c0ffc0" << col << QColor(0xC0, 0xFF, 0xC0);
        QTest::newRow("decimal") << "0255" << col << QColor(255, 0, 0);
        QTest::newRow("dollar and letters Z") << "$ZZ" << def << QColor();
        QTest::newRow("empty") << "" << def << QColor();
        QTest::newRow("dollar only") << "$" << def << QColor();
        QTest::newRow("decimal with hex letters") << "1ABC" << bad << QColor();
        QTest::newRow("tail beyond the tenth character") << "$00C0FFC0FFzz" << bad << QColor();
        QTest::newRow("more than 32 bits") << "$FFFFFFFFFF" << bad << QColor();
        QTest::newRow("letter at the tenth character") << "$00C0FFC0z" << def << QColor();
    }
    void rowColour()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QFETCH(QColor, colour);
        const RowColour parsed = RowColour::parse(text);
        QCOMPARE(int(parsed.outcome), outcome);
        if (parsed.outcome == RowColour::Outcome::Colour)
            QCOMPARE(parsed.colour, colour);
    }

    void colourErrorIsReportedOncePerRowAfterThePaint()
    {
        OrderListModel model;
        QStringList reported;
        connect(&model, &OrderListModel::colourError, this,
                [&reported](const ScanOrder& o) { reported << o.status + "-" + o.typeDelivery; });
        model.setRows(
            {ScanOrder{1, "A", "принят", "1", "", "0", QVariant("1ABC"), "", ""},
             ScanOrder{2, "B", "забрать", "0", "", "1", QVariant(), "", ""},
             ScanOrder{3, "C", "принят", "1", "", "2", QVariant("$00C0FFC0FFzz"), "", ""}});
        for (int paint = 0; paint < 3; ++paint) {
            for (int row = 0; row < model.rowCount(); ++row) {
                for (int col = 0; col < OrderListModel::ColumnCount; ++col)
                    QVERIFY(!model.data(model.index(row, col), Qt::BackgroundRole).isValid());
            }
            // Nothing is reported while the cells are painted.
            QVERIFY(reported.isEmpty());
        }
        QTRY_COMPARE(reported, (QStringList{"принят-0", "принят-2"}));
        QCoreApplication::processEvents();
        QCOMPARE(reported.size(), 2);
    }

    void everyCellOfAColouredRowGetsTheColour()
    {
        OrderListModel model;
        model.setRows({ScanOrder{1, "A", "", "", "", "", QVariant("$00C0FFC0"), "", ""}});
        for (int col = 0; col < OrderListModel::ColumnCount; ++col)
            QCOMPARE(model.data(model.index(0, col), Qt::BackgroundRole).value<QColor>(),
                     QColor(0xC0, 0xFF, 0xC0));
    }

    void sortsByTextStably()
    {
        OrderListModel model;
        model.setRows({ScanOrder{1, "a", "", "", "1", "", {}, "", ""},
                       ScanOrder{2, "b", "", "", "", "", {}, "", ""},
                       ScanOrder{3, "c", "", "", "0", "", {}, "", ""},
                       ScanOrder{4, "d", "", "", "", "", {}, "", ""}});
        model.sort(OrderListModel::tlApplyListTest, Qt::AscendingOrder);
        QList<qint64> ids;
        for (int r = 0; r < model.rowCount(); ++r)
            ids << model.row(r).id;
        QCOMPARE(ids, (QList<qint64>{2, 4, 3, 1}));
    }
};

SCAN_TEST_CLASS(TestOrderListModel)
#include "tst_OrderListModel.moc"
