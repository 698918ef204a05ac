#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace db {

// The one exception of the database layer. The text reads as the server wrote it: its
// primary message first ("ORA-20010: ..." raised by the server stays in front), then the
// detail and hint lines, then the context lines (where on the server it was raised: the
// call stack of the server's functions). sqlState() is the five-character SQLSTATE where
// the server gave one ("08003" when there is no connection).
class Error : public std::exception
{
public:
    // `message` is what the server says (primary message, detail, hint); `context` the
    // server's own call stack, if any.
    explicit Error(QString message, QString sqlState = {}, QString context = {});

    // The whole text, context included: what the log keeps.
    const QString& message() const noexcept { return m_message; }
    // The text an operator is shown: the server's message without its call stack.
    const QString& operatorMessage() const noexcept { return m_operatorMessage; }
    const QString& context() const noexcept { return m_context; }
    const QString& sqlState() const noexcept { return m_sqlState; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    // The error of every call that needs a connection when there is none.
    static Error notConnected();
    // The SQLSTATE of the error that ends a connection the server or the network dropped.
    static constexpr QLatin1StringView ConnectionLostState{"08006"};
    // The connection is gone or was never there (SQLSTATE class 08).
    bool isConnectionFailure() const { return m_sqlState.startsWith(QLatin1String("08")); }

private:
    QString m_operatorMessage;
    QString m_context;
    QString m_message;
    QString m_sqlState;
    QByteArray m_utf8;
};

} // namespace db
