#pragma once

#include <QObject>
#include <QTimer>

namespace db {

class Session;

// Keeps a waiting workstation from sitting inside a transaction on the server. Once the
// session has been idle for a while, a transaction that holds nothing to keep (only what
// lists and pages read) is ended, so the server sees no open transaction, no read locks and
// no snapshot, and a server's idle-in-transaction timeout does not end the session. A
// transaction that holds a change or a document lock is left as it is. The work runs while
// the program waits, never on the way of an operator's action.
class IdleTransactionEnd : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultIdleMilliseconds = 1000;

    explicit IdleTransactionEnd(Session& session, QObject* parent = nullptr,
                                int idleMilliseconds = DefaultIdleMilliseconds);

private:
    void check();

    Session& m_session;
    const int m_idleMilliseconds;
    QTimer m_timer;
    // The idle time at which a transaction was found holding something: it is asked about
    // again only after the session was used anew.
    qint64 m_keptAt = -1;
};

} // namespace db
