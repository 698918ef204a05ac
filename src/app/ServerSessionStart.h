#pragma once

#include "common/CodeValue.h"

#include <QString>

#include <functional>

namespace db {
class Query;
class Session;
struct Statement;
} // namespace db

// Opens the program's one database session with the service account from the
// machine-wide settings, tags it for the database administrator and loads the
// reclamation vocabularies. Every step is logged; failures are logged, never shown.
class ServerSessionStart
{
public:
    static constexpr auto ModuleName = u"Обработка услуг ЗР";
    static constexpr auto ClientInfo = u"MASTER/Ядро системы";

    explicit ServerSessionStart(db::Session& session);

    // True when the session is open and tagged and the vocabularies are loaded.
    // setTrayState shows whether the session is open.
    bool InitServer(const std::function<void(bool)>& setTrayState);

    // Why the last start failed, in words for the operator; empty after a success.
    const QString& failure() const { return m_failure; }

    const CodeValueList& dResponse() const { return m_responses; }
    const CodeValueList& dReason() const { return m_reasons; }

    // The server's version text as the log shows it: the first line, cut before the first
    // '-' that follows a blank.
    static QString CutVersionText(const QString& text);

    // Why a connection failed, for the operator: libpq's reason, after a line in the
    // operator's words when the server's certificate was not accepted (TLS with
    // sslmode=verify-ca or verify-full in the server address).
    static QString ConnectionFailureText(const QString& reason);

private:
    void tagSession();
    QString serverVersion();
    CodeValueList readCodeValues(const db::Statement& statement);

    db::Session& m_session;
    QString m_failure;
    CodeValueList m_responses;
    CodeValueList m_reasons;
};

// Reads every row of a query with the columns CODE and VALUE.
CodeValueList ReadCodeValues(db::Query& query);
