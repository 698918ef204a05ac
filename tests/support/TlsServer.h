#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL cluster of one test's own that takes TCP connections on localhost with TLS
// only (scripts/pg-sandbox tls), holding the server objects and demo data of server/ in the
// database "scan" and the workstation's service login. Its certificates are made when the
// object is, in a temporary folder: an authority, the server's certificate that authority
// signed (for localhost), and another authority, which signed nothing of this server.
// The cluster stops and its folder goes when the object dies. The constructor throws
// std::runtime_error when something cannot be made or started.
class TlsServer
{
public:
    TlsServer();
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    // The server address of the workstation (a libpq conninfo, as the machine-wide settings
    // carry it): the database "scan" on localhost over TLS, sslmode=verify-full with that
    // certificate as the authority the workstation trusts.
    QString address(const QString& rootCertificate) const;
    // The certificate of the authority that signed the server's, and of one that did not.
    QString authority() const;
    QString otherAuthority() const;

    // Runs SQL as the superuser on the cluster's socket, in the database "scan"; rows as
    // TestDatabase::query gives them. Throws std::runtime_error on a server error.
    QStringList query(const QString& sql) const;

private:
    void makeCertificates();
    void start();

    QTemporaryDir m_dir;
    QString m_cluster;
    int m_port = 0;
};
