#pragma once

#include "db/Cursor.h"
#include "db/Field.h"
#include "db/RowTable.h"
#include "db/Statement.h"
#include "db/Variables.h"

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include <memory>

namespace db {

class Session;

// One statement of the program, bound to the session. It holds the statement's text for
// each server dialect (the session's driver picks one), its declared variables and, after
// execute(), the rows it returned.
//
//   db::Query q(session);
//   q.declareVariable("RESULT", db::DataType::Integer, db::Direction::Out);
//   q.declareVariable("LOGIN$", db::DataType::String);
//   q.setText(oracleBlock, "select appl_scaner.registration(login$ => :login$) as result");
//   q.setVariable("login$", login);
//   q.execute();
//   int result = q.getVariable("RESULT").asInteger();
//
// Placeholders are ":NAME" (letters, digits, '_', '$', '#'; case-insensitive). Declare the
// variables before setting the texts: setText() checks at once that the Oracle text uses
// exactly the declared variables and the PostgreSQL text only declared ones, so a statement
// whose texts drifted apart fails where it is built. Variables declared later are checked
// at the next execute(). Substitution variables are pasted into the text before it is
// parsed: give them only values the program made, never what an operator typed.
//
// On PostgreSQL, out-variables are read by name from the first row of the text's result:
// the PostgreSQL text of a block is a SELECT whose columns are named after them.
// Every error is a db::Error.
class Query
{
public:
    explicit Query(Session& session);
    // A query of a declared statement: its variables declared and its texts set.
    Query(Session& session, const Statement& statement);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Replaces the variables and texts with those of a declared statement.
    void prepare(const Statement& statement);
    void setText(const QString& oracleText, const QString& postgresText);
    // One text that both servers understand as it is.
    void setText(const QString& text) { setText(text, text); }
    // Texts and variables gone, rows closed.
    void clear();

    void declareVariable(const QString& name, DataType type, Direction direction = Direction::In);
    void clearVariables();
    // A null QVariant sets NULL; so does an empty text for a string or CLOB variable.
    void setVariable(QAnyStringView name, const QVariant& value);
    // The value set, or after execute() the value an out-variable received.
    Field getVariable(QAnyStringView name) const { return m_variables.get(name); }

    // The statement ends the transaction with a commit when it succeeds, as a block with
    // COMMIT inside does.
    void setCommitsTransaction(bool commits) { m_commits = commits; }

    // Runs the statement (closing its previous rows). The rows, if any, start at the first.
    void execute();
    void close() { m_cursor.reset(); }

    // True when there is no current row (also for a statement without rows).
    bool eof() const { return !m_cursor || m_cursor->eof(); }
    void next();
    int fieldCount() const { return m_cursor ? m_cursor->fieldCount() : 0; }
    QString fieldName(int index) const;
    // A field of the current row, by name without regard to case.
    Field field(QAnyStringView name) const;
    Field field(int index) const;
    // The number of a field of the current row (for reading many rows by number), by name
    // without regard to case; db::Error when the rows have no such field.
    int fieldIndex(QAnyStringView name) const;
    // For reading many rows: a field of the current row as the bytes the server sent (UTF-8
    // text; empty for NULL), valid until next() or close(), and whether it is NULL.
    QByteArrayView utf8(int index) const { return checkedRow(index).utf8(index); }
    bool isNull(int index) const { return checkedRow(index).isNull(index); }
    // For long lists: all the rows of the last execute(), whatever the current one, as a
    // table that stays when the query is closed or run again; empty when the statement
    // returned no rows or is closed.
    RowTable table() const { return m_cursor ? m_cursor->table() : RowTable(); }

private:
    friend class Session;
    void checkTexts() const;
    QString pasted(const QString& text) const;
    const Cursor& currentRow() const;
    // The current row, after checking that it has that field.
    const Cursor& checkedRow(int index) const;

    Session* m_session;
    QString m_oracleText;
    QString m_postgresText;
    Variables m_variables;
    bool m_checked = false;
    bool m_commits = false;
    std::unique_ptr<Cursor> m_cursor;
};

} // namespace db
