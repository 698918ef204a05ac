/*
 * Tests for the order list: how colour texts are parsed, how OrderListModel colours, sorts and
 * searches its rows, and how OrderTable reads server rows for a list or a search. Server rows are
 * built on the client as libpq results. Each result is filled cell by cell, wrapped in a
 * db::RowTable and handed to OrderTable::list. The model tests then give that table to
 * OrderListModel::setOrders and read cells back through data(), sort(), match() and orderId(). The
 * sort tests build their expected order with std::stable_sort over the texts as shown, so ties
 * must keep their present order.
 */
#include "db/Error.h"
#include "orders/OrderListModel.h"
#include "orders/RowColour.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <libpq-fe.h>

#include <optional>

namespace {

using Cell = std::optional<QByteArray>; // none: NULL

// Column order here is also the cell order of every row that Orders and the list tests build.
const QStringList ListColumns{"DOCUMENT_ID",   "DOC_DESCR", "DOC_STATUS", "EXPRESS",   "TEST",
                              "TYPE_DELIVERY", "COLOUR",    "DATEPRIEM",  "TIMEPRIEM", "TRACE_CH"};

// Rows as the server would send them, made on the client.
db::RowTable Rows(const QStringList& columns, const QList<QList<Cell>>& rows)
{
    // A result made without a connection and given a tuples-ok status, so it reads like the answer
    // to a select.
    PGresult* result = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    QList<QByteArray> names;
    QList<PGresAttDesc> attributes;
    for (const QString& column : columns) {
        // Names are lower-cased as PostgreSQL folds unquoted identifiers. The list keeps the bytes
        // alive until PQsetResultAttrs copies the attributes.
        names << column.toLower().toUtf8();
        // Format 0 is text, so every cell is passed as text; a typlen of -1 marks a
        // variable-length type.
        attributes << PGresAttDesc{names.last().data(), 0, 0, 0, 25, -1, -1};
    }
    PQsetResultAttrs(result, int(attributes.size()), attributes.data());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            // A present cell passes its bytes, and an empty one passes a zero length. A disengaged
            // optional passes a null pointer with length -1, which libpq stores as NULL.
            QByteArray value = rows[r][c].value_or(QByteArray());
            PQsetvalue(result, r, c, rows[r][c] ? value.data() : nullptr,
                       rows[r][c] ? int(value.size()) : -1);
        }
    }
    // PQclear is the deleter, so the result is freed once the last RowTable sharing it is gone.
    return db::RowTable(std::shared_ptr<PGresult>(result, PQclear));
}

// Always returns an engaged cell, so even an empty text becomes an empty value and never NULL.
Cell Text(const QString& text)
{
    return text.toUtf8();
}

// The order-list rows of these orders (listed: TRACE_CH 0).
OrderTable Orders(const QList<ScanOrder>& orders)
{
    // Cells follow ListColumns. The id is decimal text, and a null colour variant becomes a NULL
    // COLOUR cell.
    QList<QList<Cell>> rows;
    for (const ScanOrder& o : orders)
        rows << QList<Cell>{QByteArray::number(o.id),
                            Text(o.name),
                            Text(o.status),
                            Text(o.express),
                            Text(o.test),
                            Text(o.typeDelivery),
                            o.colour.isNull() ? Cell() : Text(o.colour.toString()),
                            Text(o.datePriem),
                            Text(o.timePriem),
                            QByteArray("0")};
    OrderTable table;
    // false reads the rows as a list rather than a search, so TEST and COLOUR are read and
    // TRACE_CH decides which rows are kept.
    table.list(Rows(ListColumns, rows), false);
    return table;
}

} // namespace

class TestOrderListModel : public QObject
{
    Q_OBJECT

private slots:
    // The rows show that hex after "$" is read with red as the lowest byte: "$000000FF" gives red
    // and "$00FF0000" gives blue. Plain digits are read as decimal, so "0255" is 255, which is
    // red. Some texts fall back to the default colour ("$ZZ", "", "$", a letter at the tenth
    // character). Others are unconvertible (hex letters in a decimal text, a tail past the tenth
    // character, more than 32 bits).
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
    // Only a parsed colour is compared; rows with other outcomes carry an invalid QColor as a
    // placeholder.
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

