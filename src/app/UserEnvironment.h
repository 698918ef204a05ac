#pragma once

#include <QString>

#include <stdexcept>

// The per-user environment that other software of the workstation reads (the server
// address for the broker agent). On Windows: HKEY_CURRENT_USER\Environment. Elsewhere:
// the user's systemd environment.d file "ostrak.conf", read at the next login.
class UserEnvironment
{
public:
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // Sets (or replaces) one variable; throws Error when the store cannot be written.
    static void setValue(const QString& name, const QString& value);
    // Where the variables live (a file path outside Windows).
    static QString location();
};

// True where the per-user environment store above exists. Only Windows outside the NT
// family lacks it; there the address goes into c:\autoexec.bat instead (AutoexecBat).
bool HasUserEnvironmentStore();
