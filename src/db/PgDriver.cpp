/*
 * Runs statements over one libpq connection in pipeline mode. execute() looks up the cached
 * statement, binds its variables by position and hands it to run(). run() queues BEGIN when no
 * transaction is open, then a savepoint, an optional prepare, the bound statement and the release,
 * and reads all their results through finish() after one sync. Each send() or prepare must be
 * matched by one result counted in the next finish(), so every caller passes exactly the number of
 * commands it queued. m_inTransaction mirrors the server transaction; connectionLost() frees the
 * connection, clears both fields and throws.
 */
#include "db/PgDriver.h"

#include "db/PgCursor.h"

#include <array>
#include <cstring>

namespace db {
namespace {

// The one savepoint every statement runs inside; it is released on success and rolled back to on
// failure, so the same name is reused each time.
constexpr auto SavepointSql = "SAVEPOINT scan_statement";
constexpr auto ReleaseSql = "RELEASE SAVEPOINT scan_statement";
constexpr auto RollbackToSql = "ROLLBACK TO SAVEPOINT scan_statement";
// A transaction without a transaction id has changed and row-locked nothing; document locks
// are advisory locks on one bigint key (objsubid 1), the operator's registration is not.
constexpr auto HoldsNothingSql =
    "select pg_current_xact_id_if_assigned() is null and not exists "
    "(select 1 from pg_locks where pid = pg_backend_pid() and locktype = 'advisory' "
    "and objsubid = 1) as holds_nothing";
// The session opts out of a server-wide idle_session_timeout: the operator's registration
// lives as long as the session, and a workstation waits idle between operators' actions.
constexpr auto SessionSetupSql = "SET DateStyle = ISO; SET idle_session_timeout = 0";
// What the server answers when a statement parsed earlier would now return other columns.
constexpr QLatin1StringView StaleStatementState{"0A000"};

// Installed as the notice processor so that server notices are dropped instead of reaching libpq's
// default output.
void ignoreNotice(void*, const char*) {}

// An empty string becomes a null byte array, which valueOrNull turns into a null pointer, so libpq
// gets no value for that key.
QByteArray orNull(const QString& value)
{
    return value.isEmpty() ? QByteArray() : value.toUtf8();
}

const char* valueOrNull(const QByteArray& value)
{
    return value.isNull() ? nullptr : value.constData();
}

// The out-variables take the columns of the same names from the first row (NULL when
// there is none). Every out-variable needs its column: a missing one is a fault of the text.
void readOutVariables(const PgResult& result, Variables& variables)
{
    // The cursor serves only for column lookup by name and for eof(); values are read from row 0
    // of the raw result.
    const PgCursor rows(result);
    for (Variable& variable : variables.list()) {
        if (!variable.isOut())
            continue;
        const int column = rows.fieldIndex(variable.name);
        if (column < 0)
            throw Error(QStringLiteral("The statement returned no column %1 for its out-variable")
                            .arg(variable.name));
        // The kind follows the column's server type even when the value is NULL.
        variable.kind = pgFieldKind(PQftype(result.get(), column));
        // A result with no rows resets every out-variable to no value.
        if (rows.eof() || PQgetisnull(result.get(), 0, column))
            variable.value.reset();
        else
            variable.value = QByteArray(PQgetvalue(result.get(), 0, column),
                                        PQgetlength(result.get(), 0, column));
    }
}

bool hasOutVariables(const Variables& variables)
{
    for (const Variable& variable : variables.list()) {
        if (variable.isOut())
            return true;
    }
    return false;
}

} // namespace

PgDriver::PgDriver(const QString& conninfo, const QString& user, const QString& password,
                   const QString& applicationName)
{
    // The connect string is expanded in place of dbname; the keys after it win over it.
    const std::array<QByteArray, 5> values{conninfo.toUtf8(), orNull(user), orNull(password),
                                           orNull(applicationName), QByteArray("UTF8")};
    // Keys and value pointers are parallel arrays ending in a null pointer, as PQconnectdbParams
    // needs; `values` must outlive the call because only pointers into it are passed.
    const std::array<const char*, 6> keys{"dbname",          "user", "password", "application_name",
                                          "client_encoding", nullptr};
    const std::array<const char*, 6> valuePointers{valueOrNull(values[0]), valueOrNull(values[1]),
                                                   valueOrNull(values[2]), valueOrNull(values[3]),
                                                   valueOrNull(values[4]), nullptr};
    // The last argument 1 makes libpq expand the dbname value as a connection string.
    m_conn = PQconnectdbParams(keys.data(), valuePointers.data(), 1);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        throw Error(message, QStringLiteral("08001"));
    }
    PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
    // Dates and time stamps come back as ISO text, which Field reads.
    const PgResult set = adoptResult(PQexec(m_conn, SessionSetupSql));
    if (failed(set) || !PQenterPipelineMode(m_conn)) {
        // Either the setup result or, when pipeline mode could not be entered, the connection's
        // message supplies the error.
        const Error error = pgResultError(set.get(), m_conn);
        PQfinish(m_conn);
        m_conn = nullptr;
        throw error;
    }
}

