#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The program's key in a settings store shaped like the Windows registry: string values
// in keys addressed by paths below the product key \SOFTWARE\OSTRAK\OSTRAK ("" is the
// product key itself, "CONNECTIONS/" + keyName(address) a subkey). On Windows it is the
// registry; elsewhere the native (XDG) settings files of organisation and application
// "OSTRAK".
class RegistryStore
{
public:
    enum class Root
    {
        CurrentUser,  // read and written by the logon window
        LocalMachine, // read only: the database account of the session
    };

    class WriteError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit RegistryStore(Root root);

    // A key name made of any text (a server address "host:1521/SERVICE") as it goes into
    // a path. A "/" would split it into nested keys, so it goes in as a backslash: the
    // Windows registry then holds the text itself ("/" is allowed in its key names), the
    // settings files elsewhere hold the backslash as a plain character of the name. Names
    // that subKeys() returns are already in this form.
    static QString keyName(const QString& text);

    bool keyExists(const QString& path) const;
    // Names of the subkeys of a key, in the store's order.
    QStringList subKeys(const QString& path) const;
    // A missing value is std::nullopt.
    std::optional<QString> value(const QString& path, const QString& name) const;
    // Writes (creating the key) and makes it durable; throws WriteError on failure.
    void writeValue(const QString& path, const QString& name, const QString& value) const;

private:
    Root m_root;
};
