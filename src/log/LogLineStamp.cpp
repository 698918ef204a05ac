/*
 * Caches the line stamp and rebuilds it only when the second, the UTC offset or the month names
 * change.
 */
#include "log/LogLineStamp.h"

#include "log/LogTimeStamp.h"

LogLineStamp::LogLineStamp(std::function<QLocale()> locale) : m_monthNames(std::move(locale)) {}

const QString& LogLineStamp::at(const QDateTime& moment)
{
    // A true result from refresh forces a rebuild even within the same second.
    const bool namesRead = m_monthNames.refresh();
    const qint64 second = moment.toSecsSinceEpoch();
    const int offset = moment.offsetFromUtc();
    if (namesRead || m_stamp.isEmpty() || second != m_second || offset != m_offset) {
        m_stamp = LogTimeStamp(moment, m_monthNames.name(moment.date().month()));
        m_second = second;
        m_offset = offset;
    }
    return m_stamp;
}
