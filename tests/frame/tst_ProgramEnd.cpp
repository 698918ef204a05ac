#include "common/MessageBoxes.h"
#include "frame/TFrmScan.h"
#include "support/ProgramRun.h"
#include "support/TestRegistry.h"
#include "support/WhenModal.h"
#include "support/WindowFocus.h"
#include "support/WorkstationFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Presses Enter in the next box once it is up; notes the name of the window it sat over.
void answerNextBox(QStringList& owners)
{
    WhenModal<QMessageBox>([&owners](QMessageBox* box) {
        owners << (box->parentWidget() ? box->parentWidget()->objectName() : "no parent");
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// Runs the program up to its main loop and does `work` there. True when the main loop was
// still running a while after the work; the main window's close then ends the program
// normally.
bool stillRunningAfter(const std::function<void()>& work)
{
    WorkstationFixture workstation;
    bool running = false;
    const int exitCode = RunProgramLoggedOn([&](TFrmScan& mainWindow) {
        work();
        QTimer::singleShot(200, &mainWindow, [&] {
            running = true;
            mainWindow.close();
        });
    });
    if (exitCode != 0)
        QTest::qFail("start-up did not end normally", __FILE__, __LINE__);
    return running;
}

} // namespace

// The program ends through its main window's close only, with the real main loop running.
class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void closingBoxesWithNoWindowActiveKeepsTheProgramRunning()
    {
        QStringList boxOwners;
        QVERIFY(stillRunningAfter([&boxOwners] {
            // Two boxes in a row while another program has the focus.
            LoseFocusToAnotherProgram();
            answerNextBox(boxOwners);
            ShowError("Неверный штрих-код!");
            answerNextBox(boxOwners);
            ShowInfo("Код 7000000000123 не найден!");
        }));
        QCOMPARE(boxOwners, (QStringList{"FrmScan", "FrmScan"}));
    }

    // A window of the program's own, without a parent (a preview, say), is not the main
    // window either.
    void closingAnyOtherWindowKeepsTheProgramRunning()
    {
        QVERIFY(stillRunningAfter([] {
            QWidget preview;
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            preview.close();
        }));
    }

    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
};

SCAN_TEST_CLASS(TestProgramEnd)
#include "tst_ProgramEnd.moc"
