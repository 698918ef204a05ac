/*
 * Tests the message-box helpers in two ways: through MessageBoxRecorder, which records each box's
 * kind, text, buttons and parent and answers questions from a queue in order, and, without the
 * recorder, with real modal boxes. The real-box tests start a zero-delay timer that runs inside
 * the box's own event loop, so it can inspect and close the box. The parent tests cover four
 * cases: a window the caller gives, the active window of the program, a modal dialog, and the
 * registered main window. cleanup clears that registration after each test.
 */
#include "common/MessageBoxes.h"
#include "common/ProgramTitle.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestRegistry.h"
#include "support/WindowFocus.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <memory>

// A caller as the program's operations will be: shows boxes and acts on the answers.
namespace {

// Shows how callers act on answers. A saved window closes without a question. Otherwise Yes and No
// each close the window, and any other answer, such as Cancel, keeps it open.
QString closeWindow(bool saved)
{
    if (saved)
        return "closed";
    switch (AskYesNoCancel(QString::fromUtf8("Сохранить изменения?"))) {
    case QMessageBox::Yes:
        return "saved and closed";
    case QMessageBox::No:
        return "rolled back and closed";
    default:
        return "kept open";
    }
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    // The which column picks the helper in the test's switch. For the "error fmt" row, the
    // expected text is the format with "boom" put in for %s, so the row checks that ShowErrorFmt
    // formats the text before the box is shown.
    void boxesAreRecordedWithKindAndText_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("error") << 0 << int(BoxKind::Error) << "bad";
        QTest::newRow("warning") << 1 << int(BoxKind::Warning) << "careful";
        QTest::newRow("info") << 2 << int(BoxKind::Information) << "done";
        QTest::newRow("plain") << 3 << int(BoxKind::Plain) << QString::fromUtf8("Неверный код");
        QTest::newRow("error fmt") << 4 << int(BoxKind::Error) << "Error during GetRepHtml : boom";
    }
    void boxesAreRecordedWithKindAndText()
    {
        QFETCH(int, which);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The recorder must exist before the call so that the box is recorded instead of shown. It
        // stays in place for the whole test.
        MessageBoxRecorder boxes;
        switch (which) {
        case 0:
            ShowError(text);
            break;
        case 1:
            ShowWarning(text);
            break;
        case 2:
            ShowInfo(text);
            break;
        case 3:
            ShowPlain(text);
            break;
        case 4:
            ShowErrorFmt("Error during GetRepHtml : %s", {"boom"});
            break;
        }
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(BoxKindName(shown[0].kind), BoxKindName(BoxKind(kind)));
        QCOMPARE(shown[0].text, text);
        // Each of these helpers offers only an Ok button.
        QCOMPARE(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void questionsTakeQueuedAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("yes") << int(QMessageBox::Yes) << "saved and closed";
        QTest::newRow("no") << int(QMessageBox::No) << "rolled back and closed";
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "kept open";
    }
    void questionsTakeQueuedAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, outcome);
        MessageBoxRecorder boxes;
        // closeWindow asks one question, which takes this answer from the queue.
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        QCOMPARE(closeWindow(false), outcome);
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(BoxKindName(shown[0].kind), BoxKindName(BoxKind::Warning));
        // The save question is a Warning box with three buttons. The default branch in closeWindow
        // is what turns Cancel into "kept open".
        QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Zero unused answers shows that exactly one question took the queued answer.
        QCOMPARE(boxes.unusedAnswers(), 0);
    }

    void noQuestionNoBox()
    {
        MessageBoxRecorder boxes;
        QCOMPARE(closeWindow(true), QString("closed"));
        // With saved true there is no question, so nothing is recorded.
        QVERIFY(boxes.shown().isEmpty());
    }

    void yesNoQuestion()
    {
        MessageBoxRecorder boxes;
        // Answers are used in queue order: the first question gets Yes and the second gets No.
        boxes.queueAnswer(QMessageBox::Yes);
        boxes.queueAnswer(QMessageBox::No);
        QCOMPARE(AskYesNo("first?"), QMessageBox::Yes);
        QCOMPARE(AskYesNo("second?"), QMessageBox::No);
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].text, QString("second?"));
        QCOMPARE(shown[1].buttons, QMessageBox::Yes | QMessageBox::No);
    }

    // Without the seam a real modal box appears; Escape on a question means No.
    void realBoxIsModalAndEscapeAnswersNo()
    {
        QWidget* seen = nullptr;
        // The timer fires only after AskYesNo has entered the box's modal loop. QTRY_VERIFY waits
        // until the box is the active modal widget, and Escape then ends the loop.
        QTimer::singleShot(0, [&seen] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            seen = QApplication::activeModalWidget();
            QTest::keyClick(seen, Qt::Key_Escape);
        });
        QCOMPARE(AskYesNo("real?"), QMessageBox::No);
        // A non-null value shows the lambda found a modal widget while AskYesNo was blocked.
        QVERIFY(seen != nullptr);
    }

    // The main window is a tool window and the only visible one; no window of the program
    // is active (another program has the focus). A box then sits over the main window and
    // carries the program's title.
    void boxWithoutActiveWindowSitsOverTheMainWindow()
    {
        // showMainWindow also registers the window as the fallback parent for boxes.
        auto mainWindow = showMainWindow();
        SetProgramTitle("ZORVEL_SCAN");
        LoseFocusToAnotherProgram();
        QWidget* parent = nullptr;
        QString title;
        QTimer::singleShot(0, [&parent, &title] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QWidget* box = QApplication::activeModalWidget();
            parent = box->parentWidget();
            title = box->windowTitle();
            // Return closes the error box, so the blocking ShowError call returns and the test can
            // check what the lambda captured.
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowError("Ошибка при поиске заявки по бар коду!");
        QCOMPARE(parent, mainWindow.get());
        QCOMPARE(title, QString("ZORVEL_SCAN"));
    }

    void boxSitsOverTheActiveWindowOfTheProgram()
    {
        auto mainWindow = showMainWindow();
        QWidget viewer;
        viewer.show();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        MessageBoxRecorder boxes;
        // The active viewer is preferred over the registered main window.
        ShowInfo("Текст \"x\" не найден.");
        QCOMPARE(boxes.takeShown().value(0).parent, &viewer);
        // A window given by the caller wins.
        ShowInfo("Файла протокола не существует.", mainWindow.get());
        QCOMPARE(boxes.takeShown().value(0).parent, mainWindow.get());
    }

    // A box of a modal dialog sits over the dialog, also when the dialog is not active.
    void boxOfAnOpenModalDialogSitsOverTheDialog()
    {
        auto mainWindow = showMainWindow();
        QDialog dialog(mainWindow.get());
        MessageBoxRecorder boxes;
        // The timer fires inside dialog.exec(). Focus is lost while the dialog is up, the box is
        // shown, and reject() then ends exec so the test can continue.
        QTimer::singleShot(0, [&dialog] {
            QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
            LoseFocusToAnotherProgram();
            ShowError("Необходимо ввести число!");
            dialog.reject();
        });
        dialog.exec();
        // value(0) returns a default ShownBox if nothing was recorded, so the comparison fails
        // instead of crashing.
        QCOMPARE(boxes.takeShown().value(0).parent, &dialog);
    }

    void destroyedMainWindowIsForgotten()
    {
        // reset() destroys the registered window at once. The expected null parent means the
        // registration must not keep the dead pointer.
        showMainWindow().reset();
        LoseFocusToAnotherProgram();
        MessageBoxRecorder boxes;
        ShowWarning("careful");
        QCOMPARE(boxes.takeShown().value(0).parent, nullptr);
    }

    void cleanup()
    {
        // Clears the registration so a main window from one test is not used as the parent in the
        // next.
        SetMessageBoxParent(nullptr);
        // Passes only when no top-level widget is left visible.
        QVERIFY(QApplication::topLevelWidgets().isEmpty() || allHidden());
    }

private:
    // A tool window, as the program's main window is, registered for the boxes.
    static std::unique_ptr<QWidget> showMainWindow()
    {
        // A top-level tool window with no parent. The unique_ptr owns it and destroys it when the
        // test ends.
        auto window = std::make_unique<QWidget>(nullptr, Qt::Tool);
        SetMessageBoxParent(window.get());
        window->show();
        // A window that never shows only causes a warning, and the window is still returned.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
        return window;
    }

    static bool allHidden()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                return false;
        }
        return true;
    }
};

SCAN_TEST_CLASS(TestMessageBoxes)
#include "tst_MessageBoxes.moc"
