#include "common/RowSortModel.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// One string shared by both (a copy of one pooled text): equal without comparing.
bool SameSharedText(const QString& x, const QString& y)
{
    return x.size() == y.size() && x.constData() == y.constData();
}

// The few bytes of a code or a date compare faster in line than through a call.
bool SameBytes(QByteArrayView x, QByteArrayView y)
{
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

bool TextPrecedes(const QString& x, const QString& y, Qt::SortOrder order)
{
    const int c = QString::compare(x, y);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
}

// The rows (by their index) in the order of their keys, equal keys in their present order,
// when the keys are few distinct texts (codes, flags, dates): each text is ranked once and
// the rows are placed by rank, without comparing rows. Empty when there are more texts.
// same(a, b): the keys are one text (for QString keys: one shared string; equal texts held
// apart are ranked as one anyway); precedes(a, b) orders two texts, equal(a, b) tells
// equal ones.
template <class Keys, class Same, class Precedes, class Equal>
QList<qsizetype> ByFewTexts(const Keys& keys, Same same, Precedes precedes, Equal equal)
{
    constexpr std::size_t Few = 32;
    using Key = typename Keys::value_type;
    const auto count = static_cast<std::size_t>(keys.size());
    std::vector<Key> texts;
    std::vector<int> textOf(count);
    int last = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const Key& key = keys[static_cast<qsizetype>(i)];
        if (last < 0 || !same(texts[static_cast<std::size_t>(last)], key)) {
            const auto found = std::find_if(texts.cbegin(), texts.cend(),
                                            [&](const Key& t) { return same(t, key); });
            if (found == texts.cend()) {
                if (texts.size() == Few)
                    return {};
                texts.push_back(key);
                last = static_cast<int>(texts.size() - 1);
            } else {
                last = static_cast<int>(found - texts.cbegin());
            }
        }
        textOf[i] = last;
    }
    std::vector<int> ranked(texts.size());
    std::iota(ranked.begin(), ranked.end(), 0);
    std::sort(ranked.begin(), ranked.end(), [&](int a, int b) {
        return precedes(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]);
    });
    std::vector<std::size_t> rankOf(texts.size());
    std::size_t rank = 0;
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        if (k > 0 && !equal(texts[static_cast<std::size_t>(ranked[k])],
                            texts[static_cast<std::size_t>(ranked[k - 1])]))
            ++rank;
        rankOf[static_cast<std::size_t>(ranked[k])] = rank;
    }
    // Where each rank's rows begin, then the rows placed in rank order.
    std::vector<qsizetype> start(rank + 2, 0);
    for (const int t : textOf)
        ++start[rankOf[static_cast<std::size_t>(t)] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    QList<qsizetype> rows(static_cast<qsizetype>(count));
    qsizetype* placed = rows.data();
    for (std::size_t i = 0; i < count; ++i)
        placed[start[rankOf[static_cast<std::size_t>(textOf[i])]]++] = static_cast<qsizetype>(i);
    return rows;
}

} // namespace

template <class Precedes>
void RowSortModel::sortBy(qsizetype rowCount, Precedes precedes, const Reorder& reorder,
                          const std::function<QList<qsizetype>()>& fastOrder)
{
    // Rows already in order stay where they are, and the view keeps its layout.
    bool inOrder = true;
    for (qsizetype i = 1; inOrder && i < rowCount; ++i)
        inOrder = !precedes(i, i - 1);
    if (inOrder)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<qsizetype> oldRows = fastOrder ? fastOrder() : QList<qsizetype>();
    if (oldRows.isEmpty()) {
        oldRows.resize(rowCount);
        std::iota(oldRows.begin(), oldRows.end(), 0);
        std::stable_sort(oldRows.begin(), oldRows.end(), precedes);
    }
    reorder(oldRows);
    QList<int> newRowOf(oldRows.size());
    for (qsizetype i = 0; i < oldRows.size(); ++i)
        newRowOf[oldRows[i]] = static_cast<int>(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[index.row()], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RowSortModel::sortRows(const QList<QString>& keys, Qt::SortOrder order, const Reorder& reorder)
{
    const auto precedes = [order](const QString& a, const QString& b) {
        return TextPrecedes(a, b, order);
    };
    sortBy(
        keys.size(),
        [&](qsizetype a, qsizetype b) {
            // Rows of a long list often share one text: equal without comparing.
            return !SameSharedText(keys[a], keys[b]) && precedes(keys[a], keys[b]);
        },
        reorder,
        [&] {
            return ByFewTexts(
                keys, SameSharedText, precedes,
                [](const QString& a, const QString& b) { return QString::compare(a, b) == 0; });
        });
}

void RowSortModel::sortRows(const std::vector<QByteArrayView>& utf8Keys, Qt::SortOrder order,
                            const Reorder& reorder)
{
    const auto precedes = [order](QByteArrayView a, QByteArrayView b) {
        return order == Qt::AscendingOrder ? a < b : b < a;
    };
    sortBy(
        static_cast<qsizetype>(utf8Keys.size()),
        [&](qsizetype a, qsizetype b) {
            return precedes(utf8Keys[static_cast<std::size_t>(a)],
                            utf8Keys[static_cast<std::size_t>(b)]);
        },
        reorder, [&] { return ByFewTexts(utf8Keys, SameBytes, precedes, SameBytes); });
}
