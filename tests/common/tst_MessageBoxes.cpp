#include "common/MessageBoxes.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// A caller as the program's operations will be: shows boxes and acts on the answers.
namespace {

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
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        QCOMPARE(closeWindow(false), outcome);
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(BoxKindName(shown[0].kind), BoxKindName(BoxKind::Warning));
        QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(boxes.unusedAnswers(), 0);
    }

    void noQuestionNoBox()
    {
        MessageBoxRecorder boxes;
        QCOMPARE(closeWindow(true), QString("closed"));
        QVERIFY(boxes.shown().isEmpty());
    }

    void yesNoQuestion()
    {
        MessageBoxRecorder boxes;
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
        QTimer::singleShot(0, [&seen] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            seen = QApplication::activeModalWidget();
            QTest::keyClick(seen, Qt::Key_Escape);
        });
        QCOMPARE(AskYesNo("real?"), QMessageBox::No);
        QVERIFY(seen != nullptr);
    }

    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty() || allHidden()); }

private:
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
