#include "db/IdleTransactionEnd.h"

#include "db/Error.h"
#include "db/Session.h"

#include <algorithm>

namespace db {

IdleTransactionEnd::IdleTransactionEnd(Session& session, QObject* parent, int idleMilliseconds)
    : QObject(parent), m_session(session), m_idleMilliseconds(idleMilliseconds)
{
    setObjectName(QStringLiteral("IdleTransactionEnd"));
    m_timer.setInterval(std::max(idleMilliseconds / 2, 100));
    connect(&m_timer, &QTimer::timeout, this, &IdleTransactionEnd::check);
    m_timer.start();
}

void IdleTransactionEnd::check()
{
    const qint64 idle = m_session.idleMilliseconds();
    if (idle < m_idleMilliseconds || !m_session.inTransaction())
        return;
    if (m_keptAt >= 0 && idle >= m_keptAt)
        return; // nothing ran since it was found holding something
    m_keptAt = -1;
    try {
        if (!m_session.endIdleTransaction())
            m_keptAt = idle;
    } catch (const Error&) {
        // The transaction is as it was (the check undoes only itself); a lost connection
        // has reached the session's handler. The next statement meets the same state.
        m_keptAt = idle;
    }
}

} // namespace db