PgDriver::~PgDriver()
{
    if (m_conn)
        PQfinish(m_conn);
}

void PgDriver::disconnect()
{
    if (!m_conn)
        return;
    try {
        // rollback() can lose the connection and null m_conn through connectionLost(), hence the
        // second check.
        rollback();
    } catch (const Error&) {
        // Closing the connection rolls back on the server all the same.
    }
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_inTransaction = false;
}

void PgDriver::commit()
{
    endTransaction("COMMIT");
}

void PgDriver::rollback()
{
    endTransaction("ROLLBACK");
}

bool PgDriver::endIdleTransaction()
{
    requireConnection();
    if (!m_inTransaction)
        return false;
    Variables none;
    // Runs through execute() with commits false, so the check takes its own savepoint inside the
    // open transaction and does not end it.
    const std::unique_ptr<Cursor> rows = execute(QString::fromLatin1(HoldsNothingSql), none, false);
    // Only the boolean true read back as the text "t" means nothing is held; no cursor, no row or
    // false leaves the transaction open.
    if (!rows || rows->eof() || rows->field(0).asString() != QLatin1String("t"))
        return false;
    // Nothing to undo: the rollback only lets go of the read locks.
    rollback();
    return true;
}

void PgDriver::endTransaction(const char* sql)
{
    requireConnection();
    // Without an open transaction this does nothing, so commit() and rollback() may be called at
    // any time.
    if (!m_inTransaction)
        return;
    send(sql);
    const std::vector<PgResult> results = finish(1);
    // Whatever the answer, the server's transaction has ended.
    m_inTransaction = false;
    if (failed(results[0]))
        throw pgResultError(results[0].get(), m_conn);
    // The server answers COMMIT of an aborted transaction with the command tag ROLLBACK and no
    // error, so the tag is compared to report it.
    if (std::strcmp(sql, "COMMIT") == 0 &&
        std::strcmp(PQcmdStatus(results[0].get()), "ROLLBACK") == 0)
        throw Error(
            QStringLiteral("The server rolled the transaction back instead of committing it"),
            QStringLiteral("40000"));
}

std::unique_ptr<Cursor> PgDriver::execute(const QString& text, Variables& variables, bool commits)
{
    requireConnection();
    // entry() may clear the cache past its limit; takeReset() then reports it once, and every
    // server statement is dropped before this new entry is prepared.
    PgStatementCache::Entry& statement = m_statements.entry(text);
    if (m_statements.takeReset())
        deallocate("ALL");
    // Binding is positional: names[i] is the variable for $i+1, and a variable with no value sends
    // a null pointer, which is SQL NULL.
    const int count = static_cast<int>(statement.names.size());
    std::vector<const char*> values(count);
    std::vector<int> lengths(count);
    for (int i = 0; i < count; ++i) {
        const Variable* variable = variables.find(statement.names[i]);
        if (!variable)
            throw Error(QStringLiteral("Placeholder :%1 is not a declared variable")
                            .arg(statement.names[i]));
        values[i] = variable->value ? variable->value->constData() : nullptr;
        lengths[i] = variable->value ? static_cast<int>(variable->value->size()) : 0;
    }

    PgResult result;
    // Stale means the server rejected a cached prepared statement whose result columns changed; it
    // is dropped, marked unparsed and run once more with a fresh prepare, which can only return
    // Done or throw.
    if (run(statement, values.data(), lengths.data(), result) == Outcome::Stale) {
        deallocate(statement.serverName);
        statement.parsed = false;
        run(statement, values.data(), lengths.data(), result);
    }

    // The commit comes before the out-variables are read, so a failing commit throws and the
    // result is discarded.
    if (commits)
        commit();
    // Only a row-returning result gets a cursor; any other statement returns null.
    const bool hasRows = PQresultStatus(result.get()) == PGRES_TUPLES_OK;
    if (hasOutVariables(variables)) {
        if (!hasRows)
            throw Error(QStringLiteral("The statement returned no row for its out-variables"));
        readOutVariables(result, variables);
    }
    if (!hasRows)
        return nullptr;
    return std::make_unique<PgCursor>(result);
}

