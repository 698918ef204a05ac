/*
 * Tests behaviour that needs ScanApplication itself. Under an English system locale, standard
 * buttons and the toolkit's file dialog must still show Russian text, and an event handler that
 * throws must end in an error box. The process has its own main(), which sets the locale
 * environment before building the application and then runs this class.
 */
#include "app/ScanApplication.h"
#include "common/MessageBoxes.h"
#include "db/Error.h"
#include "support/MessageBoxRecorder.h"
#include "support/WhenModal.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <stdexcept>

// The program's own application object, so this test has a main() of its own.
namespace {

// An event handler that fails with an error nothing catches.
class FailingHandler : public QObject
{
public:
    // Holds the throwing function. event calls it for any event, so the return of true is never
    // reached when it throws.
    explicit FailingHandler(std::function<void()> fail) : m_fail(std::move(fail)) {}
    bool event(QEvent*) override
    {
        m_fail();
        return true;
    }

private:
    std::function<void()> m_fail;
};

} // namespace

class TestScanApplication : public QObject
{
    Q_OBJECT

private slots:
    // main() below gives this process an English system locale: the program's questions
    // still offer Russian buttons.
    void closeQuestionSpeaksRussian()
    {
        // Checks the premise: under a Russian locale, Russian buttons would prove nothing.
        QCOMPARE(QLocale::system().language(), QLocale::English);
        QStringList texts;
        // WhenModal hands over the message box once it appears. Each button's text is read with
        // its '&' mnemonic removed, then Cancel closes the box so that AskYesNoCancel returns.
        WhenModal<QMessageBox>([&texts](QMessageBox* box) {
            for (const QMessageBox::StandardButton button :
                 {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                texts << (box->button(button) ? box->button(button)->text().remove('&')
                                              : QStringLiteral("(missing)"));
            box->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(AskYesNoCancel("Сохранить изменения?"), QMessageBox::Cancel);
        QCOMPARE(texts, (QStringList{"Да", "Нет", "Отмена"}));
    }

    // The toolkit's own file dialog, the one the label preview saves with: no English word.
    void fileDialogSpeaksRussian()
    {
        QFileDialog dialog(nullptr, "Сохранить в PDF", QDir::tempPath(), "PDF (*.pdf)");
        // The non-native dialog is built from Qt widgets, so its labels, buttons and headers can
        // be searched.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList shown;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            shown << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            shown << button->text() << button->toolTip();
        for (const QHeaderView* header : dialog.findChildren<QHeaderView*>()) {
            for (int i = 0; i < header->count(); ++i)
                shown << header->model()->headerData(i, header->orientation()).toString();
        }
        // Any run of three or more Latin letters counts as an English word. The filter string
        // passed in is the one allowed exception.
        static const QRegularExpression englishWord("\\b[A-Za-z]{3,}\\b");
        QStringList english;
        for (const QString& text : shown) {
            if (text != "PDF (*.pdf)" && text.contains(englishWord))
                english << text;
        }
        QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
        // The save button may carry a mnemonic ampersand.
        QVERIFY(shown.contains("Сохранить") || shown.contains("&Сохранить"));
        dialog.close();
    }

    void uncaughtErrorEndsTheHandlerInAnErrorBox_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("server error: its message without the server's call stack")
            << 0 << "ORA-20010: Заказ 17 закрыт\nСтатус: Обработан";
        QTest::newRow("any other error: its text") << 1 << "Row 3 has no column VALUE";
    }
    void uncaughtErrorEndsTheHandlerInAnErrorBox()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        FailingHandler handler([error] {
            if (error == 0)
                throw db::Error("ORA-20010: Заказ 17 закрыт\nСтатус: Обработан", "P0001",
                                "PL/pgSQL function raise_application_error(integer,text) line "
                                "3 at RAISE");
            throw std::runtime_error("Row 3 has no column VALUE");
        });
        MessageBoxRecorder boxes;
        QEvent event(QEvent::User);
        // The application catches what the handler throws, so sendEvent returns false and exactly
        // one error box records the text.
        QVERIFY(!QCoreApplication::sendEvent(&handler, &event));
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(BoxKindName(shown[0].kind), BoxKindName(BoxKind::Error));
        QCOMPARE(shown[0].text, text);
    }
};

int main(int argc, char** argv)
{
    // A machine whose system speaks English.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    // Both variables are set before the application is built, so the system locale it reads is
    // English.
    ScanApplication app(argc, argv);
    TestScanApplication test;
    // qExec runs every private slot of the test class.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScanApplication.moc"
