#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

// Another workstation on the same database: a connection of its own that stays open, with
// a registered user and a module name, so that the program under test meets its document
// locks as it would meet another operator's. Test failures are reported as test failures.
class SecondSession
{
public:
    SecondSession(const QString& conninfo, const QString& login, const QString& password,
                  const QString& module);
    ~SecondSession();
    SecondSession(const SecondSession&) = delete;
    SecondSession& operator=(const SecondSession&) = delete;

    // Opens a transaction if none is open and takes the document's lock as the program
    // does (exclusive, no waiting, released by commit). Returns the lock result.
    int lockDocument(qint64 documentId);
    // Ends the transaction, releasing its locks.
    void commit();

private:
    QString exec(const QString& sql, const QStringList& params = {});

    struct Connection;
    std::unique_ptr<Connection> m_conn;
    bool m_inTransaction = false;
};
