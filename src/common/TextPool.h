#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Hands out one shared copy of each distinct text read: the rows of a long list repeat a
// few values (statuses, codes, dates), and each row then holds a reference to one string
// instead of a copy of its own. Up to `limit` distinct texts are kept; texts met after that
// are converted as they come. One pool per column suits best: a column often repeats the
// texts of the last few rows, which are found without a look-up.
class TextPool
{
public:
    explicit TextPool(std::size_t limit = 4096) : m_limit(limit) {}
    // A copy would point into the texts of the original.
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;
    TextPool(TextPool&&) = default;
    TextPool& operator=(TextPool&&) = default;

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

    // A pooled text and its bytes (both held by the map, whose entries stay in place).
    struct Entry
    {
        std::string_view bytes;
        const QString* text = nullptr;
    };

    std::unordered_map<std::string, QString, BytesHash, std::equal_to<>> m_texts;
    // The texts handed out last, the latest first: a column of a few values alternating
    // finds them without a look-up.
    std::array<Entry, 4> m_recent{};
    std::size_t m_limit;
};
