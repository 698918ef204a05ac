#include "app/StartUp.h"
#include "app/TdlgLogOn.h"
#include "common/UnsavedChanges.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Session.h"
#include "frame/TFrmScan.h"
#include "support/LogSandbox.h"
#include "support/MessageBoxRecorder.h"
#include "support/SettingsSandbox.h"
#include "support/TestRegistry.h"
#include "support/TlsServer.h"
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

// A script step that ends the run whichever way the logon went: Cancel when the logon
// window is back (refused), or else the main window closed once it is shown, noting that it
// was and running `whileShown` first.
std::function<bool()> EndRunStep(bool& mainShown, std::function<void()> whileShown)
{
    return [&mainShown, whileShown] {
        if (TdlgLogOn* logon = visibleLogon()) {
            logon->findChild<QPushButton*>("sbCancel")->click();
            return true;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFrmScan*>(w) && w->isVisible()) {
                whileShown();
                mainShown = true;
                w->close();
                return true;
            }
        }
        return false;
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
    QString m_items; // the order's items before the test

    // The order's items as the server holds them (committed).
    QString itemsOnServer() const
    {
        return m_fx->database().scalar("select count(*) from documents_tree where parent_id = " +
                                       m_order + " and documents.kind_of(document_id) = 'ZAKAZ'");
    }

    // Work of the session not yet committed, as the workstation does it: an item without a
    // barcode added to the order (OAddBarcode). True when the server added it.
    bool addItemInTheSession(TFrmScan& window) const
    {
        db::Query add(window.session());
        add.setText("select * from appl_scaner.add_barcode(id_order_usl$ => " + m_order +
                    ", barcode$ => '0', id_nom$ => null)");
        add.execute();
        return add.field(u"RESULT").asInteger() > 0;
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<WorkstationFixture>();
        m_order = m_fx->database().scalar(
            "select document_id from documents_tree where doc_descr = 'Школа №17'");
        m_items = itemsOnServer();
    }
    void cleanup() { m_fx.reset(); }

    void answers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("itemsAdded");
        QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << 1;
        QTest::newRow("no rolls back") << int(QMessageBox::No) << true << 0;
        QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << false << 0;
    }
    void answers()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(int, itemsAdded);
        TFrmScan window;
        QCOMPARE(window.RegisterUser("operator", "operator"), 0);
        window.show();
        QVERIFY(addItemInTheSession(window));
        Only<UnsavedChanges>(&window).markUnsaved();

        MessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        window.close();
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(boxes.takeOnlyText(), QString("Сохранить изменения?"));
        QCOMPARE(itemsOnServer().toInt(), m_items.toInt() + itemsAdded);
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
            "create constraint trigger refuse_items_at_commit after insert on documents_tree "
            "deferrable initially deferred for each row "
            "when (new.parent_id = " +
            m_order + ") execute function refuse_at_commit()");
        TFrmScan window;
        QCOMPARE(window.RegisterUser("operator", "operator"), 0);
        window.show();
        QVERIFY(addItemInTheSession(window));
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
        QCOMPARE(itemsOnServer(), m_items);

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

// The logon over TLS, against a server of the test's own whose certificates are made now
// (TlsServer): with the authority that signed the server's certificate in the address
// (sslmode=verify-full, sslrootcert) the operator logs on over an encrypted session; with
// another authority's the server is refused before anything is sent, in a box that says
// the server's certificate was not accepted.
class TestEncryptedLogon : public QObject
{
    Q_OBJECT

    std::unique_ptr<TlsServer> m_server;
    std::unique_ptr<SettingsSandbox> m_settings;
    std::unique_ptr<LogSandbox> m_log;

    static int run()
    {
        return RunStartUp([] { return std::make_unique<TFrmScan>(); });
    }

    // The sessions of the service login on the server, each with whether it is encrypted.
    QStringList serviceSessions() const
    {
        return m_server->query("select s.ssl from pg_stat_activity a join pg_stat_ssl s "
                               "using (pid) where a.usename = 'scan_service'");
    }

private slots:
    void initTestCase()
    {
        try {
            m_server = std::make_unique<TlsServer>();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
    void cleanupTestCase() { m_server.reset(); }
    void init()
    {
        m_settings = std::make_unique<SettingsSandbox>();
        m_log = std::make_unique<LogSandbox>();
    }
    void cleanup()
    {
        QTRY_VERIFY(noWindowLeft());
        m_log.reset();
        m_settings.reset();
    }

    void trustedCertificateLogsOnEncrypted()
    {
        m_settings->setServerSettings(m_server->address(m_server->authority()),
                                      TestDatabase::serviceLogin(), QString());
        MessageBoxRecorder boxes;
        bool mainShown = false;
        QStringList sessions;
        QString failure;
        Script script({
            LogOnStep("operator", "operator"),
            EndRunStep(mainShown,
                       [&] {
                           try {
                               sessions = serviceSessions();
                           } catch (const std::exception& e) {
                               failure = QString::fromStdString(e.what());
                           }
                       }),
        });
        const int exitCode = run();
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).text));
        QCOMPARE(exitCode, 0);
        QVERIFY(mainShown);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(sessions, QStringList{"t"}); // the workstation's one session, encrypted
    }

    void untrustedCertificateIsRefusedWithABox()
    {
        m_settings->setServerSettings(m_server->address(m_server->otherAuthority()),
                                      TestDatabase::serviceLogin(), QString());
        MessageBoxRecorder boxes;
        bool mainShown = false;
        Script script({LogOnStep("operator", "operator"), EndRunStep(mainShown, [] {})});
        const int exitCode = run();
        QVERIFY(!mainShown);
        QCOMPARE(exitCode, 1);
        QCOMPARE(script.done(), 2);
        const QString text = boxes.takeOnlyText();
        QVERIFY2(text.startsWith("Нет связи с сервером базы данных. Повторите позже.\r\n"
                                 "Сертификат сервера не прошёл проверку: ") &&
                     text.contains("Сообщите администратору.\r\n") &&
                     text.contains("certificate verify failed"),
                 qPrintable(text));
        QVERIFY(serviceSessions().isEmpty());
        QVERIFY(
            !LogSandbox::lines(m_log->mainLogPath()).filter("certificate verify failed").isEmpty());
    }

    // The server takes no connection without TLS, so the address must ask for it.
    void connectionWithoutTlsIsRefused()
    {
        db::Session session;
        try {
            session.logOn(m_server->address(m_server->authority()) + " sslmode=disable",
                          TestDatabase::serviceLogin(), QString());
            QFAIL("connected without TLS");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains("no encryption"), qPrintable(e.message()));
        }
    }
};

SCAN_TEST_CLASS(TestStartUp)
SCAN_TEST_CLASS(TestCloseQuestion)
SCAN_TEST_CLASS(TestEncryptedLogon)
#include "tst_StartUp.moc"
