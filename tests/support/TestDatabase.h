#pragma once

#include <QString>
#include <QStringList>

// A database of its own for one test program, made from a template of the sandbox
// server that scripts/test (or the ctest fixture) starts. The sandbox's address comes
// from the environment variable SCAN_TEST_PG (a libpq conninfo without dbname).
// The database is dropped when the object dies.
class TestDatabase
{
public:
    enum class Content
    {
        Empty, // the server objects without data
        Demo,  // the server objects with the demo data
        Blank, // a plain empty database
    };

    explicit TestDatabase(Content content = Content::Demo);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return m_name; }
    // conninfo of this database for the program: the service login, a member of the
    // workstation role ("host=... port=... user=scan_service dbname=...").
    QString conninfo() const;
    // The service login's name, as the machine-wide settings carry it.
    static QString serviceLogin();

    // Runs SQL as the superuser on a connection of its own (outside the program's
    // session: set-up and checks of the server state) and returns the rows, each row's
    // columns joined by '|'. Fails the test on a server error.
    QStringList query(const QString& sql) const;
    // The first column of the first row, or an empty string when there is none.
    QString scalar(const QString& sql) const;
    void exec(const QString& sql) const { query(sql); }

    // conninfo of the sandbox server itself (from SCAN_TEST_PG).
    static QString serverConninfo();
    // Runs SQL on a connection of its own to any server and returns the rows as query()
    // does; throws std::runtime_error on a failure.
    static QStringList queryAt(const QString& conninfo, const QString& sql);

private:
    QString adminConninfo() const;

    QString m_name;
};
