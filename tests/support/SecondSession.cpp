/*
 * Holds a libpq connection of its own, registers the user on it and sets the module name in the
 * constructor. lockDocument() opens a transaction on first use and takes the lock inside it, and
 * the lock stays held until commit(). Every statement goes through exec(), which reports server
 * errors as test failures rather than exceptions.
 */
#include "support/SecondSession.h"

#include <QByteArrayList>
#include <QStringList>
#include <QTest>

#include <libpq-fe.h>

#include <vector>

// Keeps libpq out of the header. Its destructor closes the connection even when connecting failed.
struct SecondSession::Connection
{
    PGconn* conn = nullptr;
    ~Connection() { PQfinish(conn); }
};

SecondSession::SecondSession(const QString& conninfo, const QString& login, const QString& password,
                             const QString& module)
    : m_conn(std::make_unique<Connection>())
{
    m_conn->conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(m_conn->conn) != CONNECTION_OK) {
        // After a failed connection nothing is registered, and every later exec() fails the test
        // with "not connected".
        QTest::qFail(PQerrorMessage(m_conn->conn), __FILE__, __LINE__);
        return;
    }
    // The empty notice processor discards server notices instead of letting libpq print them.
    PQsetNoticeProcessor(
        m_conn->conn, [](void*, const char*) {}, nullptr);
    exec(QStringLiteral("select appl_scaner.registration(login$ => $1, password$ => $2)"),
         {login, password});
    exec(QStringLiteral("select dbms_application_info.set_module($1, null)"), {module});
}

SecondSession::~SecondSession() = default;

int SecondSession::lockDocument(qint64 documentId)
{
    // The lock asks to be released on commit, so it has to be taken inside an explicit transaction
    // that this session keeps open.
    if (!m_inTransaction) {
        exec(QStringLiteral("begin"));
        m_inTransaction = true;
    }
    // The result's first column goes through toInt(); the empty string returned after a failure
    // becomes 0.
    return exec(QStringLiteral("select dbms_lock.request(id => $1::integer, timeout => 0, "
                               "release_on_commit => true)"),
                {QString::number(documentId)})
        .toInt();
}

void SecondSession::commit()
{
    if (m_inTransaction)
        exec(QStringLiteral("commit"));
    m_inTransaction = false;
}

QString SecondSession::exec(const QString& sql, const QStringList& params)
{
    if (PQstatus(m_conn->conn) != CONNECTION_OK) {
        QTest::qFail("the second session is not connected", __FILE__, __LINE__);
        return {};
    }
    QByteArrayList values;
    std::vector<const char*> pointers;
    for (const QString& p : params)
        values << p.toUtf8();
    for (const QByteArray& v : values)
        pointers.push_back(v.constData());
    // All parameters are sent as text, with types inferred by the server and results in text
    // format.
    PGresult* res = PQexecParams(m_conn->conn, sql.toUtf8().constData(), int(pointers.size()),
                                 nullptr, pointers.data(), nullptr, nullptr, 0);
    QString first;
    const ExecStatusType status = PQresultStatus(res);
    // Only the first column of the first row is returned; it is empty when there are no rows or
    // the statement fails.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        QTest::qFail(PQerrorMessage(m_conn->conn), __FILE__, __LINE__);
    else if (PQntuples(res) > 0 && PQnfields(res) > 0)
        first = QString::fromUtf8(PQgetvalue(res, 0, 0));
    PQclear(res);
    return first;
}
