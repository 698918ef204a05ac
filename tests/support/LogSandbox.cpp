/*
 * Runs the log module inside a QTemporaryDir, with a clock and locale the test controls. The
 * constructor makes bin/ and calls newRun. newRun hands ResetLogFile an environment whose now and
 * locale functions read the shared State. Because of that, setNow, advance and setLocale take
 * effect at the next log write without another reset. The destructor calls ResetLogFile with no
 * environment.
 */
#include "support/LogSandbox.h"

#include "log/LogFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

// A fixed start time makes file names and stamps predictable. The C locale makes the formats
// predictable.
LogSandbox::LogSandbox()
    : m_state(std::make_shared<State>(
          State{QDateTime(QDate(2026, 12, 10), QTime(21, 47, 5)), QLocale::c()}))
{
    // Only bin/ is made. The log folders are left for the log to create.
    QDir().mkpath(m_dir.filePath(QStringLiteral("bin")));
    newRun();
}

LogSandbox::~LogSandbox()
{
    ResetLogFile();
}

void LogSandbox::newRun()
{
    LogEnvironment environment;
    environment.programFilePath = programPath();
    environment.userStateFolder = userStateFolder();
    // Each function holds its own shared_ptr, so State stays alive as long as the log keeps the
    // function.
    environment.now = [state = m_state] { return state->now; };
    environment.locale = [state = m_state] { return state->locale; };
    ResetLogFile(environment);
}

QString LogSandbox::mainLogPath() const
{
    // The name follows now(). After advance(5), it names the log of a run that starts five seconds
    // later, with the time formatted as "dd-MM-yyyy-HH-mm-ss".
    return logFolder() + QStringLiteral("/SERVER(") +
           now().toString(QStringLiteral("dd-MM-yyyy-HH-mm-ss")) + QStringLiteral(").log");
}

bool LogSandbox::blockLogFolders(bool userFolderToo)
{
    // Removes any folder at the path and leaves an empty regular file in its place. It returns
    // false if that file cannot be made.
    const auto block = [](const QString& path) {
        QDir(path).removeRecursively();
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    // The user folder is blocked only when asked, and only if the first block succeeded.
    return block(m_dir.filePath(QStringLiteral("bin/LOG"))) &&
           (!userFolderToo || block(userStateFolder()));
}

bool LogSandbox::makeLogFolderReadOnly()
{
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Only the owner's write right is taken away; the group and others never had it in open.
    const auto readOnly = open & ~QFile::Permissions(QFile::WriteOwner);
    const auto everybody = open | QFile::WriteGroup | QFile::WriteOther;
    // The chain stops at the first step that fails.
    return QDir().mkpath(logFolder()) && QDir().mkpath(userStateFolder()) &&
           QFile::setPermissions(root(), open) && QFile::setPermissions(logFolder(), readOnly) &&
           QFile::setPermissions(userStateFolder(), everybody);
}

QByteArray LogSandbox::bytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList LogSandbox::lines(const QString& fileName)
{
    // A trailing CR LF leaves an empty last piece, which is dropped. A missing or empty file
    // therefore gives an empty list.
    QStringList result = QString::fromUtf8(bytes(fileName)).split(QStringLiteral("\r\n"));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

void LogSandbox::setLocale(const QLocale& locale)
{
    m_state->locale = locale;
    // The change event is delivered at once, to the application object.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}
