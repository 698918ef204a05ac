/*
 * Tests what the status button and the scanned status command do to an opened order, using a test
 * database and a main-window fixture. Each test opens an order in a work mode and creates a
 * MessageBoxRecorder before the click, so it can answer or record the boxes. It then triggers the
 * change and checks the server's status, the shown boxes, the active page, the status line and the
 * log. A second session on the same database checks whether the order's lock is still held once
 * the change is made or stopped. Each _data function feeds the test of the same name through
 * QFETCH.
 */
#include "CompositionTestHelpers.h"
#include "OutputTestHelpers.h"
#include "support/ServerFunction.h"

#include "common/FeatureContext.h"
#include "common/ScanBuffer.h"
#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "orders/OrderListPage.h"
#include "output/DocumentStatus.h"
#include "output/OutputFeature.h"
#include "output/StatusTransition.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/SecondSession.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTest>

using namespace demo;

namespace {

// Text of the confirmation box asked before a change; compared in full in
// statusButtonSetsTheModesEvent and as a first line in the other tests.
const QString Question = QStringLiteral("Установить статус?");
// Opening text of the information box after a successful change; when the order has a message, it
// follows after "\r\n".
const QString StatusSet = QStringLiteral("Статус успешно установлен !");

// The scanner's buffer as it stands while a code is being processed.
class LastCodeBuffer : public ScanBuffer
{
public:
    // Holds the code that lastCode reports; statusCommandSkipsTheQuestion passes it in from each
    // data row, an empty one included.
    explicit LastCodeBuffer(QString code) : m_code(std::move(code)) {}
    // Returns an empty code on every take; only lastCode matters to these tests.
    QString takeItemCode() override { return {}; }
    QString lastCode() const override { return m_code; }

private:
    QString m_code;
};

// Walks every row of the order list's model looking for the id; an empty list gives false.
bool Listed(OrderListPage& page, qint64 orderId)
{
    for (int row = 0; row < page.model().rowCount(); ++row)
        if (page.model().orderId(row) == orderId)
            return true;
    return false;
}

// The order's message as the server gives it now.
QString ServerMessage(const TestDatabase& db, qint64 orderId)
{
    // Calls the server function directly, so the box is compared with what the server returns at
    // that moment rather than with a fixed text.
    return db.scalar(QStringLiteral("select appl_message.get_order_usl_message(%1)").arg(orderId));
}

// Puts the given body into the server's message function under the same signature, so a test can
// make the message empty, null or failing.
void ReplaceMessageFunction(const TestDatabase& db, const QString& body)
{
    ReplaceServerFunction(
        db, "appl_message.get_order_usl_message(order_usl_id$ bigint) returns text", body);
}

} // namespace

