#pragma once

#include "db/Driver.h"
#include "db/PgResult.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <vector>

namespace db {

// The libpq driver. Oracle's transaction semantics on PostgreSQL: a transaction is always
// open (BEGIN goes with the first statement after a commit or rollback), and each statement
// runs inside a savepoint, so a failing one is undone alone instead of aborting the
// transaction. The savepoint, statement and release travel in one pipeline: one round trip.
class PgDriver : public Driver
{
public:
    PgDriver(const QString& conninfo, const QString& user, const QString& password,
             const QString& applicationName);
    ~PgDriver() override;

    Dialect dialect() const override { return Dialect::PostgreSQL; }
    bool isConnected() const override { return m_conn != nullptr; }
    void disconnect() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    bool endIdleTransaction() override;
    std::unique_ptr<Cursor> execute(const QString& text, Variables& variables,
                                    bool commits) override;

private:
    struct NumberedText
    {
        QByteArray text; // with $1..$n
        QStringList names;
    };

    const NumberedText& numbered(const QString& text);
    void requireConnection() const;
    void send(const char* sql, int count = 0, const char* const* values = nullptr,
              const int* lengths = nullptr);
    // Sends the sync and reads the results of the `count` commands before it.
    std::vector<PgResult> finish(int count);
    void endTransaction(const char* sql);
    void rollbackToSavepoint();
    [[noreturn]] void connectionLost(const PGresult* result);
    static bool failed(const PgResult& result);

    PGconn* m_conn = nullptr;
    bool m_inTransaction = false;
    QHash<QString, NumberedText> m_numbered;
};

} // namespace db
