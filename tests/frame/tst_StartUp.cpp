#include "app/StartUp.h"
#include "app/TdlgLogOn.h"
#include "common/UnsavedChanges.h"
#include "db/Query.h"
#include "frame/TFrmScan.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestRegistry.h"
#include "support/WindowTestHelpers.h"
#include "support/WorkstationFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Steps a script through the windows of a modal run: each tick runs the current step,
// which returns true when it is done.
class Script : public QObject
{
public:
    explicit Script(QList<std::function<bool()>> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_next < m_steps.size() && m_steps[m_next]())
                ++m_next;
        });
        m_timer.start();
    }
    int done() const { return static_cast<int>(m_next); }

private:
    QList<std::function<bool()>> m_steps;
    qsizetype m_next = 0;
    QTimer m_timer;
};

TdlgLogOn* visibleLogon()
{
    auto* logon = qobject_cast<TdlgLogOn*>(QApplication::activeModalWidget());
    return logon && logon->isVisible() ? logon : nullptr;
}

void fill(TdlgLogOn* logon, const QString& login, const QString& password)
{
    logon->findChild<QLineEdit*>("eLogin")->setText(login);
    logon->findChild<QLineEdit*>("ePassword")->setText(password);
}

bool noWindowLeft()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return false;
    }
    return true;
}

// A script step: fills the logon window and presses OK.
std::function<bool()> LogOnStep(const QString& login, const QString& password)
{
    return [login, password] {
        TdlgLogOn* logon = visibleLogon();
        if (logon) {
            fill(logon, login, password);
            logon->findChild<QPushButton*>("sbOK")->click();
        }
        return logon != nullptr;
    };
}

// A script step: presses Cancel in the logon window.
std::function<bool()> CancelStep()
{
    return [] {
        TdlgLogOn* logon = visibleLogon();
        if (logon)
            logon->findChild<QPushButton*>("sbCancel")->click();
        return logon != nullptr;
    };
}

// A script step: closes the main window once it is shown, noting that it was.
std::function<bool()> CloseMainWindowStep(bool& shown)
{
    return [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFrmScan*>(w) && w->isVisible()) {
                shown = true;
                w->close();
                return true;
            }
        }
        return false;
    };
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

    std::unique_ptr<WorkstationFixture> m_fx;

    static int run()
    {
        return RunStartUp([] { return std::make_unique<TFrmScan>(); });
    }

private slots:
    void init() { m_fx = std::make_unique<WorkstationFixture>(); }
    void cleanup()
    {
        QTRY_VERIFY(noWindowLeft());
        m_fx.reset();
    }

    void cancelEndsWithExitCode1()
    {
        Script script({[] {
            TdlgLogOn* logon = visibleLogon();
            if (logon)
                QTest::keyClick(logon, Qt::Key_Escape);
            return logon != nullptr;
        }});
        MessageBoxRecorder boxes;
        QCOMPARE(run(), 1);
        QCOMPARE(script.done(), 1);
        QVERIFY(boxes.shown().isEmpty());
        // Nobody was registered on the server.
        QVERIFY(m_fx->logLines().filter("GetOrderList").isEmpty());
    }

    void wrongPasswordThenRightOne()
    {
        MessageBoxRecorder boxes;
        QString passwordShownAgain;
        bool passwordFocused = false;
        bool mainShown = false;
        Script script({
            LogOnStep("operator", "wrong"),
            [&] {
                TdlgLogOn* logon = visibleLogon();
                if (logon) {
                    passwordShownAgain = logon->password();
                    passwordFocused =
                        QApplication::focusWidget() == logon->findChild<QLineEdit*>("ePassword");
                    logon->findChild<QLineEdit*>("ePassword")->setText("operator");
                    QTest::keyClick(logon->findChild<QLineEdit*>("ePassword"), Qt::Key_Return);
                }
                return logon != nullptr;
            },
            CloseMainWindowStep(mainShown),
        });
        QCOMPARE(run(), 0);
        QCOMPARE(script.done(), 3);
        QCOMPARE(boxes.takeOnlyText(), QString("Неверный пользователь или пароль! Повторите"));
        QCOMPARE(passwordShownAgain, QString("wrong"));
        QVERIFY(passwordFocused);
        QVERIFY(mainShown);
    }

    // The passwords typed at logon reach neither the log, nor a box, nor the settings the
    // program writes.
    void typedPasswordsAreWrittenNowhere()
    {
        const QString secret = QStringLiteral("Тайна'; --%_x9");
        MessageBoxRecorder boxes;
        bool mainShown = false;
        Script script({
            LogOnStep("operator", secret),
            LogOnStep("operator", "operator"),
            CloseMainWindowStep(mainShown),
        });
        QCOMPARE(run(), 0);
        QCOMPARE(script.done(), 3);
        QVERIFY(mainShown);
        for (const ShownBox& box : boxes.takeShown())
            QVERIFY2(!box.text.contains(secret), qPrintable(box.text));
        int files = 0;
        for (const QString& root : {m_fx->log().root(), m_fx->settings().path()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                ++files;
                QVERIFY2(!bytes.contains(secret.toUtf8()) &&
                             !bytes.contains(secret.toLocal8Bit()) &&
                             !QString::fromUtf8(bytes).contains(secret),
                         qPrintable(file.fileName()));
            }
        }
        QVERIFY(files >= 2); // the log and the logon's settings were written
    }

    // A server that cannot be reached is not a wrong password: the attempt says so with the
    // reason, and the next attempt connects anew, so the operator goes on once it is back.
    void unreachableServerIsSaidAndTriedAgain()
    {
        const QString conninfo = m_fx->database().conninfo();
        m_fx->setServerSettings(conninfo + " dbname=no_such_database", TestDatabase::serviceLogin(),
                                QString());
        MessageBoxRecorder boxes;
        QStringList shownAfterFirst;
        bool mainShown = false;
        Script script({
            LogOnStep("operator", "operator"),
            [&] {
                TdlgLogOn* logon = visibleLogon();
                if (logon) {
                    for (const ShownBox& box : boxes.takeShown())
                        shownAfterFirst << box.text;
                    // The server is back.
                    m_fx->setServerSettings(conninfo, TestDatabase::serviceLogin(), QString());
                    logon->findChild<QPushButton*>("sbOK")->click();
                }
                return logon != nullptr;
            },
            CloseMainWindowStep(mainShown),
        });
        QCOMPARE(run(), 0);
        QVERIFY(mainShown);
        QCOMPARE(shownAfterFirst.size(), 1);
        QVERIFY2(shownAfterFirst[0].startsWith("Нет связи с сервером базы данных. Повторите "
                                               "позже.\r\n") &&
                     shownAfterFirst[0].contains("no_such_database"),
                 qPrintable(shownAfterFirst[0]));
        QVERIFY(boxes.shown().isEmpty());
    }

    void missingSettingsAreSaid()
    {
        m_fx->removeServerSettings();
        MessageBoxRecorder boxes;
        Script script({
            LogOnStep("operator", "operator"),
            CancelStep(),
        });
        QCOMPARE(run(), 1);
        QCOMPARE(boxes.takeOnlyText(), QString("Нет связи с сервером базы данных. Повторите "
                                               "позже.\r\nНе прописаны данные для запуска "
                                               "сервера"));
    }
};

