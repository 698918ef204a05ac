/*
 * Opens the local-machine root of RegistryStore, checks the product key through an empty sub-key
 * path, then copies three named values through one lambda that assigns only the values that exist.
 */
#include "app/ServerSettings.h"

#include "app/RegistryStore.h"

bool ReadServerSettings(QString& serviceName, QString& userName, QString& password)
{
    const RegistryStore machine(RegistryStore::Root::LocalMachine);
    if (!machine.keyExists(QString()))
        return false;
    const auto assign = [&machine](const char* name, QString& out) {
        if (const auto v = machine.value(QString(), QString::fromLatin1(name)))
            out = *v;
    };
    assign("ServiceName", serviceName);
    assign("UserName", userName);
    assign("Password", password);
    return true;
}
