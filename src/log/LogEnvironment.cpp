#include "log/LogEnvironment.h"

#include <QCoreApplication>
#include <QStandardPaths>

LogEnvironment LogEnvironment::system()
{
    LogEnvironment environment;
    environment.programFilePath = QCoreApplication::applicationFilePath();
    environment.userDataFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    environment.now = [] { return QDateTime::currentDateTime(); };
    environment.locale = [] { return QLocale::system(); };
    return environment;
}
