/*
 * Chooses the client driver from the form of the connect string. Only PostgreSQL strings are
 * recognised, and any other string throws db::Error.
 */
#include "db/Driver.h"

#include "db/Error.h"
#include "db/PgDriver.h"

#include <QRegularExpression>

namespace db {
namespace {

bool isPostgresConnectString(const QString& connectString)
{
    const QString text = connectString.trimmed();
    if (text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return true;
    // A conninfo string starts with a keyword and '=', as in "host=server dbname=x"; spaces before
    // the '=' are allowed.
    static const QRegularExpression keyValue(QStringLiteral("^[A-Za-z_]+\\s*="));
    return keyValue.match(text).hasMatch();
}

} // namespace

std::unique_ptr<Driver> Driver::open(const QString& connectString, const QString& user,
                                     const QString& password, const QString& applicationName)
{
    if (isPostgresConnectString(connectString))
        return std::make_unique<PgDriver>(connectString, user, password, applicationName);
    throw Error(QStringLiteral("No driver for this connect string: \"%1\" (a PostgreSQL URI "
                               "or key=value conninfo is expected)")
                    .arg(connectString));
}

} // namespace db
