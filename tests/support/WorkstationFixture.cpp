#include "support/WorkstationFixture.h"

#include <QFile>

WorkstationFixture::WorkstationFixture(TestDatabase::Content content)
    : m_database(content)
{
    setServerSettings(m_database.conninfo(), QStringLiteral("postgres"), QString());
}

void WorkstationFixture::setServerSettings(const QString& service, const QString& user,
                                           const QString& password)
{
    QString text = QStringLiteral("[General]\n");
    const auto add = [&text](const char* name, const QString& value) {
        if (!value.isNull())
            text += QLatin1String(name) + QStringLiteral("=\"") + value + QStringLiteral("\"\n");
    };
    add("ServiceName", service);
    add("UserName", user);
    add("Password", password);
    SettingsSandbox::writeText(m_settings.machineFile(), text);
}

void WorkstationFixture::removeServerSettings()
{
    QFile::remove(m_settings.machineFile());
}

QStringList WorkstationFixture::logLines() const
{
    return LogSandbox::lines(m_log.mainLogPath());
}
