#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyleOptionViewItem>

#include <functional>

class QStyle;

// The sizes of list cells by what decides them: an item view asks its delegate for the
// size of the same text in the same font again and again (on every layout of its rows),
// and each answer lays the text out anew. Bounded: past the limit it starts afresh.
class SizeHintCache
{
public:
    explicit SizeHintCache(qsizetype limit = 1024) : m_limit(limit) {}

    // The size kept for a cell of this option (filled from its index), or the one `compute`
    // gives, kept from then on.
    QSize size(const QStyleOptionViewItem& option, const std::function<QSize()>& compute);

private:
    struct Key
    {
        QString text;
        QFont font;
        const QStyle* style = nullptr;
        int dpi = 0;
        int features = 0;
        int checkState = 0;
        qint64 icon = 0;
        QSize decorationSize;
        int decorationPosition = 0;
        int alignment = 0;
        int elideMode = 0;
        int direction = 0;
        int wrapWidth = -1; // the cell's width, for wrapped text only

        friend bool operator==(const Key&, const Key&) = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    qsizetype m_limit;
    QHash<Key, QSize> m_sizes;
};
