/*
 * Chooses and creates the log folder: beside the program first, then under the user's state
 * folder.
 */
#include "log/LogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString logSubfolder(const LogEnvironment& environment)
{
    // For "/opt/app/scan.exe" this yields "/LOG/scan"; completeBaseName drops only the last
    // suffix.
    return QStringLiteral("/LOG/") + QFileInfo(environment.programFilePath).completeBaseName();
}

// A folder left behind by an administrator's run may exist without being ours to write.
bool usable(const QString& folder)
{
    // mkpath also succeeds for an existing folder, so the writability check decides.
    return QDir().mkpath(folder) && QFileInfo(folder).isWritable();
}

} // namespace

QString LogFolderBesideProgram(const LogEnvironment& environment)
{
    return QFileInfo(environment.programFilePath).absolutePath() + logSubfolder(environment);
}

QString LogFolder(const LogEnvironment& environment)
{
    const QString beside = LogFolderBesideProgram(environment);
    if (usable(beside))
        return beside;
    if (environment.userStateFolder.isEmpty())
        return {};
    const QString ofUser = environment.userStateFolder + logSubfolder(environment);
    return usable(ofUser) ? ofUser : QString();
}
