#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Driver;
class Error;
class Query;

// The one database session of the program. A transaction is always open while connected;
// nothing is committed until commit(). A statement that fails undoes only itself.
// Destroying the session, or logging off, rolls back what was not committed.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The name the server shows for this session; takes effect at the next logOn.
    void setApplicationName(const QString& name) { m_applicationName = name; }

    // The connect string picks the driver: a PostgreSQL URI ("postgresql://host/db") or a
    // "key=value" conninfo selects libpq; other strings are refused. An empty user or
    // password leaves the connect string's own. Throws db::Error.
    void logOn(const QString& connectString, const QString& user, const QString& password);
    // Rolls back and disconnects; nothing when not connected.
    void logOff();
    // False before logOn, after logOff and after the connection was lost.
    bool isConnected() const;

    // Called when a statement or a commit finds that the connection this session had is
    // gone (the server restarted, the backend was ended): at the failure itself, and again
    // for each later statement until the session logs on anew. What was not committed is
    // lost with the connection. The error still reaches the caller afterwards.
    void setConnectionLostHandler(std::function<void(const Error&)> handler)
    {
        m_connectionLost = std::move(handler);
    }
    // True once the connection was lost, until the next logOn.
    bool connectionLost() const { return m_lost; }

    // Throws db::Error, also when the server rolled the transaction back instead.
    void commit();
    // Nothing when not connected: there is nothing left to undo.
    void rollback();

    // True while a transaction is open on the server: from the first statement after a
    // commit or rollback to the next one.
    bool inTransaction() const;
    // Milliseconds since the last statement, commit or rollback went to the server.
    qint64 idleMilliseconds() const { return m_lastUse.isValid() ? m_lastUse.elapsed() : 0; }
    // Ends the open transaction when it holds nothing to keep (no change, no row lock, no
    // document lock), so that a workstation waiting for its operator holds no locks and no
    // transaction on the server. True when it ended one. Throws db::Error.
    bool endIdleTransaction();

private:
    friend class Query;
    Driver& driver();
    // Notes a failure; one that says the connection is gone reaches the handler.
    void noteFailure(const Error& error);
    void attach(Query* query);
    void detach(Query* query);

    std::unique_ptr<Driver> m_driver;
    QString m_applicationName;
    std::vector<Query*> m_queries;
    std::function<void(const Error&)> m_connectionLost;
    bool m_lost = false;
    QElapsedTimer m_lastUse;
};

} // namespace db