    // Orders 1 and 3 carry unconvertible colours and order 2 has none. A report names the order as
    // status-typeDelivery, so exactly "принят-0" and "принят-2" are expected.
    void colourErrorIsReportedOncePerRowAfterThePaint()
    {
        OrderListModel model;
        QStringList reported;
        connect(&model, &OrderListModel::colourError, this,
                [&reported](const ScanOrder& o) { reported << o.status + "-" + o.typeDelivery; });
        model.setOrders(
            Orders({ScanOrder{1, "A", "принят", "1", "", "0", QVariant("1ABC"), "", ""},
                    ScanOrder{2, "B", "забрать", "0", "", "1", QVariant(), "", ""},
                    ScanOrder{3, "C", "принят", "1", "", "2", QVariant("$00C0FFC0FFzz"), "", ""}}));
        // Three full paints of every cell: unconvertible rows get no background either. No report
        // may arrive during these paints, only later from the event loop.
        for (int paint = 0; paint < 3; ++paint) {
            for (int row = 0; row < model.rowCount(); ++row) {
                for (int col = 0; col < OrderListModel::ColumnCount; ++col)
                    QVERIFY(!model.data(model.index(row, col), Qt::BackgroundRole).isValid());
            }
            // Nothing is reported while the cells are painted.
            QVERIFY(reported.isEmpty());
        }
        // QTRY_COMPARE spins the event loop until the reports arrive. The extra processEvents and
        // size check then show that the three paints did not queue repeats.
        QTRY_COMPARE(reported, (QStringList{"принят-0", "принят-2"}));
        QCoreApplication::processEvents();
        QCOMPARE(reported.size(), 2);
    }

    // The background is per row: all ColumnCount columns return the same colour.
    void everyCellOfAColouredRowGetsTheColour()
    {
        OrderListModel model;
        model.setOrders(Orders({ScanOrder{1, "A", "", "", "", "", QVariant("$00C0FFC0"), "", ""}}));
        for (int col = 0; col < OrderListModel::ColumnCount; ++col)
            QCOMPARE(model.data(model.index(0, col), Qt::BackgroundRole).value<QColor>(),
                     QColor(0xC0, 0xFF, 0xC0));
    }

    // TEST texts are "1", "", "0", "". Ascending puts the two empty texts first in their present
    // order (2, 4), then "0" (3), then "1" (1).
    void sortsByTextStably()
    {
        OrderListModel model;
        model.setOrders(Orders({ScanOrder{1, "a", "", "", "1", "", {}, "", ""},
                                ScanOrder{2, "b", "", "", "", "", {}, "", ""},
                                ScanOrder{3, "c", "", "", "0", "", {}, "", ""},
                                ScanOrder{4, "d", "", "", "", "", {}, "", ""}}));
        model.sort(OrderListModel::tlApplyListTest, Qt::AscendingOrder);
        QList<qint64> ids;
        for (int r = 0; r < model.rowCount(); ++r)
            ids << model.orderId(r);
        QCOMPARE(ids, (QList<qint64>{2, 4, 3, 1}));
    }

