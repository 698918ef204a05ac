#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "frame/BeginPage.h"
#include "frame/ScannerInput.h"
#include "orders/OrderListPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

qint64 OrderNamed(const TestDatabase& db, const QString& start)
{
    return db
        .scalar(QStringLiteral("select document_id from documents_tree where doc_descr like '%1%'")
                    .arg(start))
        .toLongLong();
}

// Types into a control as a keyboard-wedge scanner does: one key event per character.
void Scan(QWidget* control, const QString& text)
{
    control->setFocus();
    QTest::keyClicks(control, text);
}

} // namespace

class TestScannerInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // In "Обработка" every character typed into the order list goes to the one buffer,
    // control characters too; other modes leave the list's keys to its incremental search.
    void orderListCollectsInProcessingOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("buffer");
        QTest::newRow("processing") << int(wmProcessing) << QString("7a\x1b\b 1");
        QTest::newRow("reception") << int(wmReception) << QString();
        QTest::newRow("processed") << int(wmProcessed) << QString();
    }
    void orderListCollectsInProcessingOnly()
    {
        QFETCH(int, mode);
        QFETCH(QString, buffer);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.applyWorkMode(mode));
        auto& list = f.child<ScanListView>("tlApplyList");
        Scan(&list, "7a");
        QTest::keyClick(&list, Qt::Key_Escape);
        QTest::keyClick(&list, Qt::Key_Backspace);
        QTest::keyClicks(&list, " 1");
        QCOMPARE(f.scanner().buffer(), buffer);
        QCOMPARE(f.activePage(), ScanPage::Orders);
    }

    // A code begun on one visit of the list and ended on the next opens the order that
    // holds the item: the buffer survives leaving the page and applying the mode again.
    void partialCodeSurvivesPageChanges()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        QVERIFY(f.applyWorkMode(wmProcessing));
        Scan(&f.child<ScanListView>("tlApplyList"), "70170");
        f.child<QPushButton>("btnBack").click();
        QCOMPARE(f.activePage(), ScanPage::Begin);
        // Enter on the first page presses "Выбор заявки" and takes no code.
        QTest::keyClick(&f.child<QRadioButton>("rgWork1"), Qt::Key_Return);
        QCOMPARE(f.activePage(), ScanPage::Orders);
        QCOMPARE(f.scanner().buffer(), QString("70170"));

        auto& list = f.child<ScanListView>("tlApplyList");
        Scan(&list, "0000009");
        QTest::keyClick(&list, Qt::Key_Return);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(), OrderNamed(db, "ООО \"Дельта-Логистик\""));
        QCOMPARE(f.scanner().buffer(), QString());
    }
};

SCAN_TEST_CLASS(TestScannerInput)
#include "tst_ScannerInput.moc"
