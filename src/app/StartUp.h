#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What start-up needs of the main window: its creation opens the database session, and
// it checks each logon attempt on the server.
class LogonTarget
{
public:
    virtual ~LogonTarget() = default;
    // 0: accepted; anything else: refused or failed.
    virtual int RegisterUser(const QString& login, const QString& password) = 0;
    // Why the last attempt could not reach the server; empty when the server answered.
    virtual QString unreachableReason() const = 0;
    // The window the main loop runs with. Its close must end the main loop
    // (QCoreApplication::quit): closing windows does not end the program by itself.
    virtual QWidget* mainWindow() = 0;
};

class TdlgLogOn;

// Asks for the operator's login until the server accepts it: true once accepted, false when
// the logon window is cancelled. A refused attempt says why: wrong login or password, or a
// server that cannot be reached.
bool RunLogonLoop(TdlgLogOn& logon, LogonTarget& target);

using MainWindowFactory = std::function<std::unique_ptr<LogonTarget>()>;

// The program's start: the start-up picture and the logon window, the main window (which
// connects to the database), then the logon loop. Returns the process's exit code: 1 when
// the logon is cancelled, otherwise the main loop's result once the main window closes.
// Message boxes that no active window of the program can hold sit over the main window.
int RunStartUp(const MainWindowFactory& createMainWindow);