    // A column sorts in the order of its texts as the list shows them, equal texts in their
    // present order, whichever way the model compares them.
    void sortsInTheOrderOfTheShownTexts_data()
    {
        // In the code-5 row the shown names are "Б", "Я", "А" and "", so ascending gives ids 4, 3,
        // 1, 2. The row beyond U+FFFF relies on QString::compare comparing UTF-16 code units,
        // where a surrogate sorts below U+E000.
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("texts");
        const int name = OrderListModel::tlApplyListName;
        QTest::newRow("latin, cyrillic, digits, equal names")
            << name
            << QStringList{"Юг", "alpha", "Альфа", "Beta", "10", "2", "Альфа", "", "ёж", "Ёж"};
        QTest::newRow("characters of code 5 are not part of the name")
            << name << QStringList{"Б\x05", "\x05Я", "А", "\x05\x05"};
        QTest::newRow("characters beyond U+FFFF sort below U+E000, as the text compares")
            << name
            << QStringList{QString(QChar(0xE000)), QString::fromUtf8("\xF0\x9F\x98\x80"), "z"};
        QTest::newRow("few statuses")
            << int(OrderListModel::tlApplyListStatus)
            << QStringList{"принят", "выдан", "", "принят", "Выдан", "выдан", "принят"};
        // The day is 1 + (i*7)%28, so it cycles through 1, 8, 15 and 22, and the month is 1 +
        // i%12. The 80 texts repeat many times, which tests stability across many equal keys. They
        // are compared as text, not as dates.
        QStringList dates;
        for (int i = 0; i < 80; ++i)
            dates << QStringLiteral("%1.%2.2026")
                         .arg(1 + i * 7 % 28, 2, 10, QChar(u'0'))
                         .arg(1 + i % 12);
        QTest::newRow("many dates") << int(OrderListModel::tlApplyListDatePriem) << dates;
    }
    void sortsInTheOrderOfTheShownTexts()
    {
        QFETCH(int, column);
        QFETCH(QStringList, texts);
        QList<ScanOrder> orders;
        for (int i = 0; i < texts.size(); ++i) {
            // Ids run from 1, so id - 1 indexes texts in the shown lambda below.
            ScanOrder o{i + 1, "", "", "", "", "", {}, "", ""};
            (column == OrderListModel::tlApplyListName     ? o.name
             : column == OrderListModel::tlApplyListStatus ? o.status
                                                           : o.datePriem) = texts[i];
            orders << o;
        }
        // A fresh model for each direction makes the descending sort start from the original
        // order, not from the ascending result.
        for (const Qt::SortOrder direction : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            OrderListModel model;
            model.setOrders(Orders(orders));
            model.sort(column, direction);
            QList<qint64> expected;
            for (const ScanOrder& o : orders)
                expected << o.id;
            // The list shows names without code-5 characters, so the expected order compares the
            // texts with them removed.
            const auto shown = [&](qint64 id) { return QString(texts[id - 1]).remove(u'\x05'); };
            // Reversing the comparison for descending, instead of reversing the result, keeps
            // equal texts in their present order in both directions.
            std::stable_sort(expected.begin(), expected.end(), [&](qint64 a, qint64 b) {
                const int c = QString::compare(shown(a), shown(b));
                return direction == Qt::AscendingOrder ? c < 0 : c > 0;
            });
            QList<qint64> ids;
            QStringList cells;
            for (int r = 0; r < model.rowCount(); ++r) {
                ids << model.orderId(r);
                cells << model.data(model.index(r, column), Qt::DisplayRole).toString();
            }
            QCOMPARE(ids, expected);
            // The first cell's display text confirms that the sorted column shows the stripped
            // text.
            QCOMPARE(cells.first(), shown(expected.first()));
        }
    }

    // A search reads the names from a copy made once; it follows every later sort.
    void searchFindsNamesAfterSorts()
    {
        OrderListModel model;
        model.setOrders(Orders({ScanOrder{1, "Вега\x05", "б", "", "", "", {}, "", ""},
                                ScanOrder{2, "альфа", "а", "", "", "", {}, "", ""},
                                ScanOrder{3, "Бета", "в", "", "", "", {}, "", ""}}));
        // Searches the name column from row 0, wrapping, for the first name that starts with the
        // typed text. There is no MatchCaseSensitive, so case is ignored. Returns the found row's
        // order id, or -1 if none.
        const auto find = [&](const QString& typed) {
            const QModelIndexList found =
                model.match(model.index(0, OrderListModel::tlApplyListName), Qt::DisplayRole, typed,
                            1, Qt::MatchStartsWith | Qt::MatchWrap);
            return found.isEmpty() ? -1 : model.orderId(found.first().row());
        };
        // "Вега\x05" is still found by its visible prefix.
        QCOMPARE(find("вег"), 1);
        // Statuses б, а, в put the rows in order 2, 1, 3. The following searches must follow the
        // rows to their new places.
        model.sort(OrderListModel::tlApplyListStatus, Qt::AscendingOrder);
        QCOMPARE(find("АЛЬ"), 2);
        QCOMPARE(find("Б"), 3);
        // As code units, lower-case "а" sorts above "В", which sorts above "Б". Descending
        // therefore shows альфа, Вега, Бета, with the code-5 character gone from Вега.
        model.sort(OrderListModel::tlApplyListName, Qt::DescendingOrder);
        QStringList shown;
        for (int r = 0; r < model.rowCount(); ++r)
            shown << model.data(model.index(r, OrderListModel::tlApplyListName), Qt::DisplayRole)
                         .toString();
        QCOMPARE(shown, (QStringList{"альфа", "Вега", "Бета"}));
        // order() reads by the sorted row, not by the original position.
        QCOMPARE(model.order(0).name, QString("альфа"));
        QCOMPARE(find("я"), -1);
    }

