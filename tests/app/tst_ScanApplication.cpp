#include "app/ScanApplication.h"
#include "db/Error.h"
#include "support/MessageBoxRecorder.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <stdexcept>

// The program's own application object, so this test has a main() of its own.
namespace {

// An event handler that fails with an error nothing catches.
class FailingHandler : public QObject
{
public:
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
    // main() below gives this process a Russian system locale.
    void standardButtonsSpeakTheSystemLanguage()
    {
        QCOMPARE(QLocale::system().language(), QLocale::Russian);
        QMessageBox box(QMessageBox::Warning, "ZORVEL_SCAN", "Сохранить изменения?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.show();
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Да"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("Нет"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QString("Отмена"));
        box.close();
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
        QVERIFY(!QCoreApplication::sendEvent(&handler, &event));
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(BoxKindName(shown[0].kind), BoxKindName(BoxKind::Error));
        QCOMPARE(shown[0].text, text);
    }
};

int main(int argc, char** argv)
{
    // An operator's machine: the system speaks Russian.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    ScanApplication app(argc, argv);
    TestScanApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScanApplication.moc"
