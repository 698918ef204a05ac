#pragma once

#include <QObject>
#include <QString>

#include <functional>

class LogonTarget;
class StatusLine;
class UnsavedChanges;
class QWidget;

namespace db {
class Error;
class Session;
} // namespace db

// Going on after the connection to the server was lost while the operator worked (the
// server restarted, the backend was ended). The failing statement notices it: the tray turns
// to "not connected" and the changes not yet saved, if any, are gone (the server rolled them
// back).
// Once the failing operation has ended, the operator is told so in plain words, once, and
// logs on again in the logon window, which opens and tags a new session and registers the
// operator anew. Cancelling leaves the program without a session, which the status line says,
// until the next statement offers the logon again.
class ConnectionRecovery : public QObject
{
    Q_OBJECT

public:
    ConnectionRecovery(db::Session& session, LogonTarget& logon, UnsavedChanges& changes,
                       StatusLine& statusLine, QWidget* window,
                       std::function<void(bool)> setTrayState);

signals:
    // The operator logged on again: the window may show what the server no longer holds.
    void reconnected();

private:
    void connectionLost(const db::Error& error);
    void recover();

    LogonTarget& m_logon;
    UnsavedChanges& m_changes;
    StatusLine& m_statusLine;
    QWidget* m_window;
    std::function<void(bool)> m_setTrayState;
    bool m_pending = false;
    bool m_offline = false; // the operator cancelled the logon after the loss
    // Changes were left unsaved when the connection went.
    bool m_changesLost = false;
};
