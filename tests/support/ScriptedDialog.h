#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Plays a modal window the code under test opens: once a modal window of that object name
// is active, the script runs on it (typing, clicking). If none appears before the deadline,
// or the window is still open at the deadline after the script ran, the test fails and the
// window is closed, so a test never hangs on a window.
class ScriptedDialog : public QObject
{
public:
    ScriptedDialog(const QString& objectName, std::function<void(QWidget*)> script,
                   int deadlineMs = 5000);

    // The script ran on the window.
    bool ran() const { return m_ran; }

private:
    void poll();

    QString m_name;
    std::function<void(QWidget*)> m_script;
    int m_deadline;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QPointer<QWidget> m_dialog;
    bool m_ran = false;
};
