/*
 * Keeps the session's one driver and the queries bound to it. Statements and commits reach the
 * server through driver(), which throws when not connected and restarts the idle timer. Failures
 * go through noteFailure(), so a lost connection is flagged and reported to the handler. attach()
 * and detach() maintain the list whose back pointers the destructor clears.
 */
#include "db/Session.h"

#include "db/Driver.h"
#include "db/Error.h"
#include "db/Query.h"

#include <algorithm>

namespace db {

Session::Session() = default;

Session::~Session()
{
    logOff();
    // Statements that outlive their session fail with "not connected" instead of crashing.
    for (Query* query : m_queries)
        query->m_session = nullptr;
}

void Session::logOn(const QString& connectString, const QString& user, const QString& password)
{
    if (isConnected())
        throw Error(QStringLiteral("Already logged on: log off first"));
    m_driver = Driver::open(connectString, user, password, m_applicationName);
    // A new connection clears the lost flag, so the handler stops being called.
    m_lost = false;
}

void Session::logOff()
{
    if (m_driver)
        m_driver->disconnect();
    m_driver.reset();
}

bool Session::isConnected() const
{
    return m_driver && m_driver->isConnected();
}

void Session::commit()
{
    try {
        driver().commit();
    } catch (const Error& e) {
        noteFailure(e);
        throw;
    }
}

bool Session::inTransaction() const
{
    return isConnected() && m_driver->inTransaction();
}

bool Session::endIdleTransaction()
{
    if (!isConnected())
        throw Error::notConnected();
    try {
        // Not a use of the session: idleMilliseconds() goes on counting.
        return m_driver->endIdleTransaction();
    } catch (const Error& e) {
        noteFailure(e);
        throw;
    }
}

void Session::noteFailure(const Error& error)
{
    if (error.sqlState() == Error::ConnectionLostState)
        m_lost = true;
    // Once m_lost is set, every later connection failure reaches the handler again, not only the
    // one that carried the lost state.
    if (m_lost && error.isConnectionFailure() && m_connectionLost)
        m_connectionLost(error);
}

void Session::rollback()
{
    if (isConnected())
        m_driver->rollback();
}

Driver& Session::driver()
{
    if (!isConnected())
        throw Error::notConnected();
    // Restarted on each use; idleMilliseconds() measures from here.
    m_lastUse.start();
    return *m_driver;
}

void Session::attach(Query* query)
{
    m_queries.push_back(query);
}

void Session::detach(Query* query)
{
    // Removes every entry for the query, duplicates included.
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), query), m_queries.end());
}

} // namespace db
