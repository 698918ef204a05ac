/*
 * Each TestDatabase gets a uniquely named database, copied from a template on the server that
 * SCAN_TEST_PG names, and drops it on destruction. run() opens a fresh connection for every call,
 * so no session state carries from one query to the next. The static helpers report errors as
 * std::runtime_error, while query() turns them into test failures.
 */
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

// These deleters let unique_ptr close connections and free results on every path, including the
// throws in run().
struct ConnCloser
{
    void operator()(PGconn* conn) const { PQfinish(conn); }
};
struct ResultClearer
{
    void operator()(PGresult* res) const { PQclear(res); }
};
using Conn = std::unique_ptr<PGconn, ConnCloser>;
using Result = std::unique_ptr<PGresult, ResultClearer>;

Conn connect(const QString& conninfo)
{
    // PQconnectdb returns an object even when the connection fails, so the status check decides
    // the outcome and Conn still frees the failed object.
    Conn conn(PQconnectdb(conninfo.toUtf8().constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        throw std::runtime_error("cannot connect to the test server (" + conninfo.toStdString() +
                                 "): " + PQerrorMessage(conn.get()));
    }
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    return conn;
}

QStringList run(const QString& conninfo, const QString& sql)
{
    Conn conn = connect(conninfo);
    // PQexec accepts several statements separated by semicolons, as the constructor's privilege
    // grant uses; only the last statement's result comes back.
    Result res(PQexec(conn.get(), sql.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("test SQL failed: " + std::string(PQerrorMessage(conn.get())) +
                                 "\n" + sql.toStdString());
    QStringList rows;
    for (int r = 0; r < PQntuples(res.get()); ++r) {
        QStringList cols;
        for (int c = 0; c < PQnfields(res.get()); ++c)
            cols << QString::fromUtf8(PQgetvalue(res.get(), r, c));
        // Example: the row (1, 'x') becomes "1|x". A NULL cell comes back as empty text, the same
        // as ''.
        rows << cols.join(u'|');
    }
    return rows;
}

const char* templateOf(TestDatabase::Content content)
{
    switch (content) {
    case TestDatabase::Content::Empty:
        return "scan_empty";
    case TestDatabase::Content::Demo:
        return "scan_demo";
    case TestDatabase::Content::Blank:
        break;
    }
    // Blank copies template0.
    return "template0";
}

} // namespace

QString TestDatabase::serverConninfo()
{
    const QString conninfo = qEnvironmentVariable("SCAN_TEST_PG");
    if (conninfo.isEmpty())
        throw std::runtime_error("SCAN_TEST_PG is not set: run the tests through ctest or "
                                 "scripts/test, which start the database sandbox");
    return conninfo;
}

TestDatabase::TestDatabase(Content content)
{
    // The atomic counter keeps names apart within one process, and the pid keeps them apart
    // between test programs. Example: application "Tst-Orders" with pid 4321, on its third
    // database, gives t_tstorders_4321_2.
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("t_%1_%2_%3")
                 .arg(QCoreApplication::applicationName().toLower().remove(
                     QRegularExpression("[^a-z0-9_]")))
                 .arg(QCoreApplication::applicationPid())
                 .arg(counter++);
    const QString admin = serverConninfo() + QStringLiteral(" dbname=postgres");
    // A leftover database of the same name is dropped with FORCE, which also ends any sessions
    // still using it.
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, templateOf(content)));
    // What a test makes for the program's session to work on is the login's to use; the
    // server's own objects keep their grants.
    // (Stand-ins of server functions run as the server's owner: it may use them too.)
    run(adminConninfo(),
        QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT ALL ON TABLES TO %1, scan_owner;"
                       "ALTER DEFAULT PRIVILEGES GRANT ALL ON SEQUENCES TO %1, scan_owner")
            .arg(serviceLogin()));
}

TestDatabase::~TestDatabase()
{
    // Failures are caught and only logged as a warning, so the destructor never throws.
    try {
        run(serverConninfo() + QStringLiteral(" dbname=postgres"),
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const std::exception& e) {
        qWarning("could not drop test database %s: %s", qPrintable(m_name), e.what());
    }
}

QString TestDatabase::serviceLogin()
{
    return QStringLiteral("scan_service"); // made by scripts/pg-sandbox templates
}

QString TestDatabase::conninfo() const
{
    QString server = serverConninfo();
    // Strips any user= setting so the service login can take its place. Example: "host=h port=5
    // user=admin" becomes "host=h port=5 user=scan_service dbname=t_x_1_0".
    server.remove(QRegularExpression(QStringLiteral("(^|\\s)user=\\S*")));
    return server + QStringLiteral(" user=") + serviceLogin() + QStringLiteral(" dbname=") + m_name;
}

QString TestDatabase::adminConninfo() const
{
    // Keeps the user from SCAN_TEST_PG, which the query() documentation treats as the superuser.
    return serverConninfo() + QStringLiteral(" dbname=") + m_name;
}

QStringList TestDatabase::queryAt(const QString& conninfo, const QString& sql)
{
    return run(conninfo, sql);
}

QStringList TestDatabase::query(const QString& sql) const
{
    // A thrown error becomes a test failure and an empty list.
    try {
        return run(adminConninfo(), sql);
    } catch (const std::exception& e) {
        QTest::qFail(e.what(), __FILE__, __LINE__);
        return {};
    }
}

QString TestDatabase::scalar(const QString& sql) const
{
    const QStringList rows = query(sql);
    // The value is cut at the first '|', so a first column that itself contains '|' comes back
    // shortened.
    return rows.isEmpty() ? QString() : rows.first().section(u'|', 0, 0);
}
