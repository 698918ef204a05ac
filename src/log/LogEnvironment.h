#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

// What the log takes from the workstation. The program uses system(); tests put the
// log in a temporary folder, set the clock and choose the regional settings.
struct LogEnvironment
{
    // Full path of the program file; the log folder is built beside it.
    QString programFilePath;
    // The user's state folder for this program, where the log goes when the folder beside
    // the program cannot be written (an installed program under /usr/bin).
    QString userStateFolder;
    // Current local date and time.
    std::function<QDateTime()> now;
    // The regional settings; asked again after the toolkit reports a change of them.
    std::function<QLocale()> locale;

    static LogEnvironment system();
};
