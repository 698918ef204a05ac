/*
 * Points the sandboxed machine-wide settings at the fixture's own database and leaves the null
 * password out.
 */
#include "support/WorkstationFixture.h"

WorkstationFixture::WorkstationFixture(TestDatabase::Content content) : m_database(content)
{
    setServerSettings(m_database.conninfo(), TestDatabase::serviceLogin(), QString());
}

QStringList WorkstationFixture::logLines() const
{
    return LogSandbox::lines(m_log.mainLogPath());
}
