/*
 * Presents WaybillLine rows as six columns and lets only the quantity column be edited. An edit
 * that differs from the server's quantity emits quantityEntered, which WaybillPage passes on so
 * the row can be saved.
 */
#include "output/WaybillModel.h"

namespace {

using Columns = QList<ColumnTableModel<WaybillLine>::Column>;

Columns LineColumns()
{
    // The order of these entries must match the Column enum, since flags and setData test columns
    // by the enum's values.
    return {
        {QStringLiteral("№"), [](const WaybillLine& l) { return QVariant(l.number); }},
        {QStringLiteral("Тип"), [](const WaybillLine& l) { return QVariant(l.type); }},
        {QStringLiteral("Номенклатура"), [](const WaybillLine& l) { return QVariant(l.name); }},
        {QStringLiteral("Количество"), [](const WaybillLine& l) { return QVariant(l.count); }},
        {QString(), [](const WaybillLine& l) { return QVariant(l.lineId); }},
        {QString(), [](const WaybillLine& l) { return QVariant(l.waybillId); }},
    };
}

} // namespace

WaybillModel::WaybillModel(QObject* parent) : ColumnTableModel(LineColumns(), parent) {}

Qt::ItemFlags WaybillModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = ColumnTableModel::flags(index);
    // Every other column keeps the base flags, so no editor opens there.
    if (index.isValid() && index.column() == tlRashodCount)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool WaybillModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != tlRashodCount ||
        index.row() >= rowCount())
        return false;
    const QString text = value.toString();
    const WaybillLine& line = row(index.row());
    // Sent when it differs from what the server holds, also when the cell shows it already:
    // a quantity the server refused can be sent again as it stands.
    const bool toSend = text != line.serverCount;
    if (text != line.count)
        updateRow(index.row(), [&text](WaybillLine& edited) { edited.count = text; });
    if (toSend)
        emit quantityEntered(index.row());
    return true;
}
