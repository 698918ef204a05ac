/*
 * Runs KeyStream in each work mode from several starting screens and checks, with ServerSnapshot
 * taken before and after on the test's own connection, that the keys changed only orders they
 * reached. noteReached is the stream's observer, called before every key and once more at the end,
 * collecting the opened order and the order focused in the list. After the stream finishes, the
 * test checks that nothing was stuck, which windows needed their close button, that unreached
 * orders, other documents and reference data are unchanged, no barcode was lost, the program holds
 * no document lock and saved state has no pending write. Reports go to NoViewer, so no browser
 * opens.
 */
#include "KeyStream.h"
#include "OutputTestHelpers.h"
#include "ServerSnapshot.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "frame/TFrmScan.h"
#include "orders/OrderListPage.h"
#include "output/OutputFeature.h"
#include "output/ReportViewer.h"
#include "support/MainWindowFixture.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>

using namespace demo;

namespace {

// The stream stops after 450 keys or 8 seconds, whichever comes first.
constexpr int KeysPerRun = 450;
constexpr int TimePerRunMs = 8000;
// A start value with this prefix opens the waybills of the order named after it.
const QString Waybill = QStringLiteral("waybill of ");

// Reports go nowhere: no browser starts.
struct NoViewer : ReportViewer
{
    int opened = 0;
    bool open(const QString&) override
    {
        // Counts the reports for the summary line; returning true reports each as opened.
        ++opened;
        return true;
    }
};

// QMap iterates in key order, giving for example "A=3 B=12".
QString describe(const QMap<QString, int>& perWindow)
{
    QStringList parts;
    for (auto it = perWindow.begin(); it != perWindow.end(); ++it)
        parts << it.key() + u'=' + QString::number(it.value());
    return parts.join(u' ');
}

} // namespace

// A random keystroke stream into every window and page, in each work mode: nothing crashes
// or hangs, nothing is left open, and the server holds nothing the keys could not have
// asked for.
class TestKeyStream : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void randomKeysChangeOnlyWhatTheyReach_data()
    {
        QTest::addColumn<int>("mode");
        // Where the keys begin: the mode's order list, an order's composition, its waybill.
        QTest::addColumn<QString>("start");
        QTest::addColumn<quint32>("seed");
        // Each row has its own fixed seed, so a failing row repeats the same random choices
        // whenever the same windows are open.
        QTest::newRow("reception, order list") << int(wmReception) << "" << 19u;
        QTest::newRow("reception, composition") << int(wmReception) << School << 20u;
        QTest::newRow("processing, order list") << int(wmProcessing) << "" << 21u;
        QTest::newRow("processing, composition") << int(wmProcessing) << Delta << 22u;
        QTest::newRow("processed, order list") << int(wmProcessed) << "" << 23u;
        QTest::newRow("processed, composition") << int(wmProcessed) << Epsilon << 24u;
        QTest::newRow("processed, waybill") << int(wmProcessed) << Waybill + Epsilon << 25u;
        QTest::newRow("cartridge check") << int(wmCartridgeCheck) << "" << 26u;
    }
    void randomKeysChangeOnlyWhatTheyReach()
    {
        QFETCH(int, mode);
        QFETCH(QString, start);
        QFETCH(quint32, seed);
        TestDatabase db;
        MainWindowFixture f(db);
        NoViewer viewer;
        f.output().htmlReport().setViewer(viewer);
        if (start.startsWith(Waybill))
            QVERIFY(OpenWaybills(f, mode, start.mid(Waybill.size())));
        else if (!start.isEmpty())
            QVERIFY(f.openOrder(mode, start));
        else
            f.applyWorkMode(mode);
        // Taken after the start screen is open, so anything the opening wrote is part of the
        // baseline.
        const ServerSnapshot before = ServerSnapshot::take(db);

        // An order the keys opened or focused is theirs to change.
        QSet<qint64> reached;
        auto& orderList = f.child<OrderListPage>("tsApplay");
        const auto noteReached = [&] {
            reached.insert(f.composition().openedOrderId());
            if (const std::optional<ScanOrder> focused = orderList.focusedOrder())
                reached.insert(focused->id);
        };
        KeyStream stream(&f.window(), seed, KeysPerRun, TimePerRunMs);
        stream.setObserver(noteReached);
        stream.start();
        // Waits up to 38 seconds: 8 for the key phase and 30 more for closing what is left.
        QTRY_VERIFY_WITH_TIMEOUT(stream.finished(), TimePerRunMs + 30000);
        // One more call after the end catches an order reached by the last key.
        noteReached();

        const ServerSnapshot after = ServerSnapshot::take(db);
        const ProgramSession session = ProgramSession::read(db);
        const KeyStream::Counts& counts = stream.counts();
        qInfo("%d keys: %d into modal windows, %d into popups, %d into other windows; "
              "closed by their close button: [%s]; %d orders reached; items %d -> %d; "
              "barcodes %d -> %d; %d reports",
              counts.keys, counts.intoModalWindows, counts.intoPopups, counts.intoOtherWindows,
              qPrintable(counts.closedByClosing.join(", ")), int(reached.size()), before.items,
              after.items, int(before.barcodes.size()), int(after.barcodes.size()), viewer.opened);
        qInfo("keys per window: %s", qPrintable(describe(counts.perWindow)));

        // Windows that needed hiding fail the test by name.
        QVERIFY2(stream.stuck().isEmpty(), qPrintable(stream.stuck().join(", ")));
        // Esc closes every box and window, except those where it means nothing: the item
        // editor and the replacement barcode's edit.
        for (const QString& name : counts.closedByClosing)
            QVERIFY2(name == "frmPosition" || name == "FrmChangeBarCode",
                     qPrintable(name + " did not close on Esc"));
        QVERIFY(counts.keys > 0);
        for (auto it = before.orders.begin(); it != before.orders.end(); ++it) {
            // A reached order may have changed; any other must keep its digest, and a missing one
            // yields an empty string that matches no digest.
            if (!reached.contains(it.key()))
                QVERIFY2(after.orders.value(it.key()) == it.value(),
                         qPrintable(QStringLiteral("order %1 changed unreached").arg(it.key())));
        }
        QCOMPARE(after.outsideOrders, before.outsideOrders);
        QCOMPARE(after.reference, before.reference);
        // New barcodes are allowed, since an item may be added under one; losing one is not.
        for (const QString& barcode : before.barcodes)
            QVERIFY2(after.barcodes.contains(barcode), qPrintable("barcode lost: " + barcode));
        QCOMPARE(after.duplicatedItems, before.duplicatedItems);
        // No document lock may outlive the stream.
        QCOMPARE(session.documentLocks, 0);
        // The session may hold an open write only while the window reports unsaved changes.
        if (f.unsavedChanges().saved())
            QVERIFY2(!session.uncommittedChange, "uncommitted work that the window calls saved");
    }
};

SCAN_TEST_CLASS(TestKeyStream)
#include "tst_KeyStream.moc"
