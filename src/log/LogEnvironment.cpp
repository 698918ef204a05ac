#include "log/LogEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <ctime>
#endif

namespace {

// The log asks for the time on every line. QDateTime::currentDateTime() re-reads the
// time-zone file each time on POSIX systems, which costs more than the write itself;
// localtime_r reads it once per run (changes of daylight saving time are still applied), and
// its offset is asked once per second: lines of one failure come together.
QDateTime currentLocalTime()
{
#ifdef Q_OS_UNIX
    struct Offset
    {
        time_t second = -1;
        long seconds = 0;
    };
    thread_local Offset last;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != last.second) {
        tm local{};
        if (!localtime_r(&now.tv_sec, &local))
            return QDateTime::currentDateTime();
        last = {now.tv_sec, local.tm_gmtoff};
    }
    return QDateTime::fromMSecsSinceEpoch(qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000,
                                          Qt::OffsetFromUTC, int(last.seconds));
#else
    return QDateTime::currentDateTime();
#endif
}

// $XDG_STATE_HOME, or ~/.local/state when it is unset or not absolute (as the XDG base
// directory rules say); the program's folder in it is named like its settings.
QString stateFolderOfUser()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#else
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/OSTRAK");
#endif
}

} // namespace

LogEnvironment LogEnvironment::system()
{
    LogEnvironment environment;
    environment.programFilePath = QCoreApplication::applicationFilePath();
    environment.userStateFolder = stateFolderOfUser();
    environment.now = currentLocalTime;
    environment.locale = [] { return QLocale::system(); };
    return environment;
}
