#include "log/LogFile.h"

#include "common/StringTools.h"
#include "log/LogMessageLines.h"
#include "log/LogTimeStamp.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

constexpr QIODevice::OpenMode appendMode =
    QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered;

LogError logError(const QString& text)
{
    return LogError(text.toStdString());
}

} // namespace

TLogFile::TLogFile(LogEnvironment environment)
    : m_environment(std::move(environment)),
      m_encoder(QStringConverter::System, QStringConverter::Flag::Stateless)
{
    const QString programName = QFileInfo(m_environment.programFilePath).completeBaseName();
    QString folder = QFileInfo(m_environment.programFilePath).absolutePath() +
                     QStringLiteral("/LOG/") + programName;
    bool folderMade = QDir().mkpath(folder);
    // An installed program usually may not write beside itself: keep the log per user then.
    if (!folderMade && !m_environment.userDataFolder.isEmpty()) {
        const QString userFolder =
            m_environment.userDataFolder + QStringLiteral("/LOG/") + programName;
        if (QDir().mkpath(userFolder)) {
            folder = userFolder;
            folderMade = true;
        }
    }
    if (folderMade) {
        FFileName =
            QDir::toNativeSeparators(folder + QStringLiteral("/SERVER(") +
                                     LogFileMoment(m_environment.now()) + QStringLiteral(").log"));
    }
    FErrLogName = QDir::toNativeSeparators(folder + QStringLiteral("/logerr.log"));
    FLog.setFileName(FFileName);
    FErrLog.setFileName(FErrLogName);
    // Without a folder there is nothing to create: the log stays silent, the program goes on.
    if (folderMade) {
        createWithFirstLine(FFileName, QStringLiteral("---- Log File created by "));
        createWithFirstLine(FErrLogName, QStringLiteral("---- Error Log File created by "));
    }
}

void TLogFile::createWithFirstLine(const QString& fileName, const QString& firstWords)
{
    const auto present = [&fileName] {
        const QFileInfo info(fileName);
        return info.exists() && !info.isDir();
    };
    if (present())
        return;
    QFile file(fileName);
    // NewOnly: a run starting in the same second must not empty the file of the other.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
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
    if (FFileName.isEmpty() || !FLog.open(appendMode)) {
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
    const QStringList monthNames = MonthNames(m_environment.locale());
    QString out;
    if (text.isEmpty()) {
        out = lineEnd;
    } else {
        bool first = true;
        for (const QString& line : LogMessageLines(text)) {
            const QString stamp = LogTimeStamp(m_environment.now(), monthNames);
            if (first) {
                out += mark;
                out += u' ';
                out += stamp;
                out += u' ';
            } else
                out += QString(stamp.size() + 3, u' ');
            out += line + lineEnd;
            first = false;
        }
    }
    if (out.isEmpty())
        return;
    const QByteArray bytes = encode(out);
    if (FLog.write(bytes) != bytes.size())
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

    if (!FErrLog.open(appendMode)) {
        throw logError(QStringLiteral("Не удалось открыть файл ошибок протокола %1: %2")
                           .arg(FErrLogName, FErrLog.errorString()));
    }
    const QByteArray bytes = encode(entry);
    const bool written = FErrLog.write(bytes) == bytes.size();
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
    log.file.reset();
    log.environment = std::move(environment);
}
