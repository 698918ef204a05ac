#include "output/ReportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

QString privateFolder()
{
#ifdef Q_OS_WIN
    // The per-user temporary folder, which no other user may write to.
    return QDir::tempPath();
#else
    // Qt makes sure that this folder belongs to the user and is closed to everyone else.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

} // namespace

QString ReportFile::path()
{
    const QString folder = privateFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw ReportFileError(QStringLiteral("There is no private folder for the report file"));
    return QDir(folder).filePath(QLatin1String(FileName));
}

void ReportFile::write(const QString& filePath, const QByteArray& content)
{
    const QFileInfo target(filePath);
    QTemporaryFile file(target.dir().filePath(QStringLiteral("rep-XXXXXX.tmp")));
    if (!file.open())
        throw ReportFileError(
            QStringLiteral("Cannot create the report file in %1: %2")
                .arg(QDir::toNativeSeparators(target.absolutePath()), file.errorString()));
    const bool written = file.write(content) == content.size() && file.flush();
    const QString writeError = file.errorString();
    file.close();
    if (!written)
        throw ReportFileError(QStringLiteral("Cannot write the report file %1: %2")
                                  .arg(QDir::toNativeSeparators(file.fileName()), writeError));
    // A rename replaces whatever has the name, a link included, and never writes through it.
    std::error_code error;
    std::filesystem::rename(file.fileName().toStdU16String(), filePath.toStdU16String(), error);
    if (error)
        throw ReportFileError(
            QStringLiteral("Cannot replace the report file %1: %2")
                .arg(QDir::toNativeSeparators(filePath), QString::fromLocal8Bit(error.message())));
}
