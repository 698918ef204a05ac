#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "common/ScanRelay.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "frame/BeginPage.h"
#include "frame/PageFlow.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "orders/OrderListPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <stdexcept>

namespace {

// Takes the codes as a feature would, noting what FLastCode held during its action.
struct RecordingTarget : ScanTarget
{
    const ScanBuffer* buffer = nullptr;
    QStringList codes;
    QStringList lastCodes;
    // Runs during the action of the next code, once.
    std::function<void()> duringNext;
    void codeScanned(const QString& code) override
    {
        codes << code;
        lastCodes << buffer->lastCode();
        if (duringNext)
            std::exchange(duringNext, nullptr)();
    }
};

// The scanner on a small window of the two pages that take codes.
struct ScanBench
{
    QWidget window;
    QStackedWidget* pcMain = new QStackedWidget(&window);
    BeginPage* begin = new BeginPage;
    QWidget toolBar;
    PageFlow flow{pcMain, begin, &toolBar};
    QWidget* composition = new QWidget;
    QTreeView* list = new QTreeView(composition);
    ScannerInput scanner{&window, flow};
    RecordingTarget memoTarget;
    RecordingTarget listTarget;

    ScanBench()
    {
        flow.addPage(ScanPage::Composition, composition);
        scanner.addDefaultButton(begin, begin->defaultButton());
        scanner.attachScanMemo(begin->scanControl(), memoTarget);
        scanner.attachCompositionList(list, listTarget);
        memoTarget.buffer = listTarget.buffer = &scanner;
        window.show();
    }
};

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

// Plays every message box that the code under test shows while it lives.
class BoxPlayer
{
public:
    explicit BoxPlayer(std::function<void(QMessageBox*)> play)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [play = std::move(play)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible())
                play(box);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

} // namespace

class TestScannerInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // In "Обработка" every printable character typed into the order list goes to the one
    // buffer, letters and blanks too; control keys (Esc, Backspace) never do. Other modes
    // leave the list's keys to its incremental search.
    void orderListCollectsInProcessingOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("buffer");
        QTest::newRow("processing") << int(wmProcessing) << QString("7a 1");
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

