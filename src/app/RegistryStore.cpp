/*
 * Maps registry-style paths onto QSettings for organisation and application "OSTRAK". Every method
 * opens a fresh QSettings for the root's scope, uses it and drops it, so only the root is kept
 * between calls. keyOf joins a path and a value name with "/".
 */
#include "app/RegistryStore.h"

#include <QFile>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> open(RegistryStore::Root root)
{
    const auto scope =
        root == RegistryStore::Root::CurrentUser ? QSettings::UserScope : QSettings::SystemScope;
    return std::make_unique<QSettings>(QSettings::NativeFormat, scope, QStringLiteral("OSTRAK"),
                                       QStringLiteral("OSTRAK"));
}

QString keyOf(const QString& path, const QString& name)
{
    return path.isEmpty() ? name : path + u'/' + name;
}

QString statusText(QSettings::Status status, const QString& where)
{
    switch (status) {
    case QSettings::AccessError:
        return QStringLiteral("Access denied: %1").arg(where);
    case QSettings::FormatError:
        return QStringLiteral("Invalid settings format: %1").arg(where);
    case QSettings::NoError:
        break;
    }
    return {};
}

} // namespace

RegistryStore::RegistryStore(Root root) : m_root(root) {}

QString RegistryStore::keyName(const QString& text)
{
    QString name = text;
    return name.replace(u'/', u'\\');
}

bool RegistryStore::keyExists(const QString& path) const
{
    const auto settings = open(m_root);
    // An empty path asks whether the product key itself exists. On Windows it counts as present
    // only if it holds at least one value, and elsewhere if its settings file is on disk.
    if (path.isEmpty()) {
#ifdef Q_OS_WIN
        return !settings->allKeys().isEmpty();
#else
        return QFile::exists(settings->fileName());
#endif
    }
    // The last "/" separates parent and child, so "CONNECTIONS/host:1521\SVC" looks for child
    // "host:1521\SVC" under group "CONNECTIONS". Without a "/", cut is -1 and the whole path is
    // looked up at the top level.
    const qsizetype cut = path.lastIndexOf(u'/');
    if (cut >= 0)
        settings->beginGroup(path.left(cut));
    return settings->childGroups().contains(path.mid(cut + 1), Qt::CaseInsensitive);
}

QStringList RegistryStore::subKeys(const QString& path) const
{
    const auto settings = open(m_root);
    settings->beginGroup(path);
    return settings->childGroups();
}

std::optional<QString> RegistryStore::value(const QString& path, const QString& name) const
{
    const auto settings = open(m_root);
    const QString key = keyOf(path, name);
    // contains keeps a missing value apart from a stored empty string.
    if (!settings->contains(key))
        return std::nullopt;
    return settings->value(key).toString();
}

void RegistryStore::writeValue(const QString& path, const QString& name, const QString& value) const
{
    const auto settings = open(m_root);
    // This check makes an unwritable store throw before setValue. After sync, any other failure
    // status throws as well.
    if (!settings->isWritable())
        throw WriteError(statusText(QSettings::AccessError, settings->fileName()).toStdString());
    settings->setValue(keyOf(path, name), value);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw WriteError(statusText(settings->status(), settings->fileName()).toStdString());
}