    // The orders a list shows, and what each shows, from the server's rows.
    void readsTheListedOrdersFromTheRows_data()
    {
        // In a list, order 2 (TRACE_CH -1) is dropped and order 4 (TRACE_CH 7) is kept; TEST and
        // COLOUR are read, and COLOUR keeps its raw text. In a search, all four orders come back,
        // and test and colour stay null.
        QTest::addColumn<bool>("search");
        QTest::addColumn<QStringList>("shown"); // id:name:status:test:colour, "~" for null
        QTest::newRow("list") << false
                              << QStringList{"1:Альфа:принят:0:$00C0FFC0", "3:БетаГамма:~:1:~",
                                             "4:Дельта:забрать:0:~"};
        QTest::newRow("search") << true
                                << QStringList{"1:Альфа:принят:~:~", "2:Вега:забрать:~:~",
                                               "3:БетаГамма:~:~:~", "4:Дельта:забрать:~:~"};
    }
    void readsTheListedOrdersFromTheRows()
    {
        QFETCH(bool, search);
        QFETCH(QStringList, shown);
        // Order 2 waits to be fetched without a route: not listed, but found by a search.
        // Order 3's name carries characters of code 5; order 4 is fetched on a route.
        OrderTable orders;
        orders.list(
            Rows(ListColumns,
                 {{"1", Text("Альфа"), Text("принят"), "1", "0", "0", "$00C0FFC0", "", "", "0"},
                  {"2", Text("Вега"), Text("забрать"), "0", "0", "1", Cell(), "", "", "-1"},
                  {"3", Text("\x05Бета\x05Гамма"), Cell(), "0", "1", "0", Cell(), "", "", "-1"},
                  {"4", Text("Дельта"), Text("забрать"), "0", "0", "1", Cell(), "", "", "7"}}),
            search);
        // A null string, such as the text of an empty QVariant colour, shows as "~", so null and
        // empty stay distinguishable.
        const auto show = [](const QString& text) { return text.isNull() ? "~" : text; };
        QStringList actual;
        for (int i = 0; i < orders.size(); ++i) {
            const ScanOrder o = orders.order(i);
            actual << QStringList{QString::number(o.id), show(o.name), show(o.status), show(o.test),
                                  show(o.colour.toString())}
                          .join(u':');
        }
        QCOMPARE(actual, shown);
    }

    // Without TEST, a list read throws db::Error and leaves the table empty. A search never reads
    // TEST, so the same rows give one order.
    void rowsWithoutAColumnTheListReadsAreAnError()
    {
        QStringList columns = ListColumns;
        columns.removeOne("TEST");
        const db::RowTable rows = Rows(columns, {{"1", "a", "", "", "", "", "", "", ""}});
        OrderTable orders;
        QVERIFY_THROWS_EXCEPTION(db::Error, orders.list(rows, false));
        QCOMPARE(orders.size(), 0);
        // A search does not read it.
        orders.list(rows, true);
        QCOMPARE(orders.size(), 1);
    }
};

SCAN_TEST_CLASS(TestOrderListModel)
#include "tst_OrderListModel.moc"
