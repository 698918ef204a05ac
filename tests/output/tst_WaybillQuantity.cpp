#include "CompositionTestHelpers.h"
#include "OutputTestHelpers.h"

#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/DocumentLock.h"
#include "db/Query.h"
#include "frame/TFrmScan.h"
#include "output/CalcEdit.h"
#include "output/CalculatorPopup.h"
#include "output/WaybillModel.h"
#include "output/WaybillPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/SecondSession.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace demo;

namespace {

const QString Refused = QStringLiteral("error: Ошибка при изменении кол-ва материалов!");

bool LoggedUpdate(const QStringList& log)
{
    for (const QString& line : log)
        if (line.contains("QUpdateCount : "))
            return true;
    return false;
}

} // namespace

class TestWaybillQuantity : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void editedQuantity_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("saved"); // on the server afterwards; empty: unchanged
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("logged");

        QTest::newRow("a whole number") << Epsilon << "12"
                                        << "12" << QStringList() << "";
        QTest::newRow("zero") << Epsilon << "0"
                              << "0" << QStringList() << "";
        QTest::newRow("blanks around the number") << Epsilon << " 7 "
                                                  << "7" << QStringList() << "";
        QTest::newRow("a fraction") << Epsilon << "1.5"
                                    << "" << QStringList{Refused} << "";
        QTest::newRow("a negative number") << Epsilon << "-3"
                                           << "" << QStringList{Refused} << "";
        QTest::newRow("an empty cell") << Epsilon << ""
                                       << "" << QStringList{Refused} << "";
        QTest::newRow("letters") << Epsilon << "12pcs"
                                 << "" << QStringList{Refused} << "";
        const QString notWhole = QStringLiteral("\"%1\" не является целым числом");
        QTest::newRow("blanks inside the number")
            << Epsilon << "1 2"
            << "" << QStringList{Refused + " " + notWhole.arg("1 2")}
            << "QUpdateCount : " + notWhole.arg("1 2");
        QTest::newRow("beyond the integer range")
            << Epsilon << "99999999999"
            << "" << QStringList{Refused + " " + notWhole.arg("99999999999")}
            << "QUpdateCount : " + notWhole.arg("99999999999");
        const QString formed =
            QStringLiteral("ORA-20010: Накладная уже оформлена, количество изменять нельзя");
        QTest::newRow("a formed waybill keeps its quantities")
            << Zeta << "5"
            << "" << QStringList{Refused + " " + formed} << "QUpdateCount : " + formed;
    }

    // The cell keeps what was typed. A quantity the check refuses is not sent; one that is
    // sent and taken commits the session's transaction, which ends the order's lock the
    // session held.
    void editedQuantity()
    {
        QFETCH(QString, order);
        QFETCH(QString, text);
        QFETCH(QString, saved);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logged);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, order));
        auto& page = f.child<WaybillPage>("tsRashod");
        const qint64 lineId = page.model().row(0).lineId;
        const QString before = ServerCount(db, lineId);
        QVERIFY(before != text);
        const qint64 orderId = OrderId(db, order);
        QCOMPARE(f.composition().documentLock().LockDocument(orderId), 0);
        MessageBoxRecorder recorder;

        CalcEdit* editor = ClickQuantity(f, 0);
        QVERIFY(editor);
        TypeQuantity(editor, text);
        SettleEvents();

        QCOMPARE(page.model().row(0).count, text);
        QCOMPARE(ServerCount(db, lineId), saved.isEmpty() ? before : saved);
        QCOMPARE(BoxFirstLines(recorder), boxes);
        if (logged.isEmpty())
            QVERIFY(!LoggedUpdate(f.logLines()));
        else
            QVERIFY2(f.logLines().contains(f.logLine(u' ', logged)),
                     qPrintable(f.logLines().join('\n')));
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        QCOMPARE(other.lockDocument(orderId), saved.isEmpty() ? 1 : 0);
    }

    // Saving a quantity commits everything the session has not committed yet, as the
    // server's block does.
    void savingCommitsTheSessionsOtherWork()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        auto& page = f.child<WaybillPage>("tsRashod");
        const qint64 otherLine = page.model().row(1).lineId;
        db::Query pending(f.window().session());
        // Other work of the session, not committed: a line changed through the function the
        // workstation calls (its own statement commits right after; this one does not).
        pending.setText(
            QStringLiteral("select update_simple_field_as_number(%1, 'COUNT', 'NAKL_CH', 5)")
                .arg(otherLine));
        pending.execute();
        QVERIFY(ServerCount(db, otherLine) != "5");
        MessageBoxRecorder boxes;

        TypeQuantity(ClickQuantity(f, 0), "4");
        SettleEvents();

        QCOMPARE(ServerCount(db, page.model().row(0).lineId), "4");
        QCOMPARE(ServerCount(db, otherLine), "5");
        QVERIFY(boxes.shown().isEmpty());
    }

    // A quantity the server refused stays in the cell as typed; Enter on it sends it again,
    // and once the server takes it, it holds it.
    void refusedQuantityCanBeSentAgain()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Zeta)); // its waybill is formed: refused
        auto& page = f.child<WaybillPage>("tsRashod");
        const WaybillLine line = page.model().row(0);
        QVERIFY(line.count != "5");
        MessageBoxRecorder boxes;
        TypeQuantity(ClickQuantity(f, 0), "5");
        SettleEvents();
        QCOMPARE(boxes.takeShown().size(), 1);
        QCOMPARE(page.model().row(0).count, "5");
        QCOMPARE(ServerCount(db, line.lineId), line.serverCount);

        // The waybill is open again for changes.
        db.exec(QStringLiteral("delete from doc_events where document_id = %1 and history = 0; "
                               "update doc_events set history = 0 where docevent_id = (select "
                               "max(docevent_id) from doc_events where document_id = %1)")
                    .arg(line.waybillId));
        CalcEdit* editor = ClickQuantity(f, 0);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        SettleEvents();

        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(ServerCount(db, line.lineId), "5");
    }

    // Leaving the editor without a new text is no edit: nothing is sent.
    void noNewTextSendsNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Enter on the text as it was") << false;
        QTest::newRow("Esc after typing") << true;
    }

    void noNewTextSendsNothing()
    {
        QFETCH(bool, escape);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Zeta));
        auto& page = f.child<WaybillPage>("tsRashod");
        const QString before = page.model().row(0).count;
        MessageBoxRecorder boxes;

        CalcEdit* editor = ClickQuantity(f, 0);
        QVERIFY(editor);
        if (escape) {
            QTest::keyClicks(editor, "3");
            QTest::keyClick(editor, Qt::Key_Escape);
        } else {
            QTest::keyClick(editor, Qt::Key_Return);
        }
        SettleEvents();

        // The waybill is formed: anything sent would have been refused with a box.
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(page.model().row(0).count, before);
        QVERIFY(!f.child<ScanListView>("tlRashod")
                     .indexWidget(page.model().index(0, WaybillModel::tlRashodCount)));
    }

    // The drop-down calculator starts from the cell's number and hands its result to the
    // editor, which saves it like a typed number.
    void calculatorResultIsSaved()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        auto& page = f.child<WaybillPage>("tsRashod");
        const QString before = page.model().row(0).count;
        MessageBoxRecorder boxes;
        const QPointer<CalcEdit> editor = ClickQuantity(f, 0);
        QVERIFY(editor);

        // Esc closes the calculator and keeps the editor's text.
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(editor->calculator());
        QCOMPARE(editor->calculator()->display(), before);
        QTest::keyClicks(editor->calculator(), "9");
        QTest::keyClick(editor->calculator(), Qt::Key_Escape);
        QVERIFY(editor && !editor->calculator());
        QCOMPARE(editor->text(), before);

        editor->showCalculator();
        CalculatorPopup* calculator = editor->calculator();
        QVERIFY(calculator);
        for (const char* key : {"calcClear", "calc1", "calc2", "calcPlus", "calc3", "calcEquals"})
            QTest::mouseClick(&Child<QPushButton>(calculator, key), Qt::LeftButton);
        QVERIFY(editor && !editor->calculator());
        QCOMPARE(editor->text(), "15");
        // The editor is still open until Enter.
        QCOMPARE(f.child<ScanListView>("tlRashod")
                     .indexWidget(page.model().index(0, WaybillModel::tlRashodCount)),
                 editor);
        QTest::keyClick(editor, Qt::Key_Return);
        SettleEvents();

        QCOMPARE(ServerCount(db, page.model().row(0).lineId), "15");
        QVERIFY(boxes.shown().isEmpty());
    }
};

SCAN_TEST_CLASS(TestWaybillQuantity)
#include "tst_WaybillQuantity.moc"
