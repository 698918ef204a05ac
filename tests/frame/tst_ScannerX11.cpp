#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

namespace {

// Runs xdotool: the X server delivers its key events to the focused window, as it does a
// keyboard-wedge scanner's.
bool XdoTool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

} // namespace

// Scanner input through a real window system: keys typed by the X server, not posted by the
// test toolkit.
class TestScannerX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run)");
    }

    void scannedItemCodeOpensItsOrder()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.applyWorkMode(wmProcessing));
        QVERIFY(f.focusOrder("ИП Морозова")); // not the order that holds the item
        const QString window = QString::number(f.window().winId());
        QVERIFY(XdoTool({"windowfocus", "--sync", window}));
        QTRY_VERIFY(f.window().isActiveWindow());
        f.child<ScanListView>("tlApplyList").setFocus();
        MessageBoxRecorder boxes;

        QVERIFY(XdoTool({"type", "--delay", "5", "701700000009"}));
        QVERIFY(XdoTool({"key", "Return"}));

        QTRY_COMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(),
                 db.scalar("select document_id from documents_tree "
                           "where doc_descr like 'ООО \"Дельта-Логистик\"%'")
                     .toLongLong());
        QVERIFY(boxes.shown().isEmpty());
    }

    // The X server gives Del a character (DEL, 0x7f); it is the list's command key, not part
    // of the next code.
    void delDeletesTheFocusedItemAndTheNextScanStillAdds()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, "ИП Морозова"));
        auto& list = f.child<ScanListView>("tlZakazList");
        const int before = list.model()->rowCount();
        QVERIFY(before > 0);
        const QString countSql = "select count(*) from appl_scaner.get_scan_zakaz_list(" +
                                 QString::number(f.composition().openedOrderId()) + ")";
        const int onServer = db.scalar(countSql).toInt();
        QVERIFY(XdoTool({"windowfocus", "--sync", QString::number(f.window().winId())}));
        QTRY_VERIFY(f.window().isActiveWindow());
        list.setFocus();
        list.setCurrentIndex(list.model()->index(before - 1, 0));
        MessageBoxRecorder boxes;

        QVERIFY(XdoTool({"key", "Delete"}));
        QTRY_COMPARE(list.model()->rowCount(), before - 1);
        QCOMPARE(db.scalar(countSql).toInt(), onServer - 1);

        QVERIFY(XdoTool({"type", "--delay", "5", "701700000101"}));
        QVERIFY(XdoTool({"key", "Return"}));
        QTRY_COMPARE(list.model()->rowCount(), before);
        QCOMPARE(db.scalar(countSql).toInt(), onServer);
        QVERIFY(boxes.shown().isEmpty());
    }
};

SCAN_TEST_CLASS(TestScannerX11)
#include "tst_ScannerX11.moc"
