/*
 * Builds the error's texts once: the log text joins the message and the context with a newline,
 * and the UTF-8 copy keeps what() valid for as long as the error lives.
 */
#include "db/Error.h"

namespace db {

Error::Error(QString message, QString sqlState, QString context)
    : m_operatorMessage(std::move(message)), m_context(std::move(context)),
      m_message(m_context.isEmpty() ? m_operatorMessage
                                    : m_operatorMessage + QLatin1Char('\n') + m_context),
      m_sqlState(std::move(sqlState)), m_utf8(m_message.toUtf8())
{
}

Error Error::notConnected()
{
    return Error(QStringLiteral("Not connected to the database"), QStringLiteral("08003"));
}

} // namespace db
