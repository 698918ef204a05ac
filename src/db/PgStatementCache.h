#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

// The statement texts a PostgreSQL connection has seen, each numbered for the server
// ($1..$n for its placeholders) and named for the server's own copy of it, parsed once on
// the connection and then only bound and run. The cache keeps a bounded number of texts:
// past the bound it starts afresh, and the connection must drop its server statements.
class PgStatementCache
{
public:
    struct Entry
    {
        QByteArray text; // with $1..$n
        QStringList names;
        QByteArray serverName;
        bool parsed = false; // the server holds it under serverName
    };

    // The default is enough for every fixed statement of the program; texts built at run
    // time come and go.
    explicit PgStatementCache(qsizetype limit = 512) : m_limit(limit) {}

    // The text's entry, made when it is new. The reference holds until the next call.
    Entry& entry(const QString& text);
    // True once when entry() started the cache afresh: the server's statements of the
    // connection are no longer known here and are to be dropped.
    bool takeReset();

private:
    QByteArray nextName();

    qsizetype m_limit;
    quint64 m_serial = 0;
    bool m_reset = false;
    QHash<QString, Entry> m_entries;
};

} // namespace db
