#pragma once

#include <QString>

#include <functional>

class ServerSessionStart;
class UserRegistration;

namespace db {
class Session;
}

// A logon attempt of an operator: when the session is not open (the server could not be
// reached at start, or the connection was lost since), it is opened and tagged anew first;
// then the operator is registered on the server.
class SessionLogon
{
public:
    SessionLogon(db::Session& session, ServerSessionStart& start, UserRegistration& registration,
                 std::function<void(bool)> setTrayState);

    // 0: accepted; Unreachable: the server could not be reached (see unreachableReason);
    // anything else: refused or failed, as UserRegistration answers.
    int RegisterUser(const QString& login, const QString& password);
    // Why the last attempt could not reach the server; empty when it did.
    const QString& unreachableReason() const { return m_unreachable; }

    static constexpr int Unreachable = -300;

private:
    db::Session& m_session;
    ServerSessionStart& m_start;
    UserRegistration& m_registration;
    std::function<void(bool)> m_setTrayState;
    QString m_unreachable;
};
