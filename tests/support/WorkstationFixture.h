#pragma once

#include "support/LogSandbox.h"
#include "support/SettingsSandbox.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QStringList>

// What a test of the workstation stands on: a database of its own, the settings stores in
// a temporary folder with the machine-wide settings pointing at that database (service
// login of the workstation role, no password), and the log in a temporary folder.
class WorkstationFixture
{
public:
    explicit WorkstationFixture(TestDatabase::Content content = TestDatabase::Content::Demo);

    TestDatabase& database() { return m_database; }
    SettingsSandbox& settings() { return m_settings; }
    LogSandbox& log() { return m_log; }

    // Rewrites the machine-wide settings; a null value is left out.
    void setServerSettings(const QString& service, const QString& user, const QString& password)
    {
        m_settings.setServerSettings(service, user, password);
    }
    void removeServerSettings() { m_settings.removeServerSettings(); }

    // The lines of this run's main log.
    QStringList logLines() const;

private:
    TestDatabase m_database;
    SettingsSandbox m_settings;
    LogSandbox m_log;
};
