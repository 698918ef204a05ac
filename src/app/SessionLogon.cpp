/*
 * Wraps operator registration in a connection check. A session that is not open is started through
 * ServerSessionStart before UserRegistration runs. A session that drops during registration turns
 * the answer into Unreachable.
 */
#include "app/SessionLogon.h"

#include "app/ServerSessionStart.h"
#include "app/UserRegistration.h"
#include "db/Session.h"

SessionLogon::SessionLogon(db::Session& session, ServerSessionStart& start,
                           UserRegistration& registration, std::function<void(bool)> setTrayState)
    : m_session(session), m_start(start), m_registration(registration),
      m_setTrayState(std::move(setTrayState))
{
}

int SessionLogon::RegisterUser(const QString& login, const QString& password)
{
    // Cleared first, so a reason left by an earlier failed attempt does not survive a later
    // success.
    m_unreachable.clear();
    if (!m_session.isConnected() && !m_start.InitServer(m_setTrayState)) {
        m_unreachable = m_start.failure();
        return Unreachable;
    }
    const int result = m_registration.RegisterUser(login, password);
    if (!m_session.isConnected()) {
        // The connection went while the operator was being registered.
        m_setTrayState(false);
        m_unreachable = QStringLiteral("Связь с сервером прервалась");
        return Unreachable;
    }
    return result;
}
