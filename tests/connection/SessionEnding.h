#pragma once

#include <QString>
#include <QStringList>

class TestDatabase;

// Ends the workstation's backend as an administrator, a crash or a restart of the server
// would, at a chosen moment: at once, or from inside the server's own work (a function that
// ends its session instead of answering, or a table whose change ends it once made, so that
// part of the work is done and never committed). The server objects that end the session are
// set up before the workstation logs on (a session may go on using the definitions it has
// seen) and do nothing until armed. What it set up is taken away by undo() or when it dies.
class SessionEnding
{
public:
    explicit SessionEnding(const TestDatabase& db);
    ~SessionEnding() { undo(); }
    SessionEnding(const SessionEnding&) = delete;
    SessionEnding& operator=(const SessionEnding&) = delete;

    // Ends every other session on the test's database now.
    void now() const;
    // Once armed, each overload of the function ("schema.name") ends its session when called.
    void insideFunction(const QString& function);
    // Once armed, a change of the table (insert, update or delete) ends its session.
    void afterWriting(const QString& table);
    void arm() const;
    // Disarms and restores what insideFunction and afterWriting changed.
    void undo();

private:
    const TestDatabase& m_db;
    QStringList m_undo;
};

// A digest of every table's rows in the test's database, to see that nothing changed.
QString DataFingerprint(const TestDatabase& db);
