/*
 * Brings up a throwaway PostgreSQL cluster that the pg-sandbox script starts in its tls mode. It
 * first makes a certificate authority, a second authority with the same subject, and a server
 * certificate signed by the first. The cluster runs on a free loopback port, receives the server
 * objects with demo data in a database named scan, and is stopped on destruction. address() builds
 * a client conninfo that verifies the server against whichever root certificate is passed in.
 */
#include "support/TlsServer.h"

#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

const QString SourceDir = QStringLiteral(SCAN_SOURCE_DIR);

// Runs a program to its end; its output goes into the error when it fails.
void Run(const QString& program, const QStringList& arguments)
{
    // Merged channels put both stdout and stderr into the error text.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits up to three minutes. A timeout, a crash or a non-zero exit each throws, after the
    // process has been killed and reaped.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error(
            QStringLiteral("%1 %2 failed: %3")
                .arg(program, arguments.join(u' '), QString::fromLocal8Bit(process.readAll()))
                .toStdString());
    }
}

// A TCP port of localhost that nothing listens on now.
int FreePort()
{
    // Binding to port 0 lets the kernel choose an unused port, which getsockname reads back. The
    // socket is closed at once, so the port is only known to be free at that moment; start()
    // allows for this.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("no socket for a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    if (!bound)
        throw std::runtime_error("no free port on localhost");
    return ntohs(address.sin_port);
}

} // namespace

// Under /tmp, as the tests' sandbox: the server's user must reach it, and its socket's path
// must stay short.
TlsServer::TlsServer() : m_dir(QStringLiteral("/tmp/scan-tls-XXXXXX"))
{
    // An invalid folder means the temporary directory could not be created.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for the TLS test server");
    // Run as root, the server runs as the user postgres, who must reach its folder inside.
    if (::geteuid() == 0)
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeGroup | QFile::ExeOther);
    // Order matters: the cluster needs server.crt and server.key, the scan database must exist
    // before install writes into it, and the service step comes last.
    makeCertificates();
    start();
    // m_cluster is a folder path used as the host. libpq treats a host that begins with "/" as a
    // socket directory, so these admin connections use the local socket, not TCP.
    const QString admin =
        QStringLiteral("host=%1 port=%2 user=postgres").arg(m_cluster).arg(m_port);
    TestDatabase::queryAt(admin + QStringLiteral(" dbname=postgres"),
                          QStringLiteral("create database scan"));
    Run(SourceDir + QStringLiteral("/server/install"),
        {admin + QStringLiteral(" dbname=scan"), QStringLiteral("--demo")});
    Run(SourceDir + QStringLiteral("/scripts/pg-sandbox"), {QStringLiteral("service"), m_cluster});
}

TlsServer::~TlsServer()
{
    // There is nothing to stop when no cluster was recorded.
    if (m_cluster.isEmpty())
        return;
    // Failures only produce a warning, so the destructor never throws.
    try {
        Run(SourceDir + QStringLiteral("/scripts/pg-sandbox"), {QStringLiteral("stop"), m_cluster});
    } catch (const std::exception& e) {
        qWarning("could not stop the TLS test server: %s", e.what());
    }
}

void TlsServer::makeCertificates()
{
    const auto file = [this](const char* name) {
        return m_dir.filePath(QString::fromLatin1(name));
    };
    // Self-signed P-256 certificates valid for two days, with unencrypted keys (-nodes) so they
    // can be used without a passphrase.
    const auto authority = [&](const char* name, const QString& subject) {
        Run(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), file(name) + QStringLiteral(".key"), QStringLiteral("-out"),
             file(name) + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-subj"), subject});
    };
    // The other authority bears the same name: it is refused for its signature, not its name.
    authority("authority", QStringLiteral("/CN=Scan test authority"));
    authority("other-authority", QStringLiteral("/CN=Scan test authority"));
    Run(QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
         QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
         QStringLiteral("-nodes"), QStringLiteral("-keyout"), file("server.key"),
         QStringLiteral("-out"), file("server.csr"), QStringLiteral("-subj"),
         QStringLiteral("/CN=localhost")});
    QFile names(file("server.ext"));
    if (!names.open(QIODevice::WriteOnly) ||
        names.write("subjectAltName = DNS:localhost, IP:127.0.0.1, IP:::1\n") < 0)
        throw std::runtime_error("cannot write the server certificate's names");
    names.close();
    // The server certificate is signed only by the first authority, so a client given
    // otherAuthority() fails verification even though the subject names match.
    Run(QStringLiteral("openssl"),
        {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), file("server.csr"),
         QStringLiteral("-CA"), file("authority.crt"), QStringLiteral("-CAkey"),
         file("authority.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
         file("server.crt"), QStringLiteral("-days"), QStringLiteral("2"),
         QStringLiteral("-extfile"), file("server.ext")});
}

void TlsServer::start()
{
    // The port is free when chosen; should something take it before the server does, the
    // next attempt takes another (in a folder of its own: a cluster is made once).
    QString failure;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each attempt gets its own folder, cluster-0 to cluster-4.
        const QString cluster = m_dir.filePath(QStringLiteral("cluster-%1").arg(attempt));
        const int port = FreePort();
        try {
            Run(SourceDir + QStringLiteral("/scripts/pg-sandbox"),
                {QStringLiteral("tls"), cluster, QString::number(port),
                 m_dir.filePath(QStringLiteral("server.crt")),
                 m_dir.filePath(QStringLiteral("server.key"))});
            m_cluster = cluster;
            m_port = port;
            return;
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
            // Stops whatever the failed attempt may have left running; an error here means nothing
            // had started.
            try {
                Run(SourceDir + QStringLiteral("/scripts/pg-sandbox"),
                    {QStringLiteral("stop"), cluster});
            } catch (const std::exception&) {
                // Never started.
            }
        }
    }
    // After five failed attempts, the last attempt's error is thrown.
    throw std::runtime_error(failure.toStdString());
}

QString TlsServer::address(const QString& rootCertificate) const
{
    // The client connects to localhost over TCP, where verify-full checks both the certificate
    // chain against rootCertificate and the host name against the certificate.
    return QStringLiteral("host=localhost port=%1 dbname=scan sslmode=verify-full sslrootcert=%2")
        .arg(m_port)
        .arg(rootCertificate);
}

QString TlsServer::authority() const
{
    return m_dir.filePath(QStringLiteral("authority.crt"));
}

QString TlsServer::otherAuthority() const
{
    return m_dir.filePath(QStringLiteral("other-authority.crt"));
}

QStringList TlsServer::query(const QString& sql) const
{
    // Goes over the cluster's local socket as postgres to the scan database, skipping TLS.
    return TestDatabase::queryAt(
        QStringLiteral("host=%1 port=%2 user=postgres dbname=scan").arg(m_cluster).arg(m_port),
        sql);
}
