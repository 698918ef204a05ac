/*
 * Drives ServerSessionStart and UserRegistration against a workstation fixture that supplies a
 * database, server settings and a log. Each test gets a fresh fixture in init and opens a session
 * through InitServer. It then checks the session's state, the calls to the tray callback, the log
 * lines and what the database reports. CutVersionText and ConnectionFailureText are checked on
 * their own through data rows. Log lines are compared through marked, which drops the time stamp
 * and keeps only the mark character and the text.
 */
#include "app/ServerSessionStart.h"
#include "app/UserRegistration.h"
#include "db/Query.h"
#include "db/Session.h"
#include "support/TestRegistry.h"
#include "support/WorkstationFixture.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// The log lines without their time stamps: mark + text.
QStringList marked(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) {
        // A stamped line is taken to have its mark at index 0, a blank at index 1 and its text
        // from index 23. For example, a 30-character line becomes its first character, '|', and
        // its last 7 characters. Shorter lines, such as the empty separator line, pass through
        // unchanged.
        if (line.size() > 23 && line[1] == u' ')
            out << line.left(1) + u'|' + line.mid(23);
        else
            out << line;
    }
    return out;
}

} // namespace

class TestSessionStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<WorkstationFixture> m_fx;
    // Every connection state passed to the tray callback, in call order; init clears it, so each
    // test sees only its own calls.
    QList<bool> m_tray;

    // Wraps InitServer so that each call records the tray states into m_tray; the session argument
    // is not used.
    bool initServer(db::Session& session, ServerSessionStart& start)
    {
        Q_UNUSED(session);
        return start.InitServer([this](bool connected) { m_tray << connected; });
    }

