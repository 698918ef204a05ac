#include "orders/OrderListModel.h"

#include "orders/ImageList.h"
#include "orders/RowColour.h"

#include <algorithm>
#include <numeric>

OrderListModel::OrderListModel(QObject* parent) : QAbstractTableModel(parent) {}

void OrderListModel::setRows(QList<ScanOrder> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_reported.clear();
    endResetModel();
}

void OrderListModel::setColourErrorHandler(std::function<void(const ScanOrder&)> handler)
{
    m_colourError = std::move(handler);
}

int OrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int OrderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString OrderListModel::text(const ScanOrder& order, int column) const
{
    switch (column) {
    case tlApplyListName:
        return order.name;
    case tlApplyListStatus:
        return order.status;
    case tlApplyListTest:
        return order.test;
    case tlApplyListID:
        return order.id;
    case tlApplyListColor:
        return order.colour.toString();
    case tlApplyListDatePriem:
        return order.datePriem;
    case tlApplyListTimePriem:
        return order.timePriem;
    default:
        return {};
    }
}

QVariant OrderListModel::background(int row) const
{
    const ScanOrder& order = m_rows.at(row);
    if (order.colour.isNull())
        return {};
    const RowColour colour = RowColour::parse(order.colour.toString());
    if (colour.outcome == RowColour::Outcome::Colour)
        return colour.colour;
    if (colour.outcome == RowColour::Outcome::Unconvertible && m_colourError &&
        !m_reported.contains(order.id)) {
        m_reported.insert(order.id);
        m_colourError(order);
    }
    return {};
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ScanOrder& order = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(order, index.column());
    case Qt::DecorationRole:
        if (index.column() == tlApplyListExpr)
            return ImageList::expressPicture(order.express);
        if (index.column() == tlApplyListTypeDelivery)
            return ImageList::deliveryPicture(order.typeDelivery);
        return {};
    case Qt::BackgroundRole:
        return background(index.row());
    default:
        return {};
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case tlApplyListName:
        return QStringLiteral("Наименование заявки");
    case tlApplyListStatus:
        return QStringLiteral("Статус");
    case tlApplyListExpr:
        return QStringLiteral("Срочн.");
    case tlApplyListTypeDelivery:
        return QStringLiteral("Не отгр.");
    case tlApplyListID:
        return QStringLiteral("ID");
    case tlApplyListDatePriem:
        return QStringLiteral("Дата приемки");
    case tlApplyListTimePriem:
        return QStringLiteral("Время приемки");
    default:
        return QString();
    }
}

void OrderListModel::sort(int column, Qt::SortOrder order)
{
    const auto key = [this, column](const ScanOrder& o) {
        switch (column) {
        case tlApplyListExpr:
            return o.express;
        case tlApplyListTypeDelivery:
            return o.typeDelivery;
        default:
            return text(o, column);
        }
    };
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<qsizetype> oldRows(m_rows.size());
    std::iota(oldRows.begin(), oldRows.end(), 0);
    std::stable_sort(oldRows.begin(), oldRows.end(), [&](qsizetype a, qsizetype b) {
        const int c = QString::compare(key(m_rows[a]), key(m_rows[b]));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QList<ScanOrder> sorted;
    sorted.reserve(m_rows.size());
    QList<int> newRowOf(m_rows.size());
    for (qsizetype i = 0; i < oldRows.size(); ++i) {
        sorted.append(m_rows[oldRows[i]]);
        newRowOf[oldRows[i]] = static_cast<int>(i);
    }
    m_rows = std::move(sorted);
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[index.row()], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