    // The memo of the cartridge check takes codes only in that mode; Enter reaches it there
    // (the start page's button is off) and FLastCode keeps the code.
    void scanMemoTakesCodesInTheCartridgeCheck()
    {
        ScanBench bench;
        QWidget* memo = bench.begin->scanControl();
        QTest::keyClicks(memo, "701");
        QCOMPARE(bench.scanner.buffer(), QString()); // "Приемка": not collected
        bench.begin->setWorkMode(wmCartridgeCheck);
        QTest::keyClick(memo, Qt::Key_Return); // an empty buffer takes nothing
        QTest::keyClicks(memo, "7017\b");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "8000000000064\r");
        QCOMPARE(bench.memoTarget.codes, (QStringList{"7017", "8000000000064"}));
        QCOMPARE(bench.memoTarget.lastCodes, bench.memoTarget.codes);
        QCOMPARE(bench.scanner.lastCode(), QString("8000000000064"));
        QCOMPARE(bench.scanner.buffer(), QString());
    }

    // The composition list takes codes while its page is active; FLastCode holds the code
    // during the action and is emptied after it. A code begun in the memo goes on there.
    void compositionListTakesCodesOnItsPage()
    {
        ScanBench bench;
        bench.begin->setWorkMode(wmCartridgeCheck);
        QTest::keyClicks(bench.begin->scanControl(), "70");
        QTest::keyClicks(bench.list, "17\r");
        QVERIFY(bench.listTarget.codes.isEmpty()); // the page is not active yet
        QVERIFY(bench.flow.showPage(ScanPage::Composition));
        QTest::keyClicks(bench.list, "99\r");
        QCOMPARE(bench.listTarget.codes, QStringList{"7099"});
        QCOMPARE(bench.listTarget.lastCodes, QStringList{"7099"});
        QCOMPARE(bench.scanner.lastCode(), QString());
    }

    // Codes scanned into the composition list: the command codes act in "Обработка" only;
    // other codes are answered with the plain box.
    void compositionCommandCodes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("saved");
        const QString unknown = QStringLiteral("Неверный код: %1 Повторите...");
        QTest::newRow("back") << int(wmProcessing) << "8000000000125" << QString()
                              << int(ScanPage::Orders) << false;
        QTest::newRow("save") << int(wmProcessing) << "8000000000101" << QString()
                              << int(ScanPage::Composition) << true;
        QTest::newRow("back outside processing")
            << int(wmReception) << "8000000000125" << unknown.arg("8000000000125")
            << int(ScanPage::Composition) << false;
        QTest::newRow("status outside processing")
            << int(wmReception) << "8000000000064" << unknown.arg("8000000000064")
            << int(ScanPage::Composition) << false;
        QTest::newRow("not a code") << int(wmProcessing) << "12a" << unknown.arg("12a")
                                    << int(ScanPage::Composition) << false;
    }
    void compositionCommandCodes()
    {
        QFETCH(int, mode);
        QFETCH(QString, code);
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(bool, saved);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(mode, mode == wmProcessing ? "ИП Морозова" : "Школа №17"));
        f.unsavedChanges().markUnsaved();
        MessageBoxRecorder boxes;
        auto& list = f.child<ScanListView>("tlZakazList");
        Scan(&list, code + "\r");
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), box.isNull() ? 0 : 1);
        if (!box.isNull()) {
            QCOMPARE(shown[0].kind, BoxKind::Plain);
            QCOMPARE(shown[0].text, box);
        }
        QCOMPARE(int(f.activePage()), page);
        QCOMPARE(f.unsavedChanges().saved(), saved);
        QCOMPARE(f.scanner().lastCode(), QString()); // emptied after the action
        f.unsavedChanges().markSaved();
    }

    // The scanner goes on with the next code while the first code's box is open: the
    // characters are not lost and their Enter does not close the box; the code is taken once
    // the operator closes the box (an Enter of its own).
    void nextCodeWhileTheBoxIsOpen()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, "Школа №17"));
        auto& list = f.child<ScanListView>("tlZakazList");
        const int before = f.child<CompositionPage>("tsZakaz").model().rowCount();
        QString boxText;
        int boxes = 0;
        {
            const BoxPlayer play([&](QMessageBox* box) {
                ++boxes;
                boxText = box->text();
                QTest::keyClicks(box, "701700000101");
                QTest::keyClick(box, Qt::Key_Return);
                QVERIFY(box->isVisible()); // the scanner's Enter did not close it
                QTest::keyClick(box, Qt::Key_Return);
            });
            Scan(&list, "12a\r");
        }
        QCOMPARE(boxes, 1);
        QCOMPARE(boxText, QString("Неверный код: 12a Повторите..."));
        const CompositionModel& model = f.child<CompositionPage>("tsZakaz").model();
        QCOMPARE(model.rowCount(), before + 1);
        QCOMPARE(model.row(before).barcode, QString("701700000101"));
        QCOMPARE(f.scanner().buffer(), QString());
    }

    // Over a code's box, Esc is the operator's and closes the box, whatever the scanner typed
    // before it; the scanner's characters are kept for the next code, control keys are not.
    void escapeClosesTheBoxOverAScan_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("buffer");
        QTest::newRow("nothing typed") << ""
                                       << "";
        QTest::newRow("part of the next code") << "7017"
                                               << "7017";
        QTest::newRow("a tab and a backspace") << "70\t\b1"
                                               << "701";
    }
    void escapeClosesTheBoxOverAScan()
    {
        QFETCH(QString, typed);
        QFETCH(QString, buffer);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, "Школа №17"));
        auto& list = f.child<ScanListView>("tlZakazList");
        int boxes = 0;
        bool closedByEscape = false;
        {
            const BoxPlayer play([&](QMessageBox* box) {
                if (++boxes == 1) {
                    Scan(box, typed);
                    QTest::keyClick(box, Qt::Key_Escape);
                    closedByEscape = !box->isVisible();
                }
                box->close();
            });
            Scan(&list, "12a\r");
        }
        QCOMPARE(boxes, 1);
        QVERIFY(closedByEscape);
        QCOMPARE(f.scanner().buffer(), buffer);
    }

    // An action that ends by an error nothing catches leaves the scanner as it was: the next
    // code is taken, and FLastCode is emptied as after any action.
    void aFailingActionLeavesTheScannerWorking()
    {
        ScanBench bench;
        QVERIFY(bench.flow.showPage(ScanPage::Composition));
        bench.listTarget.duringNext = [] { throw std::runtime_error("rows cannot be read"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Scan(bench.list, "701\r"));
        QCOMPARE(bench.scanner.lastCode(), QString());
        Scan(bench.list, "702\r");
        QCOMPARE(bench.listTarget.codes, (QStringList{"701", "702"}));
    }

    // A code scanned over the box of an action goes, once the box is closed and the action
    // has ended, to the control that takes codes then: here the action moved on to the
    // composition page before its box. Over the box only the scanner's digits and their
    // Enter are kept; letters and Space are the box's.
    void codeOverABoxGoesWhereCodesAreTakenAfterwards()
    {
        ScanBench bench;
        bench.begin->setWorkMode(wmCartridgeCheck);
        bench.memoTarget.duringNext = [&bench] {
            QVERIFY(bench.flow.showPage(ScanPage::Composition));
            bench.list->setFocus();
            ShowPlain("Готово");
        };
        bool closedBySpace = false;
        {
            const BoxPlayer play([&](QMessageBox* box) {
                QTest::keyClicks(box, "x7099");
                QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClicks(box, "70");
                QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Space);
                closedBySpace = !box->isVisible();
                box->close();
            });
            Scan(bench.begin->scanControl(), "701\r");
        }
        QVERIFY(closedBySpace);
        QCOMPARE(bench.memoTarget.codes, QStringList{"701"});
        QCOMPARE(bench.listTarget.codes, QStringList{"7099"});
        QCOMPARE(bench.scanner.buffer(), QString("70")); // the next code's beginning
    }

    // Where nothing takes codes when the box is gone, the code is dropped, not kept for a
    // control that takes codes later.
    void codeOverABoxWithNothingToTakeItIsDropped()
    {
        ScanBench bench;
        QVERIFY(bench.flow.showPage(ScanPage::Composition));
        bench.listTarget.duringNext = [&bench] {
            QVERIFY(bench.flow.showPage(ScanPage::Begin)); // the list takes no codes there
            ShowPlain("Готово");
        };
        QStringList dropped;
        connect(&ScanRelay::instance(), &ScanRelay::codeDropped, this,
                [&dropped](const QString& code) { dropped << code; });
        {
            const BoxPlayer play([](QMessageBox* box) {
                QTest::keyClicks(box, "7099\r");
                box->close();
            });
            Scan(bench.list, "701\r");
        }
        disconnect(&ScanRelay::instance(), nullptr, this, nullptr);
        QCOMPARE(dropped, QStringList{"7099"});
        QCOMPARE(bench.listTarget.codes, QStringList{"701"});
        QVERIFY(ScanRelay::instance().waiting().isEmpty());
        QVERIFY(bench.flow.showPage(ScanPage::Composition));
        Scan(bench.list, "702\r");
        QCOMPARE(bench.listTarget.codes, (QStringList{"701", "702"}));
    }

    // The status command's code does not outlive its work mode: scanned in the cartridge
    // check, it must not spare a later status change its question.
    void lastCodeIsForgottenWhenTheModeChanges()
    {
        ScanBench bench;
        bench.begin->setWorkMode(wmCartridgeCheck);
        Scan(bench.begin->scanControl(), "8000000000064\r");
        QCOMPARE(bench.scanner.lastCode(), QString("8000000000064"));
        bench.begin->setWorkMode(wmProcessing);
        QCOMPARE(bench.scanner.lastCode(), QString());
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

    // However the operator reaches the order list, the list has the keyboard focus, so that
    // the next scan goes to it: never a button of the page that Enter would press instead.
    void orderListHasTheFocusWhenItsPageIsEntered_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the mode clicked, then Enter") << "mode";
        QTest::newRow("back from an order, with the mouse") << "back";
    }
    void orderListHasTheFocusWhenItsPageIsEntered()
    {
        QFETCH(QString, way);
        TestDatabase db;
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        if (way == "mode") {
            // Buttons of the order page had the focus before.
            QVERIFY(f.applyWorkMode(wmProcessing));
            QTest::mouseClick(&f.child<QPushButton>("btnBack"), Qt::LeftButton);
            QCOMPARE(f.activePage(), ScanPage::Begin);
            QTest::mouseClick(&f.child<QRadioButton>("rgWork1"), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QVERIFY(f.openOrder(wmProcessing, "ИП Морозова"));
            QTest::mouseClick(&f.child<QPushButton>("cxButton6"), Qt::LeftButton);
        }
        QCOMPARE(f.activePage(), ScanPage::Orders);
        QCOMPARE(QApplication::focusWidget(), &f.child<ScanListView>("tlApplyList"));

        QTest::keyClicks(QApplication::focusWidget(), "701700000009");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.composition().openedOrderId(), OrderNamed(db, "ООО \"Дельта-Логистик\""));
    }
};

SCAN_TEST_CLASS(TestScannerInput)
#include "tst_ScannerInput.moc"