private slots:
    void init()
    {
        // A fresh fixture for each test, so settings removed or replaced by one test don't reach
        // the next; cleanup destroys it before the next init.
        m_fx = std::make_unique<WorkstationFixture>();
        m_tray.clear();
    }
    void cleanup() { m_fx.reset(); }

    void opensTagsAndLogsTheSession()
    {
        db::Session session;
        ServerSessionStart start(session);
        QVERIFY(initServer(session, start));
        QVERIFY(session.isConnected());
        // The tray is told false first, then true once the connection is up.
        QCOMPARE(m_tray, (QList<bool>{false, true}));

        const QString service = m_fx->database().conninfo();
        const QStringList log = marked(m_fx->logLines());
        const QStringList expected{
            " |Инициализация сервера Обработка услуг ЗР",
            "",
            " |" + QString(80, u'*'),
            " |ЗАПУСК сервера Обработка услуг ЗР",
            " |Идет соединение с базой " + service + " ...",
            " |Установлена связь с базой " + service,
        };
        // The first log line is skipped, and the following lines must match in order. The line
        // after them is the connection line; value gives an empty string if it is missing, so the
        // check fails instead of reading past the end.
        QCOMPARE(log.mid(1, expected.size()), expected);
        const QString connected = log.value(1 + expected.size());
        QVERIFY2(connected.startsWith("O|Установлено соединение с PostgreSQL 15"),
                 qPrintable(connected));
        QVERIFY(connected.endsWith(" на " + service));
        // The version part of the connection line must already be cut by CutVersionText, so no ' -
        // ' remains.
        QVERIFY2(!connected.contains(" - "), "the version is cut before its first ' -'");

        // What the database administrator sees of the session.
        const QString action = QFileInfo(m_fx->log().mainLogPath()).fileName();
        // The session tags itself with a module, an action (the main log file's name) and client
        // info, which the test reads back from the database's session view.
        QCOMPARE(m_fx->database().query(
                     "select module, action, client_info from dbms_application_info.\"v$session\" "
                     "where module is not null"),
                 QStringList{"Обработка услуг ЗР|" + action + "|MASTER/Ядро системы"});

        // The vocabularies of the item editor.
        QCOMPARE(start.dResponse().size(),
                 m_fx->database()
                     .scalar("select count(*) from vocabs where vocab_id = "
                             "get_vocab_id('ZR_RECL_RESP')")
                     .toInt());
        // dReason is only checked not to be empty, while dResponse must match the row count of its
        // vocabulary.
        QVERIFY(!start.dReason().isEmpty());
    }

    void missingSettingsLeaveTheSessionClosed()
    {
        // Without server settings InitServer fails before connecting: the tray gets only false,
        // and the last log line is the missing-settings message.
        m_fx->removeServerSettings();
        db::Session session;
        ServerSessionStart start(session);
        QVERIFY(!initServer(session, start));
        QVERIFY(!session.isConnected());
        QCOMPARE(m_tray, QList<bool>{false});
        QCOMPARE(marked(m_fx->logLines()).last(),
                 QString("?|Не прописаны данные для запуска сервера"));

        // Every logon attempt then fails.
        UserRegistration registration(session, [] {});
        // On a session that never connected, RegisterUser returns -100, and the log line shows the
        // failure came from GetOrderList.
        QCOMPARE(registration.RegisterUser("operator", "operator"), -100);
        QVERIFY(marked(m_fx->logLines()).last().startsWith(" |GetOrderList : "));
    }

    void unreachableServerIsLoggedNotShown_data()
    {
        QTest::addColumn<QString>("service");
        // A socket path that doesn't exist and a bare name that isn't a key=value connect string
        // must both fail to connect.
        QTest::newRow("no such server") << "host=/nonexistent-scan-test port=1 dbname=x";
        QTest::newRow("not a connect string of ours") << "ORCL";
    }
    void unreachableServerIsLoggedNotShown()
    {
        QFETCH(QString, service);
        // The password is a distinctive text, so the whole log can be searched for it afterwards.
        m_fx->setServerSettings(service, "svc", "secret-password");
        db::Session session;
        ServerSessionStart start(session);
        QVERIFY(!initServer(session, start));
        QCOMPARE(m_tray, QList<bool>{false});
        const QStringList log = marked(m_fx->logLines());
        // value(0) gives an empty string when no line matches; startsWith then fails and prints
        // that string.
        const QString failure = log.filter("Ошибка при подключении").value(0);
        QVERIFY2(failure.startsWith("?|Ошибка при подключении к Oracle : (" + service + ",svc)"),
                 qPrintable(failure));
        // The failure line must carry a reason after the service-and-user prefix.
        QVERIFY(failure.size() >
                QString("?|Ошибка при подключении к Oracle : (" + service + ",svc)").size());
        QVERIFY2(!m_fx->logLines().join('\n').contains("secret-password"),
                 "the password is never logged");
    }

    void versionTextIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cut");
        // The text is cut at the first blank followed by a dash, and the blank is kept. A line
        // break that comes earlier cuts first, so 'Version 1\nmore - x' keeps only 'Version 1'.
        QTest::newRow("dash after blank")
            << "Oracle Database 11g Release 11.2.0.4.0 - 64bit Production"
            << "Oracle Database 11g Release 11.2.0.4.0 ";
        QTest::newRow("line break first") << "Version 1\nmore - x"
                                          << "Version 1";
        // A dash with no blank before it, as in a version number, is no cut point; text with
        // neither cut point, even an empty one, comes back whole.
        QTest::newRow("dash inside a word stays") << "PostgreSQL 15.2-1 build"
                                                  << "PostgreSQL 15.2-1 build";
        QTest::newRow("nothing to cut") << "Plain"
                                        << "Plain";
        QTest::newRow("empty") << ""
                               << "";
    }
    void versionTextIsCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, cut);
        QCOMPARE(ServerSessionStart::CutVersionText(text), cut);
    }

    // A refused server certificate is said in the operator's words before libpq's reason;
    // any other failure is libpq's reason alone.
    void refusedCertificateIsSaid_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("certificate");
        QTest::newRow("another authority")
            << "connection to server at \"db\" (10.0.0.5), port 5432 failed: SSL error: "
               "certificate verify failed"
            << true;
        QTest::newRow("another host name")
            << "connection to server at \"db\" (10.0.0.5), port 5432 failed: server "
               "certificate for \"other.example\" does not match host name \"db\""
            << true;
        // The certificate case must also be recognised in a libpq message written in Russian.
        QTest::newRow("libpq in Russian")
            << "подключиться к серверу \"db\" (10.0.0.5), порту 5432 не удалось: сертификат "
               "сервера для \"other.example\" не соответствует имени сервера \"db\""
            << true;
        // A missing root certificate file counts as a refused certificate too.
        QTest::newRow("no root certificate file")
            << "root certificate file \"/etc/scan/root.crt\" does not exist" << true;
        QTest::newRow("server down")
            << "connection to server at \"db\" (10.0.0.5), port 5432 failed: Connection refused"
            << false;
    }
    void refusedCertificateIsSaid()
    {
        QFETCH(QString, reason);
        QFETCH(bool, certificate);
        const QString text = ServerSessionStart::ConnectionFailureText(reason);
        // Together these three checks mean that a certificate failure is the prefix followed by
        // the unchanged reason, and any other failure is the reason alone.
        QVERIFY(text.endsWith(reason));
        QCOMPARE(text.startsWith("Сертификат сервера не прошёл проверку: "), certificate);
        QCOMPARE(text == reason, !certificate);
    }

    void registrationResults_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << "operator"
                                        << "operator" << true;
        QTest::newRow("wrong password") << "operator"
                                        << "nope" << false;
        QTest::newRow("unknown login") << "nobody"
                                       << "x" << false;
        QTest::newRow("blocked account") << "blocked"
                                         << "blocked" << false;
        // A trailing blank must make the logon fail, so the password is not trimmed before it is
        // checked.
        QTest::newRow("password sent as typed") << "operator"
                                                << "operator " << false;
    }
    void registrationResults()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        db::Session session;
        ServerSessionStart start(session);
        QVERIFY(initServer(session, start));
        int pickerLoads = 0;
        UserRegistration registration(session, [&pickerLoads] { ++pickerLoads; });
        const int result = registration.RegisterUser(login, password);
        QCOMPARE(result == 0, accepted);
        // Any result other than 0 counts as a rejection here; -100 marks a failure while loading
        // the lists, which none of these rows may cause.
        QVERIFY(result != -100);
        // The lists load whatever the result.
        QCOMPARE(pickerLoads, 1);
        // The competitor list is filled even when the logon is rejected.
        QVERIFY(!registration.dConcurent().isEmpty());
    }

    void registrationSurvivesRollbackAndPicksTheBranch()
    {
        db::Session session;
        ServerSessionStart start(session);
        QVERIFY(initServer(session, start));
        UserRegistration registration(session, [] {});
        QCOMPARE(registration.RegisterUser("sever", "sever"), 0);
        // The rollback must not undo what RegisterUser set up in the session: the user's branch is
        // still readable afterwards, and it is 2 for this login.
        session.rollback();
        db::Query who(session);
        who.setText("select appl_user.get_user_filial(documents.get_user_id()) as filial");
        who.execute();
        QCOMPARE(who.field("FILIAL").asInteger(), 2);

        // The competitors are those of branch 2, and they stay as first read.
        const QStringList expected =
            m_fx->database().query("select dt.document_id || '|' || "
                                   "documents.get_doc_descr(dt.document_id) from documents_tree dt "
                                   "where dt.dockind_id = get_kind_id('CONCURENT') and "
                                   "documents.get_num(dt.document_id, 'FILIAL') = 2 "
                                   "and documents.get_num(dt.document_id, 'IS_PUBLIC') = 1 and "
                                   "documents.status_of(dt.document_id) = 'CONCURENT_ACTIVE' "
                                   "order by 1");
        QStringList got;
        for (const CodeValue& c : registration.dConcurent())
            got << QString::number(c.code) + u'|' + c.value;
        got.sort();
        QCOMPARE(got, expected);
        // After a second logon as another user, the list still has the size of branch 2's list.
        QCOMPARE(registration.RegisterUser("operator", "operator"), 0);
        QCOMPARE(registration.dConcurent().size(), expected.size());
    }

    // Without a branch row the competitors are those of branch 1.
    void noBranchRowMeansBranch1()
    {
        // dual becomes a view with no rows, so any lookup that selects from it finds none.
        m_fx->database().exec("create or replace view dual as select 'X'::varchar(1) as dummy "
                              "where false");
        db::Session session;
        ServerSessionStart start(session);
        QVERIFY(initServer(session, start));
        UserRegistration registration(session, [] {});
        QCOMPARE(registration.RegisterUser("sever", "sever"), 0);
        const QStringList expected =
            m_fx->database().query("select dt.document_id || '|' || "
                                   "documents.get_doc_descr(dt.document_id) from documents_tree dt "
                                   "where dt.dockind_id = get_kind_id('CONCURENT') and "
                                   "documents.get_num(dt.document_id, 'FILIAL') = 1 "
                                   "and documents.get_num(dt.document_id, 'IS_PUBLIC') = 1 and "
                                   "documents.status_of(dt.document_id) = 'CONCURENT_ACTIVE' "
                                   "order by 1");
        // A non-empty expected list rules out a pass where both lists are simply empty.
        QVERIFY(!expected.isEmpty());
        QStringList got;
        for (const CodeValue& c : registration.dConcurent())
            got << QString::number(c.code) + u'|' + c.value;
        got.sort();
        QCOMPARE(got, expected);
    }

    void failureInTheListsIsMinus100()
    {
        db::Session session;
        ServerSessionStart start(session);
        QVERIFY(initServer(session, start));
        // The picker callback throws, so RegisterUser must return -100 and log GetOrderList with
        // the exception's message.
        UserRegistration registration(session, [] { throw std::runtime_error("picker is gone"); });
        QCOMPARE(registration.RegisterUser("operator", "operator"), -100);
        // mid(23) is the same offset marked uses, and it leaves only the text after the time
        // stamp.
        QCOMPARE(m_fx->logLines().last().mid(23), QString("GetOrderList : picker is gone"));
    }
};

SCAN_TEST_CLASS(TestSessionStart)
#include "tst_SessionStart.moc"
