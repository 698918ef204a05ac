/*
 * Serves the order list to a view. The Columns table maps each column to one OrderTable value; the
 * two picture columns return images instead of text, and every cell's background comes from the
 * row's colour text. Sorting goes through RowSortModel, using the table's raw bytes for a value
 * when they are available. A colour that cannot be converted is queued once per order and reported
 * through colourError by a queued call, after painting.
 */
#include "orders/OrderListModel.h"

#include "common/ImageList.h"
#include "orders/RowColour.h"

namespace {

using Value = OrderTable::Value;

// Each entry holds a column's header text, the table value it reads, and whether a picture
// replaces the text.
struct ColumnInfo
{
    const char16_t* header;
    Value value;
    // The column shows a picture of the value instead of its text.
    bool picture = false;
};

// In the order of OrderListModel::Column.
constexpr ColumnInfo Columns[] = {
    {u"Наименование заявки", Value::Name},
    {u"Статус", Value::Status},
    {u"Срочн.", Value::Express, true},
    {u"Не отгр.", Value::TypeDelivery, true},
    {u"", Value::Test},
    {u"ID", Value::Id},
    {u"", Value::Colour},
    {u"Дата приемки", Value::DatePriem},
    {u"Время приемки", Value::TimePriem},
};
// data and headerData index Columns by column number, so adding a Column without a table entry
// stops the build here.
static_assert(std::size(Columns) == OrderListModel::ColumnCount);

} // namespace

OrderListModel::OrderListModel(QObject* parent) : RowSortModel(parent) {}

void OrderListModel::setOrders(OrderTable orders)
{
    beginResetModel();
    m_orders = std::move(orders);
    // A new answer forgets which orders were already reported and drops any queued errors, so an
    // order with a bad colour is reported again after each reload.
    m_reported.clear();
    m_pendingErrors.clear();
    endResetModel();
}

int OrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_orders.size();
}

int OrderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_orders.size() || index.column() >= ColumnCount)
        return {};
    const ColumnInfo& column = Columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A picture column shows no text.
        return QVariant(column.picture ? QString() : m_orders.text(index.row(), column.value));
    case Qt::DecorationRole:
        if (index.column() == tlApplyListExpr)
            return ImageList::expressPicture(m_orders.text(index.row(), Value::Express));
        if (index.column() == tlApplyListTypeDelivery)
            return ImageList::deliveryPicture(m_orders.text(index.row(), Value::TypeDelivery));
        return {};
    case Qt::BackgroundRole:
        // The background depends only on the row, so every cell of a row gets the same one.
        return background(index.row());
    default:
        return {};
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return QString::fromUtf16(Columns[section].header);
}

void OrderListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // The callback applies RowSortModel's new order, given as old row numbers, to the table
    // itself.
    const auto reorder = [this](const QList<qsizetype>& oldRows) { m_orders.reorder(oldRows); };
    const Value value = Columns[column].value;
    // A long list sorts by the bytes the server sent wherever they give the texts' order.
    if (const std::optional<OrderTable::Bytes> bytes = m_orders.bytes(value))
        sortRows(bytes->values, order, reorder);
    else
        sortRows(m_orders.texts(value), order, reorder);
}

QModelIndexList OrderListModel::match(const QModelIndex& start, int role, const QVariant& value,
                                      int hits, Qt::MatchFlags flags) const
{
    if (start.column() == tlApplyListName && role == Qt::DisplayRole)
        m_orders.keepNames();
    return RowSortModel::match(start, role, value, hits, flags);
}

QVariant OrderListModel::background(int row) const
{
    const QString text = m_orders.text(row, Value::Colour);
    // A null colour text gives the default background with no report.
    if (text.isNull())
        return {};
    const RowColour colour = RowColour::parse(text);
    if (colour.outcome == RowColour::Outcome::Colour)
        return colour.colour;
    const qint64 id = m_orders.id(row);
    // Other outcomes that are not a colour, and repeats for an id already in m_reported, also give
    // the default background silently.
    if (colour.outcome == RowColour::Outcome::Unconvertible && !m_reported.contains(id)) {
        m_reported.insert(id);
        // Only the first queued error schedules reportColourErrors; errors met before that call
        // runs join the same batch.
        m_pendingErrors.append(m_orders.order(row));
        // This runs while the list paints: the box comes once painting is over.
        if (m_pendingErrors.size() == 1)
            QMetaObject::invokeMethod(const_cast<OrderListModel*>(this),
                                      &OrderListModel::reportColourErrors, Qt::QueuedConnection);
    }
    return {};
}

void OrderListModel::reportColourErrors()
{
    // The list is emptied before any receiver runs, so an error met while a receiver's box is open
    // starts a new batch and a new queued call.
    const QList<ScanOrder> errors = std::exchange(m_pendingErrors, {});
    for (const ScanOrder& order : errors)
        emit colourError(order);
}
