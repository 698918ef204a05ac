/*
 * Tests the barcode replacement window on its own: its fixed layout, how scanned and typed codes
 * fill the barcode, the check that OK applies, and when Esc closes it. ChangeWindow creates the
 * window under a plain owner, shows it and waits until it is active. MessageBoxRecorder captures
 * the boxes the window shows. Each test ends with the window closed by OK, Cancel or reject,
 * because cleanup verifies that no window was left open.
 */
#include "composition/item/TFrmChangeBarCode.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestRegistry.h"
#include "support/WindowTestHelpers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The refusal shown right after a scan differs from the one OK shows, so the tests can tell which
// check refused the code.
const QString ScanRefused = QStringLiteral("Неверный штрих-код! Повторите");
const QString OkRefused = QStringLiteral("Неверный штрих-код!");

// The replacement window, shown and active, as the item editor opens it.
struct ChangeWindow
{
    // owner is declared first, so it exists when window is created as its child, and its
    // destruction deletes the window.
    QWidget owner;
    TFrmChangeBarCode* window = new TFrmChangeBarCode(&owner);

    ChangeWindow()
    {
        // The window must survive its own closing, so result() and barCode() can still be read
        // after OK. owner deletes it later.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // A failure here is recorded through qFail, because the constructor has no test function
        // to return from.
        if (!QTest::qWaitForWindowActive(window))
            QTest::qFail("the replacement window did not become active", __FILE__, __LINE__);
    }
    QPlainTextEdit& memScan() { return Child<QPlainTextEdit>(window, "memScan"); }
    QLineEdit& eBarCode() { return Child<QLineEdit>(window, "eBarCode"); }
    QPushButton& ok() { return Child<QPushButton>(window, "btnFilterOk"); }

    // A scanner's keys: each character, then Enter, into the memo.
    void scan(const QString& code)
    {
        // The keys go to the memo directly. The memo also holds the focus from the start, as
        // layout checks.
        QTest::keyClicks(&memScan(), code);
        QTest::keyClick(&memScan(), Qt::Key_Return);
    }
};

} // namespace

class TestChangeBarCode : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void layout()
    {
        ChangeWindow w;
        QCOMPARE(w.window->windowTitle(), "Замена штрих-кода");
        QCOMPARE(w.memScan().toPlainText(), "Ожидание сканирования...");
        QVERIFY(w.memScan().isReadOnly());
        QVERIFY(w.memScan().hasFocus());
        QCOMPARE(w.ok().text(), "ОК");
        QVERIFY(w.ok().isDefault());
        QCOMPARE(Child<QPushButton>(w.window, "UltraButton1").text(), "Cancel");
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w.window->minimumSize(), w.window->maximumSize());
    }

    // A scan fills the barcode and never closes the window; OK returns a valid barcode
    // and refuses anything else, with a text of its own.
    void scannedBarcode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");

        // The rows show the accepted form: twelve characters starting with 7, where blanks count
        // as characters. A leading blank, a letter, or eleven or thirteen characters are refused.
        QTest::newRow("twelve digits starting with 7") << "701700000099" << true;
        QTest::newRow("7 and eleven blanks") << "7           " << true;
        QTest::newRow("blanks inside") << "7017 000 009" << true;
        QTest::newRow("thirteen digits") << "7017000000991" << false;
        QTest::newRow("eleven digits") << "70170000009" << false;
        QTest::newRow("starting with 8") << "801700000099" << false;
        QTest::newRow("a blank first") << " 70170000009" << false;
        QTest::newRow("a letter") << "70170000A099" << false;
    }
    void scannedBarcode()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        ChangeWindow w;
        MessageBoxRecorder boxes;

        w.scan(code);
        // The barcode edit takes the scanned code even when the scan refuses it.
        QCOMPARE(w.eBarCode().text(), code);
        QVERIFY(w.window->isVisible());
        const QList<ShownBox> shown = boxes.takeShown();
        if (valid) {
            QVERIFY(shown.isEmpty());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().kind, BoxKind::Error);
            QCOMPARE(shown.first().text, ScanRefused);
            // After the refusal box, the memo gets the focus back, ready for the next scan.
            QVERIFY(w.memScan().hasFocus());
        }

        w.ok().click();
        // OK closes the window only for a valid code. A refused one stays open with the OK refusal
        // text.
        QCOMPARE(w.window->isVisible(), !valid);
        if (valid) {
            QCOMPARE(w.window->result(), int(QDialog::Accepted));
            QCOMPARE(w.window->barCode(), code);
            QVERIFY(boxes.shown().isEmpty());
        } else {
            QCOMPARE(boxes.takeOnlyText(), OkRefused);
            // The refused window is still shown, so reject closes it for cleanup.
            w.window->reject();
        }
    }

    // A typed barcode is checked on OK alone; an empty one too.
    void typedBarcode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("valid") << "701700000123" << true;
        QTest::newRow("too short") << "7017" << false;
    }
    void typedBarcode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        ChangeWindow w;
        MessageBoxRecorder boxes;
        QTest::keyClicks(&w.eBarCode(), typed);
        // Enter in the line edit fires the default OK button, which is where typed codes are
        // checked. An empty barcode is refused the same way.
        QTest::keyClick(&w.eBarCode(), Qt::Key_Return); // the default button
        QCOMPARE(w.window->isVisible(), !valid);
        if (!valid) {
            QCOMPARE(boxes.takeOnlyText(), OkRefused);
            w.window->reject();
        }
    }

    // A second scan replaces the first; the buffer starts again after each Enter, and an
    // Enter without characters does nothing.
    void eachScanReplacesTheBarcode()
    {
        ChangeWindow w;
        MessageBoxRecorder boxes;
        // An Enter with an empty buffer leaves the barcode empty and raises no box.
        QTest::keyClick(&w.memScan(), Qt::Key_Return);
        QCOMPARE(w.eBarCode().text(), QString());
        w.scan("701700000001");
        w.scan("701700000002");
        QCOMPARE(w.eBarCode().text(), "701700000002");
        QVERIFY(boxes.shown().isEmpty());
        // UltraButton1 is the button that layout shows as "Cancel".
        Child<QPushButton>(w.window, "UltraButton1").click();
        QCOMPARE(w.window->result(), int(QDialog::Rejected));
    }

    // Esc closes the window only when the window itself has the focus, not from the
    // memo or the barcode.
    void escape_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        QTest::newRow("the window") << "window" << true;
        QTest::newRow("the memo") << "memScan" << false;
        QTest::newRow("the barcode") << "eBarCode" << false;
    }
    void escape()
    {
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        ChangeWindow w;
        QWidget* target =
            focus == "window" ? static_cast<QWidget*>(w.window) : &Child<QWidget>(w.window, focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(w.window->isVisible(), !closes);
        if (closes)
            QCOMPARE(w.window->result(), int(QDialog::Rejected));
        // This closes the window in the cases where Esc did not.
        w.window->reject();
    }
};

SCAN_TEST_CLASS(TestChangeBarCode)
#include "tst_ChangeBarCode.moc"
