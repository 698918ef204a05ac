#include "common/TextPool.h"

QString TextPool::text(QByteArrayView utf8)
{
    const std::string_view bytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
    if (!m_last.isNull() && bytes == m_lastBytes)
        return m_last;
    auto found = m_texts.find(bytes);
    if (found == m_texts.end()) {
        if (m_texts.size() >= m_limit)
            return QString::fromUtf8(utf8);
        found = m_texts.emplace(bytes, QString::fromUtf8(utf8)).first;
    }
    // The map's keys stay where they are while the map lives.
    m_lastBytes = found->first;
    m_last = found->second;
    return m_last;
}
