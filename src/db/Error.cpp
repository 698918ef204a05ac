#include "db/Error.h"

namespace db {

Error::Error(QString message, QString sqlState)
    : m_message(std::move(message)), m_sqlState(std::move(sqlState)), m_utf8(m_message.toUtf8())
{
}

Error Error::notConnected()
{
    return Error(QStringLiteral("Not connected to the database"), QStringLiteral("08003"));
}

} // namespace db
