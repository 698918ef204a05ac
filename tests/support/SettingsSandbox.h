#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the program's settings stores at a temporary folder for one test: the per-user
// and machine-wide settings files and the per-user config folder (XDG_CONFIG_HOME).
// Everything written there is gone when the sandbox dies.
class SettingsSandbox
{
public:
    SettingsSandbox();
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    QString path() const { return m_dir.path(); }
    // The settings files behind the per-user and the machine-wide store.
    QString userFile() const;
    QString machineFile() const;
    // The whole text of a file, empty when it does not exist.
    static QString readText(const QString& file);
    // Writes the machine-wide database account; a null value is left out.
    void setServerSettings(const QString& service, const QString& user, const QString& password);
    // No machine-wide settings at all.
    void removeServerSettings();
    static void writeText(const QString& file, const QString& text);

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfigHome;
};
