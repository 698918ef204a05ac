/*
 * Appends SET lines for the server address to a batch file. publishAddress reads the whole file
 * into lines with load, appends each missing variable to that list and rewrites the entire file
 * with save, so existing lines keep their order.
 */
#include "app/AutoexecBat.h"

#include "common/MessageBoxes.h"

#include <QFile>
#include <QStringList>

namespace {

QStringList load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AutoexecBat::Error(file.errorString().toStdString() + ": " + path.toStdString());
    QString text = QString::fromLocal8Bit(file.readAll());
    // Line ends are normalised before splitting, so "A\r\nB\r\n" becomes ["A","B",""]. The
    // trailing empty piece is dropped below, and save, which ends every line with CRLF, writes the
    // same bytes back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void save(const QString& path, const QStringList& lines)
{
    QFile file(path);
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    // Both an open failure and a short write throw Error with the reason and the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw AutoexecBat::Error(file.errorString().toStdString() + ": " + path.toStdString());
}

} // namespace

AutoexecBat::AutoexecBat(QString path) : m_path(std::move(path)) {}

int AutoexecBat::publishAddress(const QString& address, const QString& programFolder) const
{
    QStringList lines = load(m_path);
    int changes = 0;
    if (!lines.join(QStringLiteral("\r\n")).contains(QStringLiteral("OSAGENT_ADDR"))) {
        lines.append(QStringLiteral("SET OSAGENT_ADDR=") + address);
        save(m_path, lines);
        ++changes;
    } else {
        ShowWarning(QStringLiteral("В Вашем файле autoexec.bat уже прописан OSAGENT_ADDR! "
                                   "Программа может не найти сервер."));
    }
    if (!lines.join(QStringLiteral("\r\n")).contains(QStringLiteral("OSAGENT_ADDR_FILE"))) {
        lines.append(QStringLiteral("SET OSAGENT_ADDR_FILE=") + programFolder +
                     QStringLiteral("ips.ip"));
        // lines still holds the first SET line if it was added, so this second write keeps it.
        // With neither name present, the file grows by two lines and 2 is returned.
        save(m_path, lines);
        ++changes;
    } else {
        ShowWarning(QStringLiteral("В Вашем файле autoexec.bat уже прописан OSAGENT_ADDR_FILE! "
                                   "Программа может не найти сервер."));
    }
    return changes;
}
