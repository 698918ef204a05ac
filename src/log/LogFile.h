#pragma once

#include "log/LogAppendFile.h"
#include "log/LogEnvironment.h"
#include "log/LogLineStamp.h"

#include <QChar>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <stdexcept>

// A log file that could not be created, or an error log that could not be written.
// It reaches the operation that was logging.
class LogError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The log of this run: one main log per run, named after the moment the log was created,
// and "logerr.log", shared by all runs, which receives an entry only when a message could
// not be written to the main log. Files are open only during a write, so every message is
// complete on disk when Write returns.
class TLogFile
{
public:
    // Determines the file names and creates missing files; throws LogError when a missing
    // file cannot be created.
    explicit TLogFile(LogEnvironment environment);
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Appends one message to the main log. A main log that cannot be opened loses the
    // message (counted); a write that fails after opening is reported in the error log.
    void Write(const QString& text, QChar mark);
    // Formats the text with FormatText (%s placeholders), then writes it.
    void WriteFmt(const QString& format, const QStringList& args, QChar mark);

    // Full name of the main log; empty when no log folder could be made.
    const QString& FileName() const { return FFileName; }
    const QString& ErrorLogName() const { return FErrLogName; }
    // Failed writes since creation.
    int ErrorCount() const { return FErrorCount; }

private:
    struct Names
    {
        QString folder; // empty when no folder could be made
        QString fileName;
        QString errorLogName;
    };
    static Names namesFor(const LogEnvironment& environment);
    TLogFile(LogEnvironment environment, const Names& names);
    void createWithFirstLine(const QString& fileName, const QString& firstWords);
    QByteArray encode(const QString& text);
    void writeMessage(const QString& text, QChar mark);
    void writeErrorEntry(const QString& error, const QString& text);

    LogEnvironment m_environment;
    LogLineStamp m_stamp;
    QStringEncoder m_encoder;
    QString FFileName;
    QString FErrLogName;
    // Bound to the names above; opened only while a message is written.
    TLogAppendFile FLog;
    TLogAppendFile FErrLog;
    int FErrorCount = 0;
    QString m_line;
    QByteArray m_bytes;
};

// The one log of the program, created at first use.
TLogFile& LogFile();

// What the rest of the program calls. The mark is one character: blank for ordinary lines
// and failures, 'O' for the established connection, '?' for connection and lock failures.
void WriteLog(const QString& text, QChar mark = u' ');
void WriteLogFmt(const QString& format, const QStringList& args, QChar mark = u' ');

// Drops the program's log; the next use creates a new one with this environment.
// For tests, which run the log in a temporary folder.
void ResetLogFile(LogEnvironment environment = LogEnvironment::system());
