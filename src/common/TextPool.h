#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Hands out one shared copy of each distinct text read: the rows of a long list repeat a
// few values (statuses, codes, dates), and each row then holds a reference to one string
// instead of a copy of its own. Up to `limit` distinct texts are kept; texts met after that
// are converted as they come. One pool per column suits best: a column often repeats the
// text of the row before, which is found without a look-up.
class TextPool
{
public:
    explicit TextPool(std::size_t limit = 4096) : m_limit(limit) {}

    // The text of UTF-8 bytes.
    QString text(QByteArrayView utf8);

private:
    // Looks up by the bytes read, without a copy of them.
    struct BytesHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const
        {
            return std::hash<std::string_view>()(bytes);
        }
    };

    std::unordered_map<std::string, QString, BytesHash, std::equal_to<>> m_texts;
    // The text handed out last (a pooled one), and its bytes.
    std::string_view m_lastBytes;
    QString m_last;
    std::size_t m_limit;
};
