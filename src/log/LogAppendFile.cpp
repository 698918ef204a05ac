/*
 * Appends byte blocks to a file that already exists, holding it open only while one message is
 * written. On POSIX this uses a raw descriptor; elsewhere it uses an unbuffered QFile opened with
 * ExistingOnly. open() must come before write(), and close() may be called any number of times.
 */
#include "log/LogAppendFile.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

TLogAppendFile::~TLogAppendFile()
{
    close();
}

bool TLogAppendFile::open()
{
    // Closing first lets open be called again without leaving the previous descriptor or handle
    // open.
    close();
    if (m_fileName.isEmpty()) {
        m_error = QStringLiteral("No file name");
        return false;
    }
    return openExisting();
}

#ifdef Q_OS_UNIX

TLogAppendFile::TLogAppendFile(const QString& fileName)
    : m_fileName(fileName), m_encodedName(QFile::encodeName(fileName))
{
}

bool TLogAppendFile::openExisting()
{
    do {
        // Retried on EINTR so that a signal does not lose the message. Without O_CREAT, a missing
        // file fails instead of being created.
        m_fd = ::open(m_encodedName.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        m_error = qt_error_string(errno);
        return false;
    }
    return true;
}

bool TLogAppendFile::write(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // A short write leaves the rest for the next pass: 100 bytes written as 60 and then 40 advance
    // the data pointer twice and end with left at 0.
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = written < 0 ? qt_error_string(errno) : QStringLiteral("Nothing written");
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

void TLogAppendFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

#else

TLogAppendFile::TLogAppendFile(const QString& fileName) : m_fileName(fileName), m_file(fileName) {}

bool TLogAppendFile::openExisting()
{
    if (!m_file.open(QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

bool TLogAppendFile::write(const QByteArray& bytes)
{
    if (m_file.write(bytes) == bytes.size())
        return true;
    m_error = m_file.errorString();
    return false;
}

void TLogAppendFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

#endif
