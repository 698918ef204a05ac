/*
 * Tests the search dialog TFrmSearchText: how Ok checks the entered text in each search mode, the
 * match pattern built from the options, and closing the dialog from the keyboard. The modes are
 * the ints 0 to 2 cast to SearchMode. rb1 and rb2 choose between the name and the id, and fc is
 * enabled only for the name. When a check fails, an Error box is recorded and the dialog stays
 * open. When it passes, the dialog is accepted with no box.
 */
#include "common/TFrmSearchText.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class TestSearchText : public QObject
{
    Q_OBJECT

private slots:
    // Mode 0 accepts anything. Mode 1 by name accepts even an empty text, but by id it needs a
    // non-empty run of digits. In mode 2 the blanks count toward the length: "7017 0000 01" has 10
    // digits and 2 blanks and is accepted, yet 11 or 13 digits without blanks are rejected.
    void okChecksByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("byId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: accepted
        const QString number = "Необходимо ввести число!";
        const QString barcode = "Неверный штрих-код!";
        QTest::newRow("none: anything") << 0 << true << "abc"
                                        << "";
        QTest::newRow("text by name: empty accepted") << 1 << false << ""
                                                      << "";
        QTest::newRow("text by name: letters") << 1 << false << "ab"
                                               << "";
        QTest::newRow("text by id: digits") << 1 << true << "123"
                                            << "";
        QTest::newRow("text by id: letters") << 1 << true << "12a" << number;
        QTest::newRow("text by id: empty") << 1 << true << "" << number;
        QTest::newRow("barcode: preset") << 2 << false << "701700000001"
                                         << "";
        QTest::newRow("barcode: digits and blanks") << 2 << false << "7017 0000 01"
                                                    << "";
        QTest::newRow("barcode: 11 digits") << 2 << false << "70170000000" << barcode;
        QTest::newRow("barcode: 13 digits") << 2 << false << "7017000000012" << barcode;
        QTest::newRow("barcode: letter") << 2 << false << "70170000000x" << barcode;
    }
    void okChecksByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, byId);
        QFETCH(QString, text);
        QFETCH(QString, error);
        MessageBoxRecorder boxes;
        TFrmSearchText dlg;
        dlg.setSearchMode(TFrmSearchText::SearchMode(mode));
        dlg.show();
        // Set after show(), so the option is in place when Ok runs its check.
        dlg.rb2->setChecked(byId);
        dlg.SText->setText(text);
        // The Ok button is found by its object name, not through a member.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnFilterOk"), Qt::LeftButton);
        if (error.isEmpty()) {
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QVERIFY(boxes.shown().isEmpty());
        } else {
            // After a failed check the dialog is still visible, not rejected, so it is closed
            // explicitly at the end.
            QVERIFY(dlg.isVisible());
            const QList<ShownBox> shown = boxes.takeShown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].kind, BoxKind::Error);
            QCOMPARE(shown[0].text, error);
            dlg.close();
        }
    }

    // With search by name, checking fc puts % on both sides of "ab" and unchecking it puts % only
    // at the end. With search by id, no pattern is built.
    void patternFollowsOptions_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("includes");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("includes") << true << true << "%ab%";
        QTest::newRow("starts with") << true << false << "ab%";
        QTest::newRow("by id: no pattern") << false << true << "";
    }
    void patternFollowsOptions()
    {
        QFETCH(bool, byName);
        QFETCH(bool, includes);
        QFETCH(QString, pattern);
        TFrmSearchText dlg;
        dlg.show();
        QTest::mouseClick(byName ? dlg.rb1 : dlg.rb2, Qt::LeftButton);
        if (byName)
            dlg.fc->setChecked(includes);
        // fc is enabled only while searching by name.
        QCOMPARE(dlg.fc->isEnabled(), byName);
        dlg.SText->setText("ab");
        QCOMPARE(dlg.pattern(), pattern);
        dlg.close();
    }

    void enterConfirmsAndEscapeCancels()
    {
        TFrmSearchText dlg;
        QCOMPARE(dlg.windowTitle(), QString("Поиск"));
        // This runs inside exec(). The line edit is found by object name, and Return in it accepts
        // the dialog.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* w = QApplication::activeModalWidget();
            QTest::keyClicks(w->findChild<QLineEdit*>("SText"), "ab");
            QTest::keyClick(w->findChild<QLineEdit*>("SText"), Qt::Key_Return);
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.text(), QString("ab"));
        // The same dialog object is run a second time. Escape in the line edit rejects it.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QTest::keyClick(QApplication::activeModalWidget()->findChild<QLineEdit*>("SText"),
                            Qt::Key_Escape);
        });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
};

SCAN_TEST_CLASS(TestSearchText)
#include "tst_SearchText.moc"
