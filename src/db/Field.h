#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace db {

// One value read from the server: a column of the current row or a variable. It holds the
// value as the server sent it (text) and converts on request. Every conversion that cannot
// give an exact answer throws db::Error: NULL read as a number or date, text that is not a
// number, a fraction read as an integer. asString() gives an empty text for NULL.
class Field
{
public:
    // How the server typed the value; decides what the text may be read as.
    enum class Kind
    {
        Text,
        Number,
        Boolean,
        Date
    };

    // `data` must stay valid while `owner` lives (or be owned by the byte array itself).
    Field(QString name, QByteArray data, bool null, Kind kind,
          std::shared_ptr<const void> owner = {});
    // The same with the name kept by the owner too (`ownersName` points into what `owner`
    // keeps, as a column of rows read does): reading a value then costs no copy of its name.
    Field(const QString* ownersName, QByteArray data, bool null, Kind kind,
          std::shared_ptr<const void> owner);

    const QString& name() const { return m_ownersName ? *m_ownersName : m_name; }
    bool isNull() const { return m_null; }
    Kind kind() const { return m_kind; }

    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    QString asString() const;
    // Date, time stamp, or time stamp with zone (kept with its offset).
    QDateTime asDate() const;

private:
    [[noreturn]] void fail(const char* what) const;

    QString m_name;
    const QString* m_ownersName = nullptr;
    QByteArray m_data;
    std::shared_ptr<const void> m_owner;
    bool m_null;
    Kind m_kind;
};

} // namespace db
