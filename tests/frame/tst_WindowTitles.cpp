/*
 * Reads each window's caption back from the X server through the external xdotool tool and
 * compares it with the expected text, so the check covers what the window system actually receives
 * rather than what Qt holds. One logged-on program run records the captions of the logon dialog,
 * the main window, the log viewer and an information box into a shared map, and the comparisons
 * run after the program exits. The test is skipped on platforms other than xcb, and cleanup fails
 * if any top-level widget is still visible.
 */
#include "app/TdlgLogOn.h"
#include "common/MessageBoxes.h"
#include "frame/TFrmScan.h"
#include "log/TfrmLog.h"
#include "support/ProgramRun.h"
#include "support/TestRegistry.h"
#include "support/WhenModal.h"
#include "support/WorkstationFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include <map>

namespace {

// The caption the window system shows for a window: its X11 window name.
QString captionOnScreen(QWidget* window)
{
    QProcess xdotool;
    // On xcb, winId is the native X11 window id, which xdotool takes as a decimal number.
    xdotool.start("xdotool", {"getwindowname", QString::number(window->winId())});
    // The five-second wait bounds a hung tool; a timeout or nonzero exit returns a marker holding
    // stderr, so the later QCOMPARE shows why instead of an empty caption.
    if (!xdotool.waitForFinished(5000) || xdotool.exitCode() != 0)
        return "<xdotool failed: " + QString::fromUtf8(xdotool.readAllStandardError()) + ">";
    // trimmed drops the newline xdotool prints after the name.
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

} // namespace

// Captions as the window system gets them, on a real X server: exactly the windows' own
// texts, with nothing of the program's title appended.
class TestWindowTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Under any other platform plugin winId is not an X window id, so xdotool could not look
        // it up.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run)");
    }

    void captionsAreTheWindowsOwnTexts()
    {
        WorkstationFixture workstation;
        // operator[] on a key never filled yields an empty QString, so a window that never
        // appeared fails its comparison instead of crashing.
        std::map<QString, QString> captions;
        // Handed to RunProgramLoggedOn after the main-window callback; it records the caption of
        // the logon dialog it is given.
        const auto atLogon = [&captions](TdlgLogOn& logon) {
            captions["logon"] = captionOnScreen(&logon);
        };
        const int exitCode = RunProgramLoggedOn(
            [&captions](TFrmScan& mainWindow) {
                captions["main window"] = captionOnScreen(&mainWindow);
                // If the viewer is not returned or never gets exposed, its key stays empty and
                // that comparison fails.
                if (TfrmLog* viewer = ShowLogViewer(&mainWindow);
                    viewer && QTest::qWaitForWindowExposed(viewer)) {
                    captions["log viewer"] = captionOnScreen(viewer);
                    viewer->close();
                }
                // Registered before ShowInfo because the box is modal; the handler reads the
                // caption and presses Return to dismiss it.
                WhenModal<QMessageBox>([&captions](QMessageBox* box) {
                    captions["box"] = captionOnScreen(box);
                    QTest::keyClick(box, Qt::Key_Return);
                });
                ShowInfo("Файла протокола не существует.");
                // Closing the main window ends the run whose exit code is checked below.
                mainWindow.close();
            },
            atLogon);
        QCOMPARE(exitCode, 0);
        QCOMPARE(captions["logon"], QString("Вход в систему"));
        QCOMPARE(captions["main window"], QString("Зорвел Систем. Обработка заявки на услугу"));
        QCOMPARE(captions["log viewer"], QString("Протокол работы сервера"));
        // A box's caption is the program's title.
        QCOMPARE(captions["box"], QString("ZORVEL_SCAN"));
    }

    void cleanup()
    {
        // A window that one of the steps left open fails the test, named by its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
};

SCAN_TEST_CLASS(TestWindowTitles)
#include "tst_WindowTitles.moc"
