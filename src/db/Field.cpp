/*
 * Converts a value kept as server text into numbers, strings and dates, throwing db::Error through
 * fail whenever the text cannot be read exactly. Integers and doubles are parsed with
 * std::from_chars and must consume the whole text. Dates are parsed in ISO style by fixed
 * character positions.
 */
#include "db/Field.h"

#include "db/Error.h"

#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <limits>

namespace db {
namespace {

bool parseInt64(const QByteArray& text, qint64& value)
{
    const char* end = text.constData() + text.size();
    const auto [ptr, ec] = std::from_chars(text.constData(), end, value);
    // Any leftover character fails the parse, so "12 " and "12abc" are not integers.
    return ec == std::errc() && ptr == end;
}

bool parseDouble(const QByteArray& text, double& value)
{
    const char* end = text.constData() + text.size();
    const auto [ptr, ec] = std::from_chars(text.constData(), end, value);
    return ec == std::errc() && ptr == end;
}

// Digits at text[pos, pos+count) as a number, or -1.
int digits(const QByteArray& text, qsizetype pos, int count)
{
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+HH[:MM[:SS]]]", as the server writes in ISO date style.
QDateTime parseIsoDateTime(const QByteArray& text)
{
    // The date parts are read before the length check; a short text yields -1 parts and therefore
    // an invalid QDate.
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    if (!date.isValid() || text.size() < 10 || text[4] != '-' || text[7] != '-')
        return {};
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0));
    if (text.size() < 19 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':')
        return {};
    qsizetype pos = 19;
    int msec = 0;
    if (pos < text.size() && text[pos] == '.') {
        // Fraction digits are weighted 100, 10, 1 and then 0, so ".25" gives 250 ms and any digits
        // past the third are ignored.
        int scale = 100;
        for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            msec += (text[pos] - '0') * scale;
            scale /= 10;
        }
    }
    const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2), msec);
    if (!time.isValid())
        return {};
    if (pos == text.size())
        return QDateTime(date, time);
    const char sign = text[pos];
    const int hours = digits(text, pos + 1, 2);
    if ((sign != '+' && sign != '-') || hours < 0)
        return {};
    // Steps past the sign and the two hour digits; each optional ":MM" or ":SS" then advances
    // three more characters.
    pos += 3;
    int minutes = 0;
    int seconds = 0;
    if (pos < text.size() && text[pos] == ':') {
        minutes = digits(text, pos + 1, 2);
        pos += 3;
    }
    if (pos < text.size() && text[pos] == ':') {
        seconds = digits(text, pos + 1, 2);
        pos += 3;
    }
    // A bad minute or second part, or any trailing text, rejects the whole value.
    if (minutes < 0 || seconds < 0 || pos != text.size())
        return {};
    // The offset is in seconds east of UTC: "+03:30" gives 3*3600+30*60 = 12600, and "-05" gives
    // -18000.
    const int offset = (hours * 3600 + minutes * 60 + seconds) * (sign == '-' ? -1 : 1);
    return QDateTime(date, time, QTimeZone(offset));
}

} // namespace

Field::Field(QString name, QByteArray data, bool null, Kind kind, std::shared_ptr<const void> owner)
    : m_name(std::move(name)), m_data(std::move(data)), m_owner(std::move(owner)), m_null(null),
      m_kind(kind)
{
}

Field::Field(const QString* ownersName, QByteArray data, bool null, Kind kind,
             std::shared_ptr<const void> owner)
    : m_ownersName(ownersName), m_data(std::move(data)), m_owner(std::move(owner)), m_null(null),
      m_kind(kind)
{
}

void Field::fail(const char* what) const
{
    // The error names the field and shows NULL, or at most the first 60 bytes of the value in
    // quotes.
    const QString value =
        m_null ? QStringLiteral("NULL")
               : QLatin1Char('"') + QString::fromUtf8(m_data.left(60)) + QLatin1Char('"');
    throw Error(QStringLiteral("Cannot read %1 as %2: the value is %3")
                    .arg(name(), QLatin1String(what), value));
}

qint64 Field::asInt64() const
{
    if (m_null)
        fail("an integer");
    // A one-character boolean reads as 1 for 't' and as 0 for any other character.
    if (m_kind == Kind::Boolean && m_data.size() == 1)
        return m_data[0] == 't' ? 1 : 0;
    qint64 value = 0;
    if (parseInt64(m_data, value))
        return value;
    // Numbers the server typed as decimals ("5.000", "1e3") are integers when whole.
    double number = 0;
    // Whole finite doubles below 9.2e18 in magnitude are converted: "5.000" gives 5, while "5.5"
    // and "1e19" fail.
    if (parseDouble(m_data, number) && std::isfinite(number) && number == std::trunc(number) &&
        std::fabs(number) < 9.2e18)
        return static_cast<qint64>(number);
    fail("an integer");
}

int Field::asInteger() const
{
    const qint64 value = asInt64();
    // A value outside the int range throws instead of being truncated.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail("a 32-bit integer");
    return static_cast<int>(value);
}

double Field::asFloat() const
{
    if (m_null)
        fail("a number");
    if (m_kind == Kind::Boolean && m_data.size() == 1)
        return m_data[0] == 't' ? 1 : 0;
    double value = 0;
    if (!parseDouble(m_data, value))
        fail("a number");
    return value;
}

QString Field::asString() const
{
    return m_null ? QString() : QString::fromUtf8(m_data);
}

QDateTime Field::asDate() const
{
    if (m_null)
        fail("a date");
    const QDateTime value = parseIsoDateTime(m_data);
    // A text that parses to no valid date or time, such as month 13 or hour 25, throws.
    if (!value.isValid())
        fail("a date");
    return value;
}

} // namespace db
