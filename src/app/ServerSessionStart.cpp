/*
 * Opens the database session at program start and loads what the rest of the program reads from
 * it. InitServer logs the start, reads the connection settings, logs on, tags the session with
 * module, log file and client names, logs the server version and loads the two code-value
 * vocabularies. The tray callback is told false at the start and true once the session is tagged.
 * A db::Error failure leaves its text in m_failure and the session logged off.
 */
#include "app/ServerSessionStart.h"

#include "app/ServerSettings.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Session.h"
#include "log/LogFile.h"

#include <QFileInfo>
#include <QRegularExpression>

using db::DataType;

namespace {

// Each statement carries a name and two texts of the same call, a PL/SQL block and a select. Its
// three bind variables are strings.
const db::Statement TagSession{
    QStringLiteral("TagSession"),
    QStringLiteral("begin\n"
                   "dbms_application_info.set_module(:MODULE_NAME,:ACTION_NAME);\n"
                   "dbms_application_info.set_client_info(:USER_NAME);\n"
                   "DOCUMENTS.REGISTER_USER(5056,2);\n"
                   "end;"),
    QStringLiteral("select dbms_application_info.set_module(:MODULE_NAME, :ACTION_NAME), "
                   "dbms_application_info.set_client_info(:USER_NAME), "
                   "DOCUMENTS.REGISTER_USER(5056, 2)"),
    {{QStringLiteral("MODULE_NAME"), DataType::String},
     {QStringLiteral("ACTION_NAME"), DataType::String},
     {QStringLiteral("USER_NAME"), DataType::String}}};

const db::Statement Version{QStringLiteral("Version"), QStringLiteral("select * from v$version"),
                            QStringLiteral("select * from v$version")};

const db::Statement dResponseText{QStringLiteral("dResponse"),
                                  QStringLiteral("SELECT v.CODE, v.VALUE FROM vocabs v WHERE "
                                                 "v.VOCAB_ID = get_vocab_id('ZR_RECL_RESP')"),
                                  QStringLiteral("SELECT v.CODE, v.VALUE FROM vocabs v WHERE "
                                                 "v.VOCAB_ID = get_vocab_id('ZR_RECL_RESP')")};

const db::Statement dReasonText{QStringLiteral("dReason"),
                                QStringLiteral("SELECT v.CODE, v.VALUE FROM vocabs v WHERE "
                                               "v.VOCAB_ID = get_vocab_id('ZR_RECL_REASON')"),
                                QStringLiteral("SELECT v.CODE, v.VALUE FROM vocabs v WHERE "
                                               "v.VOCAB_ID = get_vocab_id('ZR_RECL_REASON')")};

QString moduleName()
{
    return QString::fromUtf16(ServerSessionStart::ModuleName);
}

} // namespace

ServerSessionStart::ServerSessionStart(db::Session& session) : m_session(session) {}

CodeValueList ReadCodeValues(db::Query& query)
{
    CodeValueList rows;
    // Rows are read until eof, each giving CODE as a 64-bit integer and VALUE as text. The query
    // is closed before returning, and an empty result gives an empty list.
    for (query.execute(); !query.eof(); query.next())
        rows.append({query.field(QStringLiteral("CODE")).asInt64(),
                     query.field(QStringLiteral("VALUE")).asString()});
    query.close();
    return rows;
}

CodeValueList ServerSessionStart::readCodeValues(const db::Statement& statement)
{
    db::Query query(m_session, statement);
    return ReadCodeValues(query);
}

QString ServerSessionStart::CutVersionText(const QString& text)
{
    qsizetype cut = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Cuts at the first line break or at a hyphen preceded by a space. "Server 1.2 -
        // Production" becomes "Server 1.2 " with the space kept, while "x-y" stays whole.
        if (c == u'\r' || c == u'\n' || (c == u'-' && i > 0 && text[i - 1] == u' ')) {
            cut = i;
            break;
        }
    }
    return text.left(cut);
}

void ServerSessionStart::tagSession()
{
    db::Query block(m_session, TagSession);
    block.setVariable(QStringLiteral("MODULE_NAME"), moduleName());
    block.setVariable(QStringLiteral("ACTION_NAME"), QFileInfo(LogFile().FileName()).fileName());
    block.setVariable(QStringLiteral("USER_NAME"), QString::fromUtf16(ClientInfo));
    block.execute();
    m_session.commit();
}

QString ServerSessionStart::serverVersion()
{
    try {
        db::Query version(m_session, Version);
        version.execute();
        // A missing version, whether from no row or a database error, gives an empty text, so the
        // start goes on without it.
        return version.eof() ? QString() : CutVersionText(version.field(0).asString());
    } catch (const db::Error&) {
        return {};
    }
}

QString ServerSessionStart::ConnectionFailureText(const QString& reason)
{
    // libpq names the certificate in each of its refusals of one (OpenSSL's "certificate
    // verify failed", its own check of the host name, a missing root certificate file), in
    // English or in its Russian translation.
    static const QRegularExpression certificate(QStringLiteral("certificate|сертификат"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Reasons that do not mention a certificate pass through unchanged. Others get the Russian
    // explanation, a CRLF and then the original reason.
    if (!reason.contains(certificate))
        return reason;
    return QStringLiteral("Сертификат сервера не прошёл проверку: он не подписан центром "
                          "сертификации, которому доверяет рабочее место (sslrootcert в адресе "
                          "сервера), или выдан на другое имя. Соединение прервано, пароль не "
                          "передан. Сообщите администратору.\r\n") +
           reason;
}

bool ServerSessionStart::InitServer(const std::function<void(bool)>& setTrayState)
{
    WriteLogFmt(QStringLiteral("Инициализация сервера %s"), {moduleName()});
    // The tray shows the session as closed until tagging succeeds below.
    setTrayState(false);
    WriteLog(QString());
    WriteLog(QString(80, u'*'));
    WriteLogFmt(QStringLiteral("ЗАПУСК сервера %s"), {moduleName()});

    QString service, user, password;
    // Missing settings end the start before any logon, so there is no session to log off.
    if (!ReadServerSettings(service, user, password)) {
        m_failure = QStringLiteral("Не прописаны данные для запуска сервера");
        WriteLog(m_failure, u'?');
        return false;
    }
    try {
        WriteLogFmt(QStringLiteral("Идет соединение с базой %s ..."), {service});
        m_session.logOn(service, user, password);
        WriteLogFmt(QStringLiteral("Установлена связь с базой %s"), {service});
        tagSession();
        WriteLog(QStringLiteral("Установлено соединение с ") + serverVersion() +
                     QStringLiteral(" на ") + service,
                 u'O');
        // The vocabularies are read only after the tray shows the session as open. m_failure is
        // cleared only on this path.
        setTrayState(true);
        m_responses = readCodeValues(dResponseText);
        m_reasons = readCodeValues(dReasonText);
        m_failure.clear();
        return true;
    } catch (const db::Error& e) {
        // Connection failures go through ConnectionFailureText; other database errors keep the
        // server message as is. Exceptions other than db::Error are not caught here.
        m_failure = e.isConnectionFailure() ? ConnectionFailureText(e.message()) : e.message();
        // A start that failed half-way leaves no session: the next start begins anew.
        m_session.logOff();
        WriteLog(QStringLiteral("Ошибка при подключении к Oracle : (") + service + u',' + user +
                     u')' + e.message(),
                 u'?');
        return false;
    }
}
