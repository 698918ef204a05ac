/*
 * Converts UTF-8 bytes to a pooled QString. The four recent entries are tried first, and a hit
 * moves to the front. Otherwise the map's entry, added while under the limit, goes to the front
 * and the oldest drops out. Texts past the limit are converted and not kept.
 */
#include "common/TextPool.h"

#include <algorithm>

QString TextPool::text(QByteArrayView utf8)
{
    const std::string_view bytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
    for (auto recent = m_recent.begin(); recent != m_recent.end() && recent->text; ++recent) {
        if (recent->bytes == bytes) {
            std::rotate(m_recent.begin(), recent, recent + 1);
            return *m_recent.front().text;
        }
    }
    auto found = m_texts.find(bytes);
    if (found == m_texts.end()) {
        if (m_texts.size() >= m_limit)
            return QString::fromUtf8(utf8);
        found = m_texts.emplace(bytes, QString::fromUtf8(utf8)).first;
    }
    std::rotate(m_recent.begin(), m_recent.end() - 1, m_recent.end());
    m_recent.front() = {found->first, &found->second};
    return found->second;
}
