#include "common/TextPool.h"

QString TextPool::text(QByteArrayView utf8)
{
    const std::string_view bytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
    const auto found = m_texts.find(bytes);
    if (found != m_texts.end())
        return found->second;
    QString text = QString::fromUtf8(utf8);
    if (m_texts.size() < m_limit)
        m_texts.emplace(bytes, text);
    return text;
}
