#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Dates and times as the log files write them.

// The abbreviated name of a month (1-12) in the regional settings, cut to 7 characters.
QString ShortMonthName(const QLocale& locale, int month);

// Stamp of a main-log line: day-month name-year hours:minutes:seconds, "10-Dec-2026 21:47:05",
// with the month's name from the regional settings.
QString LogTimeStamp(const QDateTime& moment, const QLocale& locale);
// The same with the month's name already looked up.
QString LogTimeStamp(const QDateTime& moment, QStringView monthName);

// The moment inside the main log's file name: "10-12-2026-21-47-05".
QString LogFileMoment(const QDateTime& moment);

// The regional short date and long time (without a time zone), as the error log writes
// them: "10.12.2026 21:47:05" with Russian settings.
QString ErrorLogTimeStamp(const QDateTime& moment, const QLocale& locale);
