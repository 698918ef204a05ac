#pragma once

#include "log/RegionalMonthNames.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

// The stamp of main-log lines ("10-Dec-2026 21:47:05"), made once for all the lines written
// in the same second with the same month names: a failure usually writes several lines at
// once.
class LogLineStamp
{
public:
    explicit LogLineStamp(std::function<QLocale()> locale);

    const QString& at(const QDateTime& moment);

private:
    RegionalMonthNames m_monthNames;
    qint64 m_second = 0;
    int m_offset = 0;
    QString m_stamp;
};