PgDriver::Outcome PgDriver::run(PgStatementCache::Entry& statement, const char* const* values,
                                const int* lengths, PgResult& result)
{
    const int count = static_cast<int>(statement.names.size());
    const bool begin = !m_inTransaction;
    const bool parse = !statement.parsed;
    if (begin)
        send("BEGIN");
    send(SavepointSql);
    if (parse && !PQsendPrepare(m_conn, statement.serverName.constData(),
                                statement.text.constData(), count, nullptr))
        connectionLost(nullptr);
    if (!PQsendQueryPrepared(m_conn, statement.serverName.constData(), count, values, lengths,
                             nullptr, 0))
        connectionLost(nullptr);
    send(ReleaseSql);
    // Three results are always read (savepoint, statement, release), plus one each for BEGIN and
    // the prepare; the first run of a new text outside a transaction reads 5.
    std::vector<PgResult> results = finish(3 + (begin ? 1 : 0) + (parse ? 1 : 0));

    std::size_t next = 0;
    if (begin) {
        // A failed BEGIN throws with m_inTransaction still false, so the next statement sends
        // BEGIN again.
        if (failed(results[next]))
            throw pgResultError(results[next].get(), m_conn);
        m_inTransaction = true;
        ++next;
    }
    if (failed(results[next])) {
        // No savepoint means the transaction itself is broken: end it rather than leave
        // every later statement failing.
        const Error error = pgResultError(results[next].get(), m_conn);
        rollback();
        throw error;
    }
    ++next;
    if (parse) {
        // A text the server refuses is not kept there: it is parsed again next time.
        if (failed(results[next])) {
            const Error error = pgResultError(results[next].get(), m_conn);
            // Once a command fails, libpq aborts the rest of that pipeline, so the release never
            // ran; rollbackToSavepoint() undoes just this statement in a pipeline of its own and
            // the transaction stays usable.
            rollbackToSavepoint();
            throw error;
        }
        statement.parsed = true;
        ++next;
    }
    result = std::move(results[next]);
    if (failed(result)) {
        const Error error = pgResultError(result.get(), m_conn);
        rollbackToSavepoint();
        // Stale is reported only when no prepare ran in this call, since a statement prepared just
        // now cannot be out of date.
        if (!parse && error.sqlState() == StaleStatementState)
            return Outcome::Stale;
        throw error;
    }
    ++next;
    // A failed release throws without rolling back.
    if (failed(results[next]))
        throw pgResultError(results[next].get(), m_conn);
    return Outcome::Done;
}

void PgDriver::deallocate(const QByteArray& name)
{
    // The name goes into the SQL text as it is; "ALL" drops every prepared statement of the
    // session.
    send(("DEALLOCATE " + name).constData());
    const std::vector<PgResult> results = finish(1);
    if (failed(results[0]))
        throw pgResultError(results[0].get(), m_conn);
}

void PgDriver::requireConnection() const
{
    if (!m_conn)
        throw Error::notConnected();
}

void PgDriver::send(const char* sql, int count, const char* const* values, const int* lengths)
{
    // Only queues the command in the pipeline; nothing is read until finish().
    if (!PQsendQueryParams(m_conn, sql, count, nullptr, values, lengths, nullptr, 0))
        connectionLost(nullptr);
}

std::vector<PgResult> PgDriver::finish(int count)
{
    // The sync makes the server run everything queued and ends this pipeline segment.
    if (!PQpipelineSync(m_conn))
        connectionLost(nullptr);
    std::vector<PgResult> results;
    results.reserve(count);
    for (int i = 0; i < count; ++i) {
        PgResult result = adoptResult(PQgetResult(m_conn));
        // A missing result or a broken connection means the replies are gone.
        if (!result || PQstatus(m_conn) == CONNECTION_BAD)
            connectionLost(result.get());
        // Each command's results end with a null.
        while (PGresult* extra = PQgetResult(m_conn))
            PQclear(extra);
        results.push_back(std::move(result));
    }
    // After the counted results, the next one must be the sync's marker; anything else means the
    // counts and the pipeline disagree, handled as a lost connection.
    const PgResult sync = adoptResult(PQgetResult(m_conn));
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC)
        connectionLost(sync.get());
    return results;
}

void PgDriver::rollbackToSavepoint()
{
    // Its own pipeline and sync, because the failed one has already been synced.
    send(RollbackToSql);
    send(ReleaseSql);
    const std::vector<PgResult> results = finish(2);
    for (const PgResult& result : results) {
        if (failed(result))
            throw pgResultError(result.get(), m_conn);
    }
}

void PgDriver::connectionLost(const PGresult* result)
{
    // The cause is read before PQfinish because its message may come from the connection.
    const Error cause = pgResultError(result, m_conn);
    PQfinish(m_conn);
    m_conn = nullptr;
    // The server transaction ends with the connection.
    m_inTransaction = false;
    throw Error(QStringLiteral("Connection to the database was lost\n") + cause.operatorMessage(),
                QString(Error::ConnectionLostState), cause.context());
}

bool PgDriver::failed(const PgResult& result)
{
    // A null result reads as a fatal error here, so it counts as failed, as does a
    // pipeline-aborted one.
    const ExecStatusType status = PQresultStatus(result.get());
    return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
}

} // namespace db