// Each slot builds its own TestDatabase and MainWindowFixture, so no state passes between tests;
// cleanup checks after each one that no window stayed open.
class TestStatusTransition : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // Each row of the work modes' table, end to end through the button.
    void statusButtonSetsTheModesEvent_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("lastOfItsMode"); // the other orders of the mode are gone
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("status"); // on the server afterwards
        // Expected active page, stored as int and compared with int(f.activePage()).
        QTest::addColumn<int>("page");

        // Within one work mode the caption and the event depend on the order: the test order gets
        // ORDER_USL_5 and another order gets ORDER_USL_2.
        QTest::newRow("reception of a test order ends its test")
            << int(wmReception) << TestOrder << false << "Тест. проведено"
            << "ORDER_USL_5" << int(ScanPage::Begin);
        QTest::newRow("reception of another order ends the reception")
            << int(wmReception) << Administration << false << "Прием окончен"
            << "ORDER_USL_2" << int(ScanPage::Begin);
        // In processing the order leaves the reloaded order list, which the test checks through
        // Listed.
        QTest::newRow("processing ends, the reloaded order list follows")
            << int(wmProcessing) << Delta << false << "Обработка завершена"
            << "ORDER_USL_3" << int(ScanPage::Orders);
        // With lastOfItsMode set, every other order in ORDER_USL_2 is first moved to ORDER_USL_3,
        // so this order is the last of its mode.
        QTest::newRow("processing of the last order keeps the composition page")
            << int(wmProcessing) << Delta << true << "Обработка завершена"
            << "ORDER_USL_3" << int(ScanPage::Composition);
    }

    void statusButtonSetsTheModesEvent()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        QFETCH(bool, lastOfItsMode);
        QFETCH(QString, caption);
        QFETCH(QString, status);
        QFETCH(int, page);
        // A fresh database per row keeps one row's status change from reaching the next.
        TestDatabase db;
        const qint64 id = OrderId(db, order);
        // Registers as operator and sets ORDER_USL_3 on every document other than this one that is
        // in ORDER_USL_2, before the window opens.
        if (lastOfItsMode)
            db.exec(QStringLiteral("select appl_scaner.registration('operator', 'operator'); "
                                   "select set_status(document_id, "
                                   "get_doceventkind_id('ORDER_USL_3'), true) "
                                   "from documents_tree where document_id <> %1 "
                                   "and documents.status_of(document_id) = 'ORDER_USL_2'")
                        .arg(id));
        // The fixture is built after the database change, so the orders it loads already reflect
        // it.
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(mode, order));
        auto& bStatus = f.child<QPushButton>("bStatus");
        QCOMPARE(bStatus.text(), caption);
        QVERIFY(bStatus.isEnabled());
        // The recorder exists before the click so it catches both boxes; its queued Yes answers
        // the question.
        MessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::Yes);

        bStatus.click();

        QCOMPARE(ServerStatus(db, id), status);
        const QList<ShownBox> shown = boxes.takeShown();
        // Exactly two boxes: the warning question with Yes and No, then the information box.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].kind, BoxKind::Warning);
        QCOMPARE(shown[0].text, Question);
        QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(shown[1].kind, BoxKind::Information);
        // A non-empty message is required, so the joined text proves the message was appended
        // after the line break.
        const QString message = ServerMessage(db, id);
        QVERIFY(!message.isEmpty());
        QCOMPARE(shown[1].text, StatusSet + "\r\n" + message);
        QCOMPARE(int(f.activePage()), page);
        QCOMPARE(f.statusLine(), "Статус оформлен установлен");
        // The order stays the current one, and the button keeps its caption and event.
        QCOMPARE(f.composition().openedOrderId(), id);
        QCOMPARE(bStatus.text(), caption);
        // The order list is checked only when the page moved to it; on the other pages it is not
        // looked at.
        if (page == int(ScanPage::Orders))
            QVERIFY(!Listed(f.child<OrderListPage>("tsApplay"), id));
        // Committed: the lock is free for another workstation.
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        // A result of 0 means the second session took the lock, which it could not do while the
        // program's transaction still held it.
        QCOMPARE(other.lockDocument(id), 0);
    }

    // In the processed mode the button is disabled: a mouse click shows no box and leaves the
    // order in ORDER_USL_3.
    void processedOrdersKeepTheirStatus()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessed, Epsilon));
        MessageBoxRecorder boxes;
        auto& bStatus = f.child<QPushButton>("bStatus");
        QVERIFY(!bStatus.isEnabled());
        QTest::mouseClick(&bStatus, Qt::LeftButton);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(ServerStatus(db, OrderId(db, Epsilon)), "ORDER_USL_3");
    }

    // What stops a status change: the operator, another workstation, the server.
    void nothingIsSet_data()
    {
        QTest::addColumn<QString>("order");
        // The answer queued for the question, stored as int and cast back to StandardButton in the
        // test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("otherHoldsTheOrder");
        QTest::addColumn<QStringList>("boxes"); // after the question
        QTest::addColumn<QString>("logged");    // a line of the log, without its context

        QTest::newRow("the operator answers No")
            << Administration << int(QMessageBox::No) << false << QStringList() << "";
        // Only the first line of each box is compared, so the expected text stops at the "\r"
        // before its line break.
        QTest::newRow("another workstation holds the order")
            << Administration << int(QMessageBox::Yes) << true
            << QStringList{"warning: Документ редактируется другим пользователем.\r"} << "";
        // The server refuses the change for School; the error box and the log line both carry the
        // server's ORA-20010 text.
        QTest::newRow("the server refuses the change")
            << School << int(QMessageBox::Yes) << false
            << QStringList{"error: Ошибка при установке статуса ORA-20010: В заказе нет ни "
                           "одной позиции"}
            << "QSetStatus : ORA-20010: В заказе нет ни одной позиции";
    }

    void nothingIsSet()
    {
        QFETCH(QString, order);
        QFETCH(int, answer);
        QFETCH(bool, otherHoldsTheOrder);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logged);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, order));
        const qint64 id = OrderId(db, order);
        // The second session is opened in every row, so the closing lock check runs the same way
        // whether or not it took the lock first.
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        // Taking the lock first (0 means taken) makes the program find the order held by another
        // workstation.
        if (otherHoldsTheOrder)
            QCOMPARE(other.lockDocument(id), 0);
        // A known status line lets the test prove that a stopped change leaves it as it was.
        Only<ScanStatusBar>(f.root()).setStatusDescr("before");
        MessageBoxRecorder recorder;
        recorder.queueAnswer(QMessageBox::StandardButton(answer));

        f.child<QPushButton>("bStatus").click();

        // The question always comes first, followed by the row's boxes; after No nothing follows.
        QCOMPARE(BoxFirstLines(recorder), QStringList{"warning: " + Question} + boxes);
        QCOMPARE(ServerStatus(db, id), "ORDER_USL_6");
        // In every row the order keeps its status, the composition page stays active and the
        // status line keeps "before".
        QCOMPARE(f.activePage(), ScanPage::Composition);
        QCOMPARE(f.statusLine(), "before");
        // The log is checked only where the row names a line; f.logLine adds the context that the
        // row leaves out.
        if (!logged.isEmpty())
            QVERIFY2(f.logLines().contains(f.logLine(u' ', logged)),
                     qPrintable(f.logLines().join('\n')));
        // Rolled back or never taken: the order's lock is not held by the program.
        if (otherHoldsTheOrder)
            other.commit();
        // Once the second session has committed its own lock away, 0 here shows the program holds
        // no lock on the order, whether it rolled back or never locked.
        QCOMPARE(other.lockDocument(id), 0);
    }

    // The message box after a change: with the order's message, without it when it is
    // empty, and still shown when reading the message fails.
    void successBoxShowsTheOrdersMessage_data()
    {
        // Replacement body for the message function, put in place after the order is opened.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("logged");

        // A non-empty message is appended to the success text after "\r\n".
        QTest::newRow("an order's message")
            << "return 'Заказ передан';"
            << QStringList{"information: " + StatusSet + "\r\nЗаказ передан"} << "";
        // Empty and null messages both leave the success text alone, without a trailing line
        // break.
        QTest::newRow("an empty message")
            << "return '';" << QStringList{"information: " + StatusSet} << "";
        QTest::newRow("no message")
            << "return null;" << QStringList{"information: " + StatusSet} << "";
        // When the message function raises, an error box comes before the success box and the
        // failure is logged, while the status change still stands.
        QTest::newRow("reading the message fails")
            << "raise exception 'ORA-20010: нет связи';"
            << QStringList{"error: Ошибка при получении сообщения!", "information: " + StatusSet}
            << "GetMessage : ORA-20010: нет связи";
    }

    void successBoxShowsTheOrdersMessage()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logged);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        // Replaced after opening the order, so only the message read that follows the status
        // change meets the new body.
        ReplaceMessageFunction(db, body);
        MessageBoxRecorder recorder;
        recorder.queueAnswer(QMessageBox::Yes);

        f.child<QPushButton>("bStatus").click();

        // Whole box texts are compared here, not first lines, so the appended message is checked
        // in full.
        QStringList shown;
        for (const ShownBox& box : recorder.takeShown())
            shown << QString::fromLatin1(BoxKindName(box.kind)) + ": " + box.text;
        QCOMPARE(shown, QStringList{"warning: " + Question} + boxes);
        // Every row expects ORDER_USL_2 and the Begin page, so the message read never decides
        // whether the change is made.
        QCOMPARE(ServerStatus(db, OrderId(db, Administration)), "ORDER_USL_2");
        QCOMPARE(f.activePage(), ScanPage::Begin);
        if (!logged.isEmpty())
            QVERIFY(f.logLines().contains(f.logLine(u' ', logged)));
    }

    // The status command scanned into the composition list in "Обработка" sets the status
    // without asking; the last code is forgotten afterwards.
    void scannedStatusCommandAsksNothing()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        MessageBoxRecorder boxes;
        auto& list = f.child<ScanListView>("tlZakazList");
        // The list needs the focus so the typed keys reach it as a scan.
        list.setFocus();

        // The code's digits followed by Return enter it the way the scanner does.
        QTest::keyClicks(&list, "8000000000064");
        QTest::keyClick(&list, Qt::Key_Return);

        // A single box and no question; its first line ends at "\r" because the order's message
        // follows.
        QCOMPARE(BoxFirstLines(boxes), QStringList{"information: " + StatusSet + "\r"});
        QCOMPARE(ServerStatus(db, OrderId(db, Delta)), "ORDER_USL_3");
        QCOMPARE(f.activePage(), ScanPage::Orders);
        QVERIFY(f.scanner().lastCode().isEmpty());
    }

    // While the scanner's status command is being processed, the change is made without
    // the question; any other last code asks first.
    void statusCommandSkipsTheQuestion_data()
    {
        QTest::addColumn<QString>("lastCode");
        QTest::addColumn<bool>("asked");
        QTest::newRow("the status command") << "8000000000064" << false;
        QTest::newRow("no code") << "" << true;
        // An item code asks first, like an empty last code.
        QTest::newRow("an item code") << "701700000009" << true;
        // This code differs from the status command's only in its last digit and still asks, so
        // the whole code decides.
        QTest::newRow("another command") << "8000000000065" << true;
    }

    void statusCommandSkipsTheQuestion()
    {
        QFETCH(QString, lastCode);
        QFETCH(bool, asked);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        // The stub buffer stands in for the scanner's, so the transition sees the row's code as
        // the last one without anything being scanned.
        LastCodeBuffer buffer(lastCode);
        // One empty list fills all three lists the context takes.
        const CodeValueList none;
        // Builds a context from the fixture's window, status bar, page flow (passed twice), the
        // stub buffer and f.unsavedChanges(), so a StatusTransition can be made outside the
        // window's own feature.
        const FeatureContext context{&f.window(),
                                     Only<ScanStatusBar>(f.root()),
                                     f.flow(),
                                     f.flow(),
                                     buffer,
                                     f.unsavedChanges(),
                                     {none, none, none}};
        // This DocumentStatus works on the window's own session, so the change goes through the
        // fixture's connection.
        DocumentStatus status(f.window().session());
        // Shares the fixture's composition and the output feature's status button, so the page and
        // status that follow are the window's.
        StatusTransition transition(context, f.composition(), f.output().statusButton(), status);
        MessageBoxRecorder boxes;
        // Yes is queued only in the rows where the question is expected.
        if (asked)
            boxes.queueAnswer(QMessageBox::Yes);

        transition.bStatusClick();

        const QStringList shown = BoxFirstLines(boxes);
        // One box without the question, two with it; in every row the order still ends in
        // ORDER_USL_3 and the order list follows.
        QCOMPARE(shown.size(), asked ? 2 : 1);
        QCOMPARE(shown.first() == "warning: " + Question, asked);
        QCOMPARE(ServerStatus(db, OrderId(db, Delta)), "ORDER_USL_3");
        QCOMPARE(f.activePage(), ScanPage::Orders);
    }
};

SCAN_TEST_CLASS(TestStatusTransition)
#include "tst_StatusTransition.moc"
