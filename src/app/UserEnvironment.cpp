/*
 * Writes one per-user environment variable: on Windows through QSettings on the user's Environment
 * registry key, elsewhere by rewriting a file of NAME=value lines. Either path throws
 * UserEnvironment::Error when the write fails.
 */
#include "app/UserEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

QString UserEnvironment::location()
{
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_CURRENT_USER\\Environment");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/environment.d/ostrak.conf");
#endif
}

void UserEnvironment::setValue(const QString& name, const QString& value)
{
#ifdef Q_OS_WIN
    QSettings env(location(), QSettings::NativeFormat);
    env.setValue(name, value);
    env.sync();
    if (env.status() != QSettings::NoError)
        throw Error("cannot write " + location().toStdString());
#else
    const QString path = location();
    QStringList lines;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(existing.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QString prefix = name + u'=';
    // For example, with a file holding A=1 and B=3, setting A to 2 leaves B=3 followed by A=2.
    lines.removeIf([&prefix](const QString& line) { return line.startsWith(prefix); });
    lines.append(prefix + value);

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Error("cannot create the folder of " + path.toStdString());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        file.write((lines.join(u'\n') + u'\n').toUtf8()) < 0 || !file.commit()) {
        throw Error(file.errorString().toStdString() + ": " + path.toStdString());
    }
#endif
}

bool HasUserEnvironmentStore()
{
    // Qt 6 runs on no Windows outside the NT family.
    return true;
}
