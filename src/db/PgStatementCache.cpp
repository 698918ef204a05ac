/*
 * Hands out entries by statement text, numbering placeholders and naming each new entry scan_1,
 * scan_2 and so on from a serial that never goes back, so names stay unique even after the cache
 * clears.
 */
#include "db/PgStatementCache.h"

#include "db/PlaceholderParser.h"

#include <utility>

namespace db {

PgStatementCache::Entry& PgStatementCache::entry(const QString& text)
{
    const auto found = m_entries.find(text);
    if (found != m_entries.end())
        return *found;
    // Reaching the limit clears every entry at once and flags the reset for takeReset().
    if (m_entries.size() >= m_limit) {
        m_entries.clear();
        m_reset = true;
    }
    Entry made;
    made.text = PlaceholderParser::numbered(text, made.names).toUtf8();
    made.serverName = nextName();
    return *m_entries.insert(text, std::move(made));
}

bool PgStatementCache::takeReset()
{
    return std::exchange(m_reset, false);
}

QByteArray PgStatementCache::nextName()
{
    return QByteArrayLiteral("scan_") + QByteArray::number(++m_serial);
}

} // namespace db
