#include "log/LogTimeStamp.h"

namespace {

void appendTwoDigits(QString& out, int value)
{
    out += QChar(u'0' + value / 10 % 10);
    out += QChar(u'0' + value % 10);
}

void appendYear(QString& out, int year)
{
    appendTwoDigits(out, year / 100);
    appendTwoDigits(out, year % 100);
}

// Qt's long time formats may carry the time zone ("t"); the log's time has none.
QString withoutTimeZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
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
    int year = 0;
    int month = 0;
    int day = 0;
    moment.date().getDate(&year, &month, &day);
    const QTime time = moment.time();
    QString stamp;
    stamp.reserve(24);
    appendTwoDigits(stamp, day);
    stamp += u'-';
    stamp += ShortMonthName(locale, month);
    stamp += u'-';
    appendYear(stamp, year);
    stamp += u' ';
    appendTwoDigits(stamp, time.hour());
    stamp += u':';
    appendTwoDigits(stamp, time.minute());
    stamp += u':';
    appendTwoDigits(stamp, time.second());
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
