#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "frame/TFrmScan.h"
#include "KeyStream.h"
#include "ServerSnapshot.h"
#include "orders/OrderListPage.h"
#include "output/OutputFeature.h"
#include "output/ReportViewer.h"
#include "support/MainWindowFixture.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>

namespace {

constexpr int KeysPerMode = 700;
constexpr int TimePerModeMs = 12000;

// Reports go nowhere: no browser starts.
struct NoViewer : ReportViewer
{
    int opened = 0;
    bool open(const QString&) override
    {
        ++opened;
        return true;
    }
};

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
        QTest::addColumn<quint32>("seed");
        QTest::newRow("reception") << int(wmReception) << 19u;
        QTest::newRow("processing") << int(wmProcessing) << 20u;
        QTest::newRow("processed") << int(wmProcessed) << 21u;
        QTest::newRow("cartridge check") << int(wmCartridgeCheck) << 22u;
    }
    void randomKeysChangeOnlyWhatTheyReach()
    {
        QFETCH(int, mode);
        QFETCH(quint32, seed);
        TestDatabase db;
        MainWindowFixture f(db);
        NoViewer viewer;
        f.output().htmlReport().setViewer(viewer);
        f.applyWorkMode(mode);
        const ServerSnapshot before = ServerSnapshot::take(db);

        // An order the keys opened or focused is theirs to change.
        QSet<qint64> reached;
        auto& orderList = f.child<OrderListPage>("tsApplay");
        const auto noteReached = [&] {
            reached.insert(f.composition().openedOrderId());
            if (const ScanOrder* focused = orderList.focusedOrder())
                reached.insert(focused->id);
        };
        KeyStream stream(&f.window(), seed, KeysPerMode, TimePerModeMs);
        stream.setObserver(noteReached);
        stream.start();
        QTRY_VERIFY_WITH_TIMEOUT(stream.finished(), TimePerModeMs + 30000);
        noteReached();

        const ServerSnapshot after = ServerSnapshot::take(db);
        const ProgramSession session = ProgramSession::read(db);
        const KeyStream::Counts& counts = stream.counts();
        qInfo("%d keys: %d into modal windows, %d into popups, %d into other windows; "
              "%d windows closed by their close button; %d orders reached; items %d -> %d; "
              "%d reports",
              counts.keys, counts.intoModalWindows, counts.intoPopups, counts.intoOtherWindows,
              counts.closedByClosing, int(reached.size()), before.items, after.items,
              viewer.opened);
        qInfo("keys per window: %s", qPrintable(describe(counts.perWindow)));

        QVERIFY2(stream.stuck().isEmpty(), qPrintable(stream.stuck().join(", ")));
        QVERIFY(counts.keys > 0);
        for (auto it = before.orders.begin(); it != before.orders.end(); ++it) {
            if (!reached.contains(it.key()))
                QVERIFY2(after.orders.value(it.key()) == it.value(),
                         qPrintable(QStringLiteral("order %1 changed unreached").arg(it.key())));
        }
        QCOMPARE(after.outsideOrders, before.outsideOrders);
        QCOMPARE(after.reference, before.reference);
        QCOMPARE(after.duplicatedItems, before.duplicatedItems);
        QCOMPARE(session.documentLocks, 0);
        if (f.unsavedChanges().saved())
            QVERIFY2(!session.uncommittedChange, "uncommitted work that the window calls saved");
    }
};

SCAN_TEST_CLASS(TestKeyStream)
#include "tst_KeyStream.moc"
