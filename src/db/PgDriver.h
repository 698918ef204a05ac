#pragma once

#include "db/Driver.h"
#include "db/PgResult.h"
#include "db/PgStatementCache.h"

#include <QByteArray>

#include <vector>

namespace db {

// The libpq driver. Oracle's transaction semantics on PostgreSQL: a transaction is always
// open (BEGIN goes with the first statement after a commit or rollback), and each statement
// runs inside a savepoint, so a failing one is undone alone instead of aborting the
// transaction. The savepoint, statement and release travel in one pipeline: one round trip.
// Each statement text is parsed once on the connection and kept there under a name; later
// runs only bind it, so the server neither parses nor (once it settles on a generic plan)
// plans it again.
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
    enum class Outcome
    {
        Done,
        // The server's copy of a statement parsed earlier no longer fits what it names (its
        // result columns changed): it is to be parsed anew.
        Stale,
    };

    Outcome run(PgStatementCache::Entry& statement, const char* const* values, const int* lengths,
                PgResult& result);
    // Drops server statements: one by its name, or every one with "ALL".
    void deallocate(const QByteArray& name);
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
    PgStatementCache m_statements;
};

} // namespace db
