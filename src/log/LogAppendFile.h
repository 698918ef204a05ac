#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// An existing file opened for appending only while a message is written. A missing file
// is not created: the log treats that as a lost message. On POSIX systems this is the
// bare open-write-close, since the log pays for it on every message.
class TLogAppendFile
{
public:
    explicit TLogAppendFile(const QString& fileName);
    ~TLogAppendFile();
    TLogAppendFile(const TLogAppendFile&) = delete;
    TLogAppendFile& operator=(const TLogAppendFile&) = delete;

    // False when the file is missing or cannot be opened for writing.
    bool open();
    // Writes all bytes; false on any failure (for example a full disk).
    bool write(const QByteArray& bytes);
    void close();
    // Why the last open or write failed.
    const QString& errorString() const { return m_error; }

private:
    bool openExisting();

    QString m_fileName;
    QString m_error;
#ifdef Q_OS_UNIX
    QByteArray m_encodedName;
    int m_fd = -1;
#else
    QFile m_file;
#endif
};
