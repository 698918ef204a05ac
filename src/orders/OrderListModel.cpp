#include "orders/OrderListModel.h"

#include "common/ImageList.h"
#include "orders/RowColour.h"

namespace {

using Columns = QList<ColumnTableModel<ScanOrder>::Column>;

Columns OrderColumns()
{
    const auto none = [](const ScanOrder&) { return QVariant(QString()); };
    return {
        {QStringLiteral("Наименование заявки"),
         [](const ScanOrder& o) { return QVariant(o.name); }},
        {QStringLiteral("Статус"), [](const ScanOrder& o) { return QVariant(o.status); }},
        {QStringLiteral("Срочн."), none},
        {QStringLiteral("Не отгр."), none},
        {QString(), [](const ScanOrder& o) { return QVariant(o.test); }},
        {QStringLiteral("ID"), [](const ScanOrder& o) { return QVariant(QString::number(o.id)); }},
        {QString(), [](const ScanOrder& o) { return QVariant(o.colour.toString()); }},
        {QStringLiteral("Дата приемки"), [](const ScanOrder& o) { return QVariant(o.datePriem); }},
        {QStringLiteral("Время приемки"), [](const ScanOrder& o) { return QVariant(o.timePriem); }},
    };
}

} // namespace

OrderListModel::OrderListModel(QObject* parent) : ColumnTableModel(OrderColumns(), parent) {}

void OrderListModel::rowsReset()
{
    m_reported.clear();
    m_pendingErrors.clear();
}

QVariant OrderListModel::roleData(const ScanOrder& order, int column, int role) const
{
    switch (role) {
    case Qt::DecorationRole:
        if (column == tlApplyListExpr)
            return ImageList::expressPicture(order.express);
        if (column == tlApplyListTypeDelivery)
            return ImageList::deliveryPicture(order.typeDelivery);
        return {};
    case Qt::BackgroundRole:
        return background(order);
    default:
        return {};
    }
}

QString OrderListModel::sortKey(const ScanOrder& order, int column) const
{
    // The texts themselves where a column shows one (no round trip through the display
    // value: a sort reads every row).
    switch (column) {
    case tlApplyListName:
        return order.name;
    case tlApplyListStatus:
        return order.status;
    case tlApplyListExpr:
        return order.express;
    case tlApplyListTypeDelivery:
        return order.typeDelivery;
    case tlApplyListTest:
        return order.test;
    case tlApplyListDatePriem:
        return order.datePriem;
    case tlApplyListTimePriem:
        return order.timePriem;
    default:
        return ColumnTableModel::sortKey(order, column);
    }
}

QVariant OrderListModel::background(const ScanOrder& order) const
{
    if (order.colour.isNull())
        return {};
    const RowColour colour = RowColour::parse(order.colour.toString());
    if (colour.outcome == RowColour::Outcome::Colour)
        return colour.colour;
    if (colour.outcome == RowColour::Outcome::Unconvertible && !m_reported.contains(order.id)) {
        m_reported.insert(order.id);
        m_pendingErrors.append(order);
        // This runs while the list paints: the box comes once painting is over.
        if (m_pendingErrors.size() == 1)
            QMetaObject::invokeMethod(const_cast<OrderListModel*>(this),
                                      &OrderListModel::reportColourErrors, Qt::QueuedConnection);
    }
    return {};
}

void OrderListModel::reportColourErrors()
{
    const QList<ScanOrder> errors = std::exchange(m_pendingErrors, {});
    for (const ScanOrder& order : errors)
        emit colourError(order);
}
