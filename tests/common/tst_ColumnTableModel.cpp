#include "common/ColumnTableModel.h"
#include "common/ColumnValueIndex.h"
#include "support/TestRegistry.h"

#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

struct Pair
{
    int id;
    QString key;
};

class PairModel : public ColumnTableModel<Pair>
{
public:
    PairModel()
        : ColumnTableModel({{QStringLiteral("Id"), [](const Pair& p) { return QVariant(p.id); }},
                            {QStringLiteral("Key"), [](const Pair& p) { return QVariant(p.key); }}})
    {
    }
};

QList<int> Ids(const PairModel& model)
{
    QList<int> ids;
    for (const Pair& p : model.rows())
        ids << p.id;
    return ids;
}

} // namespace

class TestColumnTableModel : public QObject
{
    Q_OBJECT

private slots:
    void columnsFromTheTable()
    {
        PairModel model;
        model.setRows({{1, "b"}, {2, "a"}});
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Key");
        QVERIFY(!model.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
        QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toInt(), 2);
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "a");
        QVERIFY(!model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
    }

    // Equal keys keep their order, the other order reverses, and a row held by a persistent
    // index (the focused row of a list) is followed to its new place.
    void sortIsStableAndFollowsTheFocusedRow_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("ascending") << int(Qt::AscendingOrder) << QList<int>{2, 4, 1, 3, 5};
        QTest::newRow("descending") << int(Qt::DescendingOrder) << QList<int>{5, 1, 3, 2, 4};
    }
    void sortIsStableAndFollowsTheFocusedRow()
    {
        QFETCH(int, order);
        QFETCH(QList<int>, ids);
        PairModel model;
        model.setRows({{1, "b"}, {2, "a"}, {3, "b"}, {4, "a"}, {5, "c"}});
        const QPersistentModelIndex focused = model.index(2, 1); // id 3
        model.sort(1, Qt::SortOrder(order));
        QCOMPARE(Ids(model), ids);
        QCOMPARE(model.row(focused.row()).id, 3);
        QCOMPARE(focused.column(), 1);
    }

    // A list already in the asked order is left as it is and its views keep their layout;
    // one row out of place, at either end, is enough for a sort.
    void sortMovesRowsOnlyWhenOutOfOrder_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("layoutChanges");
        const int up = Qt::AscendingOrder;
        const int down = Qt::DescendingOrder;
        QTest::newRow("in order") << QStringList{"a", "a", "b"} << up << QList<int>{1, 2, 3} << 0;
        QTest::newRow("in order, descending")
            << QStringList{"b", "a", "a"} << down << QList<int>{1, 2, 3} << 0;
        QTest::newRow("all equal")
            << QStringList{"a", "a", "a"} << down << QList<int>{1, 2, 3} << 0;
        QTest::newRow("last out of place")
            << QStringList{"b", "b", "a"} << up << QList<int>{3, 1, 2} << 1;
        QTest::newRow("first out of place")
            << QStringList{"c", "a", "b"} << up << QList<int>{2, 3, 1} << 1;
        QTest::newRow("reversed") << QStringList{"a", "b", "c"} << down << QList<int>{3, 2, 1} << 1;
    }
    void sortMovesRowsOnlyWhenOutOfOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, order);
        QFETCH(QList<int>, ids);
        QFETCH(int, layoutChanges);
        PairModel model;
        QList<Pair> rows;
        for (int i = 0; i < keys.size(); ++i)
            rows.append({i + 1, keys[i]});
        model.setRows(rows);
        QSignalSpy about(&model, &QAbstractItemModel::layoutAboutToBeChanged);
        QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);
        model.sort(1, Qt::SortOrder(order));
        QCOMPARE(Ids(model), ids);
        QCOMPARE(about.size(), layoutChanges);
        QCOMPARE(changed.size(), layoutChanges);
    }

    // Rows holding one shared text and rows holding equal texts of their own sort alike,
    // and the shared text is not taken as equal to a different one of the same length.
    void sortOfSharedTexts()
    {
        const QString a = QStringLiteral("ab");
        const QString b = QStringLiteral("ac");
        PairModel model;
        model.setRows({{1, b}, {2, a}, {3, QString::fromLatin1("ab")}, {4, a}, {5, b}, {6, a}});
        model.sort(1, Qt::AscendingOrder);
        QCOMPARE(Ids(model), (QList<int>{2, 3, 4, 6, 1, 5}));
        model.sort(1, Qt::DescendingOrder);
        QCOMPARE(Ids(model), (QList<int>{1, 5, 2, 3, 4, 6}));
    }

    // Few distinct texts are sorted by rank, many by comparing rows: both give the order of
    // a plain stable sort, in both directions.
    void sortOfFewAndManyTexts_data()
    {
        QTest::addColumn<int>("distinct");
        QTest::addColumn<int>("order");
        for (const int distinct : {3, 32, 33, 200}) {
            QTest::addRow("%d texts, ascending", distinct) << distinct << int(Qt::AscendingOrder);
            QTest::addRow("%d texts, descending", distinct) << distinct << int(Qt::DescendingOrder);
        }
    }
    void sortOfFewAndManyTexts()
    {
        QFETCH(int, distinct);
        QFETCH(int, order);
        QList<QString> texts;
        for (int t = 0; t < distinct; ++t)
            texts.append(QString::number(t * 7919 % 1000));
        QList<Pair> rows;
        for (int i = 0; i < 600; ++i) {
            // Every fifth row holds a copy of its own of the text.
            const QString& text = texts[(i * 31) % distinct];
            rows.append({i, i % 5 == 0 ? QString(text.constData(), text.size()) : text});
        }
        QList<Pair> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [&](const Pair& a, const Pair& b) {
            return order == Qt::AscendingOrder ? a.key < b.key : b.key < a.key;
        });
        QList<int> ids;
        for (const Pair& p : expected)
            ids << p.id;
        PairModel model;
        model.setRows(rows);
        model.sort(1, Qt::SortOrder(order));
        QCOMPARE(Ids(model), ids);
    }

    void changesReachTheViews()
    {
        PairModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.append({1, "x"});
        model.append({2, "y"});
        model.append({3, "z"});
        model.removeAt(1);
        QCOMPARE(Ids(model), (QList<int>{1, 3}));
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0][1].toInt(), 1);

        model.updateRows([](Pair& p, int row) { p.key = QString::number(row); });
        QCOMPARE(changed.size(), 1); // one repaint for the whole list
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "1");
        model.updateRow(0, [](Pair& p) { p.key = "first"; });
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[1][0].value<QModelIndex>().row(), 0);
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "first");
    }

    // A change that tells which rows it changed repaints only their span, once, and
    // nothing when it changed no row (a view goes over every row it is told of).
    void onlyTheChangedRowsAreRepainted()
    {
        PairModel model;
        for (int id = 1; id <= 5; ++id)
            model.append({id, "k"});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.updateRows([](Pair& p, int row) {
            if (row != 1 && row != 3)
                return false;
            p.key = "changed";
            return true;
        });
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 1);
        QCOMPARE(changed[0][1].value<QModelIndex>().row(), 3);
        QCOMPARE(changed[0][1].value<QModelIndex>().column(), 1);
        QCOMPARE(model.row(3).key, "changed");
        QCOMPARE(model.row(2).key, "k");

        model.updateRows([](Pair&, int) { return false; });
        QCOMPARE(changed.size(), 1);

        // From a row on: the rows before it are not gone over.
        QList<int> visited;
        model.updateRows(
            [&visited](Pair&, int row) {
                visited << row;
                return true;
            },
            3);
        QCOMPARE(visited, (QList<int>{3, 4}));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[1][0].value<QModelIndex>().row(), 3);
    }

    // The index of a column answers as a walk over the rows would, after every kind of
    // change a list makes: rows appended, removed, changed in place (one, or many at once
    // with or without the column), replaced as a whole and sorted. The texts repeat, so that
    // a text leaves the index only with its last row.
    void valueIndexFollowsEveryChange()
    {
        PairModel model;
        model.setRows({{1, "k1"}, {2, "k2"}, {3, "k1"}});
        const ColumnValueIndex index(model, 1);
        QRandomGenerator random(7);
        const auto key = [&random] { return QStringLiteral("k%1").arg(random.bounded(12)); };
        for (int step = 0; step < 600; ++step) {
            const int rows = model.rowCount();
            const int row = rows > 0 ? random.bounded(rows) : 0;
            QString done;
            switch (random.bounded(rows > 0 ? 7 : 1)) {
            case 0:
            case 1:
                model.append({step, key()});
                done = "append";
                break;
            case 2:
                model.removeAt(row);
                done = "remove";
                break;
            case 3:
                model.updateRow(row, [&key](Pair& p) { p.key = key(); });
                done = "change a row";
                break;
            case 4:
                model.updateRows(
                    [&key, &random](Pair& p, int) {
                        if (random.bounded(3) != 0)
                            return false;
                        p.key = key();
                        return true;
                    },
                    row);
                done = "change rows";
                break;
            case 5:
                model.sort(random.bounded(2), Qt::SortOrder(random.bounded(2)));
                done = "sort";
                break;
            default:
                if (random.bounded(8) == 0) {
                    model.setRows({{step, key()}, {step + 1, key()}});
                    done = "replace";
                } else {
                    model.updateRow(row, [](Pair& p) { ++p.id; }); // not the indexed column
                    done = "change another column";
                }
            }
            for (int k = 0; k < 12; ++k) {
                const QString text = QStringLiteral("k%1").arg(k);
                const bool listed = std::any_of(model.rows().begin(), model.rows().end(),
                                                [&text](const Pair& p) { return p.key == text; });
                if (index.contains(text) != listed)
                    QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3 is %4listed")
                                         .arg(step)
                                         .arg(done, text, listed ? "" : "not ")));
            }
        }
    }
};

SCAN_TEST_CLASS(TestColumnTableModel)
#include "tst_ColumnTableModel.moc"
