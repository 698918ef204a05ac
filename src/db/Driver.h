#pragma once

#include "db/Cursor.h"
#include "db/Variables.h"

#include <QString>

#include <memory>

namespace db {

// Which of a statement's texts a driver runs.
enum class Dialect
{
    Oracle,
    PostgreSQL
};

// What a session asks of the client library of one server kind. A transaction is always
// open; a failing statement undoes only itself.
class Driver
{
public:
    virtual ~Driver() = default;

    virtual Dialect dialect() const = 0;
    virtual bool isConnected() const = 0;
    // Rolls back and closes; nothing when not connected.
    virtual void disconnect() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // True while a transaction is open on the server.
    virtual bool inTransaction() const = 0;
    // Ends the open transaction when it holds nothing to keep: no change, no row lock and
    // no document lock, only the read locks of what it read. True when it ended one.
    virtual bool endIdleTransaction() = 0;

    // Runs a text of this driver's dialect whose substitution variables are already
    // pasted; binds the other placeholders from `variables` and fills the out-variables.
    // With commits, the statement ends the transaction with a commit, as a block that
    // commits inside does. Returns the rows, or nothing for a statement without any.
    virtual std::unique_ptr<Cursor> execute(const QString& text, Variables& variables,
                                            bool commits) = 0;

    // Connects with the driver the connect string calls for: a PostgreSQL URI
    // ("postgresql://...") or a "key=value" conninfo selects libpq. Throws db::Error.
    static std::unique_ptr<Driver> open(const QString& connectString, const QString& user,
                                        const QString& password, const QString& applicationName);
};

} // namespace db
