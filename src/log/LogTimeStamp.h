#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// Dates and times as the log files write them.

// The 12 abbreviated month names of the regional settings, each cut to 7 characters.
QStringList MonthNames(const QLocale& locale);

// Stamp of a main-log line: day-month name-year hours:minutes:seconds, "10-Dec-2026 21:47:05".
QString LogTimeStamp(const QDateTime& moment, const QStringList& monthNames);

// The moment inside the main log's file name: "10-12-2026-21-47-05".
QString LogFileMoment(const QDateTime& moment);

// The regional short date and long time (without a time zone), as the error log writes
// them: "10.12.2026 21:47:05" with Russian settings.
QString ErrorLogTimeStamp(const QDateTime& moment, const QLocale& locale);
