/*
 * Checks two parts of CompositionModel: renumbering rows to 1..n and finding a barcode's row. Both
 * tests put rows in with setRows, append, removeAt, updateRow and clear. The first reads each
 * row's number with Numbers and compares it with UpTo(n). The second compares barcodeRow results
 * with the row index it expects, or -1 when the barcode is absent.
 */
#include "composition/CompositionModel.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Sets only id and barcode, so every number the tests read must come from renumber.
ScanItem Item(qint64 id, const QString& barcode)
{
    ScanItem item;
    item.id = id;
    item.barcode = barcode;
    return item;
}

// Reads the rows in order, so comparing with UpTo checks both the numbers and where they sit.
QList<int> Numbers(const CompositionModel& model)
{
    QList<int> numbers;
    for (const ScanItem& item : model.rows())
        numbers << item.number;
    return numbers;
}

// For n of zero or less it returns an empty list, which matches a cleared model.
QList<int> UpTo(int n)
{
    QList<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers << i;
    return numbers;
}

} // namespace

class TestCompositionModel : public QObject
{
    Q_OBJECT

private slots:
    // The rows hold 1..n after every change renumbering follows, and a row appended to a
    // numbered list is the only one gone over and repainted.
    void renumberingFollowsTheRows()
    {
        CompositionModel model;
        model.setRows({Item(1, "a"), Item(2, "b"), Item(3, "c"), Item(4, "d")});
        model.renumber();
        QCOMPARE(Numbers(model), UpTo(4));

        model.removeAt(1);
        model.renumber();
        QCOMPARE(Numbers(model), UpTo(3));

        // The spy starts after the removal. It counts only signals from the append and the
        // renumber that follows, and it expects one signal covering row 3 alone: the fourth row,
        // just appended.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.append(Item(5, "e"));
        model.renumber();
        QCOMPARE(Numbers(model), UpTo(4));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 3);
        QCOMPARE(changed[0][1].value<QModelIndex>().row(), 3);

        // Removing the first row shifts every later row up, so all of them need new numbers here.
        model.removeAt(0);
        model.append(Item(6, "f"));
        model.renumber();
        QCOMPARE(Numbers(model), UpTo(4));

        model.setRows({Item(7, "g"), Item(8, "h")});
        model.renumber();
        QCOMPARE(Numbers(model), UpTo(2));
        model.clear();
        model.renumber();
        QCOMPARE(Numbers(model), QList<int>{});
    }

    // The first row of a barcode, after the rows were added, removed, changed and replaced.
    void barcodeRow()
    {
        CompositionModel model;
        QCOMPARE(model.barcodeRow("a"), -1);
        model.setRows({Item(1, "a"), Item(2, "b"), Item(3, "a")});
        QCOMPARE(model.barcodeRow("a"), 0);
        QCOMPARE(model.barcodeRow("b"), 1);
        QCOMPARE(model.barcodeRow("c"), -1);

        model.append(Item(4, "c"));
        QCOMPARE(model.barcodeRow("c"), 3);
        model.removeAt(0);
        // The rows were a,b,a,c. Removing row 0 leaves b,a,c, so the second "a" is now found at
        // row 1. The next removal leaves b,c.
        QCOMPARE(model.barcodeRow("a"), 1);
        model.removeAt(1);
        QCOMPARE(model.barcodeRow("a"), -1);

        // The edit goes through updateRow, and lookups must follow the changed barcode at once.
        model.updateRow(0, [](ScanItem& item) { item.barcode = "d"; });
        QCOMPARE(model.barcodeRow("b"), -1);
        QCOMPARE(model.barcodeRow("d"), 0);
        model.renumber(); // repaints rows without changing a barcode
        QCOMPARE(model.barcodeRow("d"), 0);

        model.setRows({Item(5, "e")});
        QCOMPARE(model.barcodeRow("d"), -1);
        QCOMPARE(model.barcodeRow("e"), 0);
    }
};

SCAN_TEST_CLASS(TestCompositionModel)
#include "tst_CompositionModel.moc"
