/*
 * Checks the question the scan window asks on close after an item delete. The rows cover closing
 * with nothing changed, each of the three answers to the "Сохранить изменения?" warning, and
 * closing after F2 has saved. MessageBoxRecorder has the answer queued before close() and records
 * the box. Each row then compares close()'s result, visibility, the saved flag and the server's
 * item count.
 */
#include "CompositionTestHelpers.h"

#include "common/ScanListView.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "output/OutputFeature.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

const QString Administration = QStringLiteral("Администрация района");

} // namespace

// Every change is committed at once; saving only clears the flag that makes closing ask.
class TestSaving : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("deleteItem");
        QTest::addColumn<bool>("pressF2");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<bool>("closes");

        QTest::newRow("nothing changed: no question") << false << false << 0 << true;
        QTest::newRow("after a delete, Cancel keeps the window")
            << true << false << int(QMessageBox::Cancel) << false;
        QTest::newRow("after a delete, Yes saves and closes")
            << true << false << int(QMessageBox::Yes) << true;
        QTest::newRow("after a delete, No closes") << true << false << int(QMessageBox::No) << true;
        // F2 saves, so closing afterwards asks nothing.
        QTest::newRow("after a delete and F2: no question") << true << true << 0 << true;
    }

    void closeQuestion()
    {
        QFETCH(bool, deleteItem);
        QFETCH(bool, pressF2);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        TestDatabase db;
        MainWindowFixture f(db);
        TFrmScan& w = f.window();
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 orderId = OrderId(db, Administration);
        MessageBoxRecorder boxes;
        // Deleting row 0 takes the order from three items to two on the server and marks the
        // window unsaved.
        if (deleteItem) {
            f.child<ScanListView>("tlZakazList").focusRow(0);
            QVERIFY(TriggerAction(&f.window(), "aDelete"));
            QCOMPARE(ServerItems(db, orderId).size(), 2);
            QVERIFY(!f.unsavedChanges().saved());
        }
        if (pressF2) {
            // The window is made active and waited for so that the F2 key reaches it.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QVERIFY(f.action("aSave").isEnabled());
            QTest::keyClick(&w, Qt::Key_F2);
            QVERIFY(f.unsavedChanges().saved());
            QVERIFY(!f.action("aSave").isEnabled());
        }
        // Queued before close() so the warning gets this answer when it appears.
        if (answer != 0)
            boxes.queueAnswer(QMessageBox::StandardButton(answer));

        QCOMPARE(w.close(), closes);

        const QList<ShownBox> shown = boxes.takeShown();
        if (answer == 0) {
            QVERIFY(shown.isEmpty());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().kind, BoxKind::Warning);
            QCOMPARE(shown.first().text, "Сохранить изменения?");
        }
        QCOMPARE(w.isVisible(), !closes);
        // Saved when nothing was deleted, when F2 was pressed, or when Yes was answered. For
        // example, a delete answered No leaves it unsaved.
        QCOMPARE(f.unsavedChanges().saved(), !deleteItem || pressF2 || answer == QMessageBox::Yes);
        // The delete was committed when it was made, whatever the answer.
        QCOMPARE(ServerItems(db, orderId).size(), deleteItem ? 2 : 3);
        // Hidden so that cleanup finds no window open, also in the row where Cancel kept it.
        w.hide();
    }
};

SCAN_TEST_CLASS(TestSaving)
#include "tst_Saving.moc"
