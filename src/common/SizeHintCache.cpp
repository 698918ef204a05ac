/*
 * Memoizes item size hints by everything in a view-item option that can change the measured size.
 * size looks the key up and calls compute only on a miss, then stores the result. The store is
 * emptied whole once it holds m_limit entries.
 */
#include "common/SizeHintCache.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

size_t qHash(const SizeHintCache::Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.style, key.dpi, key.features, key.checkState,
                      key.icon, key.decorationSize.width(), key.decorationSize.height(),
                      key.decorationPosition, key.alignment, key.elideMode, key.direction,
                      key.wrapWidth);
}

QSize SizeHintCache::size(const QStyleOptionViewItem& option, const std::function<QSize()>& compute)
{
    const QWidget* widget = option.widget;
    Key key;
    key.text = option.text;
    key.font = option.font;
    key.style = widget ? widget->style() : QApplication::style();
    // Without a widget the dpi is 0, so such sizes are kept apart from any widget's.
    key.dpi = widget ? widget->logicalDpiY() : 0;
    key.features = static_cast<int>(option.features);
    // The check state and the icon count only when the feature flags show them, so unused values
    // that differ still hit one entry.
    key.checkState = option.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)
                         ? static_cast<int>(option.checkState)
                         : -1;
    key.icon =
        option.features.testFlag(QStyleOptionViewItem::HasDecoration) ? option.icon.cacheKey() : 0;
    key.decorationSize = option.decorationSize;
    key.decorationPosition = static_cast<int>(option.decorationPosition);
    key.alignment = static_cast<int>(option.displayAlignment);
    key.elideMode = static_cast<int>(option.textElideMode);
    key.direction = static_cast<int>(option.direction);
    // The rect width matters only for wrapped text. Otherwise wrapWidth keeps its default, and
    // items of any width share one entry.
    if (option.features.testFlag(QStyleOptionViewItem::WrapText))
        key.wrapWidth = option.rect.width();

    const auto found = m_sizes.constFind(key);
    if (found != m_sizes.constEnd())
        return *found;
    const QSize size = compute();
    // A full store is cleared entirely rather than losing one entry, and then this size is stored.
    if (m_sizes.size() >= m_limit)
        m_sizes.clear();
    m_sizes.insert(std::move(key), size);
    return size;
}
