/*
 * For the sandbox's lifetime, points QSettings' native user and system paths and XDG_CONFIG_HOME
 * at folders inside a temporary directory. The file helpers read and write the OSTRAK.conf files
 * there directly, so tests can prepare or inspect the settings text without going through
 * QSettings.
 */
#include "support/SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QSettings>

SettingsSandbox::SettingsSandbox() : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
{
    // Both folders exist before QSettings is pointed at them.
    QDir(m_dir.path()).mkpath(QStringLiteral("user"));
    QDir(m_dir.path()).mkpath(QStringLiteral("machine"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/user");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_dir.path() + "/machine");
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/user").toUtf8());
}

SettingsSandbox::~SettingsSandbox()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

QString SettingsSandbox::userFile() const
{
    return m_dir.path() + "/user/OSTRAK/OSTRAK.conf";
}

QString SettingsSandbox::machineFile() const
{
    return m_dir.path() + "/machine/OSTRAK/OSTRAK.conf";
}

QString SettingsSandbox::readText(const QString& file)
{
    QFile f(file);
    // A missing or unreadable file yields a null string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void SettingsSandbox::writeText(const QString& file, const QString& text)
{
    // Parent folders are created first, so a write into a fresh sandbox succeeds.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
}

void SettingsSandbox::setServerSettings(const QString& service, const QString& user,
                                        const QString& password)
{
    QString text = QStringLiteral("[General]\n");
    const auto add = [&text](const char* name, const QString& value) {
        // The test is isNull, not isEmpty: an empty string writes Key="", while a null string
        // leaves the key out. Example: setServerSettings("svc", QString(), "") writes ServiceName
        // and an empty Password, but no UserName.
        if (!value.isNull())
            text += QLatin1String(name) + QStringLiteral("=\"") + value + QStringLiteral("\"\n");
    };
    add("ServiceName", service);
    add("UserName", user);
    add("Password", password);
    writeText(machineFile(), text);
}

void SettingsSandbox::removeServerSettings()
{
    QFile::remove(machineFile());
}
