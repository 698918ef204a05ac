/*
 * Names this run's log files, creates the main and error logs with a header line, and writes each
 * message as stamped lines through an append-only file that is open only during the write. A write
 * that fails is recorded in the shared error log. A program-wide instance, created on first use,
 * serves WriteLog and WriteLogFmt; ResetLogFile sets the environment for the next creation.
 */
#include "log/LogFile.h"

#include "common/StringTools.h"
#include "log/LogFolder.h"
#include "log/LogMessageLines.h"
#include "log/LogTimeStamp.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

LogError logError(const QString& text)
{
    return LogError(text.toStdString());
}

} // namespace

TLogFile::Names TLogFile::namesFor(const LogEnvironment& environment)
{
    Names names;
    names.folder = LogFolder(environment);
    if (!names.folder.isEmpty()) {
        names.fileName =
            QDir::toNativeSeparators(names.folder + QStringLiteral("/SERVER(") +
                                     LogFileMoment(environment.now()) + QStringLiteral(").log"));
    }
    // When no folder could be made, the main log name stays empty, but the error log name still
    // points beside the program.
    names.errorLogName = QDir::toNativeSeparators(
        (names.folder.isEmpty() ? LogFolderBesideProgram(environment) : names.folder) +
        QStringLiteral("/logerr.log"));
    return names;
}

TLogFile::TLogFile(LogEnvironment environment) : TLogFile(environment, namesFor(environment)) {}

// The encoder is stateless, so each message is encoded on its own. FLog and FErrLog are built
// after the names they are bound to because the members are declared in that order.
TLogFile::TLogFile(LogEnvironment environment, const Names& names)
    : m_environment(std::move(environment)), m_stamp(m_environment.locale),
      m_encoder(QStringConverter::System, QStringConverter::Flag::Stateless),
      FFileName(names.fileName), FErrLogName(names.errorLogName), FLog(FFileName),
      FErrLog(FErrLogName)
{
    // Without a folder there is nothing to create: the log stays silent, the program goes on.
    if (names.folder.isEmpty())
        return;
    createWithFirstLine(FFileName, QStringLiteral("---- Log File created by "));
    createWithFirstLine(FErrLogName, QStringLiteral("---- Error Log File created by "));
}

void TLogFile::createWithFirstLine(const QString& fileName, const QString& firstWords)
{
    // Only an existing non-directory counts as present; a directory of that name makes the create
    // below fail.
    const auto present = [&fileName] {
        const QFileInfo info(fileName);
        return info.exists() && !info.isDir();
    };
    if (present())
        return;
    QFile file(fileName);
    // NewOnly: a run starting in the same second must not empty the file of the other.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        // Another run may have created the file between the check and the open, which is not an
        // error.
        if (present())
            return;
        throw logError(QStringLiteral("Не удалось создать файл протокола %1: %2")
                           .arg(fileName, file.errorString()));
    }
    const QByteArray line =
        encode(firstWords + u'"' + QDir::toNativeSeparators(m_environment.programFilePath) +
               QStringLiteral("\" ----") + lineEnd);
    if (file.write(line) != line.size()) {
        throw logError(QStringLiteral("Не удалось записать файл протокола %1: %2")
                           .arg(fileName, file.errorString()));
    }
}

QByteArray TLogFile::encode(const QString& text)
{
    return m_encoder.encode(text);
}

void TLogFile::Write(const QString& text, QChar mark)
{
    // A main log that cannot be opened, for example one deleted after start, only raises the
    // count; nothing goes to the error log.
    if (!FLog.open()) {
        ++FErrorCount;
        return;
    }
    try {
        writeMessage(text, mark);
        FLog.close();
    } catch (const std::exception& error) {
        FLog.close();
        ++FErrorCount;
        writeErrorEntry(QString::fromStdString(error.what()), text);
    }
}

void TLogFile::WriteFmt(const QString& format, const QStringList& args, QChar mark)
{
    Write(FormatText(format, args), mark);
}

void TLogFile::writeMessage(const QString& text, QChar mark)
{
    // Built in buffers kept from the last message: a write allocates nothing once they grew.
    m_line.truncate(0);
    // An empty message writes a bare line break, while a message of only blanks writes nothing.
    // With mark 'O', "a\nb" gives "O <stamp> a", then "b" indented by the stamp length plus three,
    // lining up under "a".
    if (text.isEmpty()) {
        m_line += lineEnd;
    } else {
        const QString& stamp = m_stamp.at(m_environment.now());
        bool first = true;
        ForEachLogMessageLine(text, [&](QStringView line) {
            if (first) {
                m_line += mark;
                m_line += u' ';
                m_line += stamp;
                m_line += u' ';
            } else {
                m_line.append(QString(stamp.size() + 3, u' '));
            }
            m_line += line;
            m_line += lineEnd;
            first = false;
        });
    }
    if (m_line.isEmpty())
        return;
    // requiredSpace is an upper bound, so the buffer is sized to it, filled in place, and then cut
    // at the end pointer the encoder returns.
    m_bytes.resize(m_encoder.requiredSpace(m_line.size()));
    const char* end = m_encoder.appendToBuffer(m_bytes.data(), m_line);
    m_bytes.truncate(end - m_bytes.constData());
    if (!FLog.write(m_bytes))
        throw logError(FLog.errorString());
}

void TLogFile::writeErrorEntry(const QString& error, const QString& text)
{
    const QLocale locale = m_environment.locale();
    QString entry = ErrorLogTimeStamp(m_environment.now(), locale);
    entry += QStringLiteral("---- Протокол: ") + FFileName + lineEnd;
    entry += ErrorLogTimeStamp(m_environment.now(), locale);
    entry += QStringLiteral("---- Произошла ошибка: ") + error + lineEnd;
    entry += QStringLiteral("*** Сообщение ") + text + lineEnd;

    if (!FErrLog.open()) {
        throw logError(QStringLiteral("Не удалось открыть файл ошибок протокола %1: %2")
                           .arg(FErrLogName, FErrLog.errorString()));
    }
    const QByteArray bytes = encode(entry);
    const bool written = FErrLog.write(bytes);
    // The reason is read before closing, so the reported text belongs to the failed write.
    const QString why = FErrLog.errorString();
    FErrLog.close();
    if (!written) {
        throw logError(QStringLiteral("Не удалось записать файл ошибок протокола %1: %2")
                           .arg(FErrLogName, why));
    }
}

namespace {

struct ProgramLog
{
    std::unique_ptr<TLogFile> file;
    std::optional<LogEnvironment> environment;
};

ProgramLog& programLog()
{
    static ProgramLog log;
    return log;
}

} // namespace

TLogFile& LogFile()
{
    ProgramLog& log = programLog();
    // Created with the environment given to ResetLogFile, or the system one. If the constructor
    // throws LogError, log.file stays null and the next call tries again.
    if (!log.file) {
        log.file = std::make_unique<TLogFile>(log.environment ? *log.environment
                                                              : LogEnvironment::system());
    }
    return *log.file;
}

void WriteLog(const QString& text, QChar mark)
{
    LogFile().Write(text, mark);
}

void WriteLogFmt(const QString& format, const QStringList& args, QChar mark)
{
    LogFile().WriteFmt(format, args, mark);
}

void ResetLogFile(LogEnvironment environment)
{
    ProgramLog& log = programLog();
    // The old log is destroyed at once; the new environment takes effect at the next LogFile call.
    log.file.reset();
    log.environment = std::move(environment);
}
