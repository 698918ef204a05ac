/*
 * Formats moments for the logs. The main-log line stamp is assembled by hand around a regional
 * month name, the file-name moment comes from QDateTime::toString, and the error log gets the
 * regional date and time.
 */
#include "log/LogTimeStamp.h"

#include <iterator>

namespace {

char16_t digit(int value)
{
    // Keeps only the last decimal digit, so digit(2026 / 100) gives '0' from 20.
    return static_cast<char16_t>(u'0' + value % 10);
}

// Qt's long time formats may carry the time zone ("t"); the log's time has none.
QString withoutTimeZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // A quote toggles a literal section, so a 't' inside quotes is kept. For example,
        // "HH:mm:ss t" becomes "HH:mm:ss" after trimming.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

// The first characters of a text, not cutting a character made of two UTF-16 units.
QString firstCharacters(const QString& text, int count)
{
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

} // namespace

QString ShortMonthName(const QLocale& locale, int month)
{
    return firstCharacters(locale.monthName(month, QLocale::ShortFormat), 7);
}

QString LogTimeStamp(const QDateTime& moment, const QLocale& locale)
{
    return LogTimeStamp(moment, ShortMonthName(locale, moment.date().month()));
}

QString LogTimeStamp(const QDateTime& moment, QStringView monthName)
{
    int year = 0;
    int month = 0;
    int day = 0;
    moment.date().getDate(&year, &month, &day);
    const QTime time = moment.time();
    // Built from two fixed pieces around the month name: this runs for every message.
    const char16_t head[] = {digit(day / 10), digit(day), u'-'};
    const char16_t tail[] = {u'-',
                             digit(year / 1000),
                             digit(year / 100),
                             digit(year / 10),
                             digit(year),
                             u' ',
                             digit(time.hour() / 10),
                             digit(time.hour()),
                             u':',
                             digit(time.minute() / 10),
                             digit(time.minute()),
                             u':',
                             digit(time.second() / 10),
                             digit(time.second())};
    QString stamp;
    // Reserving the exact size lets the three appends fill the string without reallocating.
    stamp.reserve(std::size(head) + monthName.size() + std::size(tail));
    stamp.append(QStringView(head, std::size(head)));
    stamp.append(monthName);
    stamp.append(QStringView(tail, std::size(tail)));
    return stamp;
}

QString LogFileMoment(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd-MM-yyyy-HH-mm-ss"));
}

QString ErrorLogTimeStamp(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}
