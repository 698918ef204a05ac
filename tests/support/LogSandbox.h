#pragma once

#include "log/LogEnvironment.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Runs the program's log in a temporary folder, with a clock and regional settings the
// test sets. The program file is <folder>/bin/Scan.exe, so its log goes to bin/LOG/Scan.
class LogSandbox
{
public:
    LogSandbox();
    ~LogSandbox();
    LogSandbox(const LogSandbox&) = delete;
    LogSandbox& operator=(const LogSandbox&) = delete;

    // Starts a new run: the program's log is created afresh at its next use.
    void newRun();

    void setNow(const QDateTime& now) { m_state->now = now; }
    void advance(int seconds) { m_state->now = m_state->now.addSecs(seconds); }
    QDateTime now() const { return m_state->now; }
    // Changes the regional settings and reports it as the toolkit does.
    void setLocale(const QLocale& locale);

    QString root() const { return m_dir.path(); }
    QString programPath() const { return m_dir.filePath(QStringLiteral("bin/Scan.exe")); }
    QString logFolder() const { return m_dir.filePath(QStringLiteral("bin/LOG/Scan")); }
    QString userStateFolder() const { return m_dir.filePath(QStringLiteral("user")); }
    QString errorLogPath() const { return logFolder() + QStringLiteral("/logerr.log"); }
    // The main log of a run that starts now.
    QString mainLogPath() const;

    // Puts files where the log folders would go, beside the program and, when asked, in
    // the user's state folder, so that they cannot be made (not even by a superuser).
    bool blockLogFolders(bool userFolderToo);
    // Makes the log folder beside the program and takes the right to write it from
    // everybody; the sandbox and the user's state folder become open to every user, so
    // that a run as another, unprivileged user can take place in it.
    bool makeLogFolderReadOnly();

    static QByteArray bytes(const QString& fileName);
    // The file's lines, cut at CR LF.
    static QStringList lines(const QString& fileName);

private:
    struct State
    {
        QDateTime now;
        QLocale locale;
    };

    QTemporaryDir m_dir;
    std::shared_ptr<State> m_state;
};