class TestCloseQuestion : public QObject
{
    Q_OBJECT

    std::unique_ptr<WorkstationFixture> m_fx;
    QString m_order;

    QString nameOnServer() const
    {
        return m_fx->database().scalar("select doc_descr from documents_tree where document_id = " +
                                       m_order);
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<WorkstationFixture>();
        m_order = m_fx->database().scalar(
            "select document_id from documents_tree where doc_descr = 'Школа №17'");
    }
    void cleanup() { m_fx.reset(); }

    void answers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("serverName");
        QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << "Изменено";
        QTest::newRow("no rolls back") << int(QMessageBox::No) << true << "Школа №17";
        QTest::newRow("cancel keeps the window")
            << int(QMessageBox::Cancel) << false << "Школа №17";
    }
    void answers()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, serverName);
        TFrmScan window;
        QCOMPARE(window.RegisterUser("operator", "operator"), 0);
        window.show();
        db::Query change(window.session());
        change.setText("update documents_tree set doc_descr = 'Изменено' where document_id = " +
                       m_order);
        change.execute();
        Only<UnsavedChanges>(&window).markUnsaved();

        MessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        window.close();
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(boxes.takeOnlyText(), QString("Сохранить изменения?"));
        QCOMPARE(nameOnServer(), serverName);
        QCOMPARE(Only<UnsavedChanges>(&window).saved(), answer == QMessageBox::Yes);
        Only<UnsavedChanges>(&window).markSaved();
        window.close();
    }

    // Yes whose commit the server refuses keeps the window open and the changes counted as
    // unsaved; the refusal is shown.
    void refusedCommitKeepsTheWindow()
    {
        m_fx->database().exec(
            "create function refuse_at_commit() returns trigger language plpgsql as "
            "$$ begin raise exception 'ORA-20010: сохранение запрещено'; end $$; "
            "create constraint trigger refuse_names_at_commit after update on documents_tree "
            "deferrable initially deferred for each row "
            "when (new.doc_descr = 'Изменено') execute function refuse_at_commit()");
        TFrmScan window;
        QCOMPARE(window.RegisterUser("operator", "operator"), 0);
        window.show();
        db::Query change(window.session());
        change.setText("update documents_tree set doc_descr = 'Изменено' where document_id = " +
                       m_order);
        change.execute();
        Only<UnsavedChanges>(&window).markUnsaved();

        MessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::Yes);
        window.close();
        QVERIFY(window.isVisible());
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, QString("Сохранить изменения?"));
        QCOMPARE(shown[1].kind, BoxKind::Error);
        QVERIFY2(shown[1].text.contains("ORA-20010: сохранение запрещено"),
                 qPrintable(shown[1].text));
        QVERIFY(!Only<UnsavedChanges>(&window).saved());
        QCOMPARE(nameOnServer(), QString("Школа №17"));

        // The window still closes through its own path afterwards.
        boxes.queueAnswer(QMessageBox::No);
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(boxes.takeOnlyText(), QString("Сохранить изменения?"));
    }

    void savedWindowClosesWithoutAQuestion()
    {
        TFrmScan window;
        window.show();
        MessageBoxRecorder boxes;
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(boxes.shown().isEmpty());
    }
};

SCAN_TEST_CLASS(TestStartUp)
SCAN_TEST_CLASS(TestCloseQuestion)
#include "tst_StartUp.moc"
