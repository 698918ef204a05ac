/*
 * Shows HistoryRow entries in six columns through ColumnTableModel and lets every cell be edited.
 * The date is shown, parsed back and sorted by its own rules, and the text columns are written
 * through TextCell. Edits change only the in-memory rows.
 */
#include "composition/item/HistoryModel.h"

namespace {

// Display and parsing share this pattern so that shown text can be written back. Seconds are not
// shown, so a date edited through setData keeps zero seconds.
const QString DateFormat = QStringLiteral("dd.MM.yyyy HH:mm");

// Maps a column to the string field it edits. The date column and any unknown column get nullptr,
// which setData skips without changing the row while still returning true.
QString* TextCell(HistoryRow& row, int column)
{
    switch (column) {
    case HistoryModel::tlHistoryManager:
        return &row.manager;
    case HistoryModel::tlHistoryUsl:
        return &row.service;
    case HistoryModel::tlHistoryReclam:
        return &row.reclamation;
    case HistoryModel::tlHistoryTech:
        return &row.technician;
    case HistoryModel::tlHistoryComment:
        return &row.note;
    default:
        return nullptr;
    }
}

QList<ColumnTableModel<HistoryRow>::Column> HistoryColumns()
{
    // The entries must follow the Column enum order, because setData and sortKey compare index
    // columns with enum values. The reclamation column has an empty header.
    return {
        {QStringLiteral("Дата"),
         [](const HistoryRow& r) { return QVariant(r.date.toString(DateFormat)); }},
        {QStringLiteral("Менеджер"), [](const HistoryRow& r) { return QVariant(r.manager); }},
        {QStringLiteral("Тип услуги"), [](const HistoryRow& r) { return QVariant(r.service); }},
        {QString(), [](const HistoryRow& r) { return QVariant(r.reclamation); }},
        {QStringLiteral("Техник"), [](const HistoryRow& r) { return QVariant(r.technician); }},
        {QStringLiteral("Примечание"), [](const HistoryRow& r) { return QVariant(r.note); }},
    };
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : ColumnTableModel(HistoryColumns(), parent) {}

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const
{
    // Every cell is editable on top of the flags the base model gives.
    return ColumnTableModel::flags(index) | Qt::ItemIsEditable;
}

bool HistoryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    if (index.column() == tlHistoryDate) {
        const QDateTime date = QDateTime::fromString(value.toString(), DateFormat);
        // Text that does not match DateFormat is refused and the row keeps its date.
        if (!date.isValid())
            return false;
        updateRow(index.row(), [&date](HistoryRow& row) { row.date = date; });
        return true;
    }
    updateRow(index.row(), [&](HistoryRow& row) {
        if (QString* cell = TextCell(row, index.column()))
            *cell = value.toString();
    });
    return true;
}

QString HistoryModel::sortKey(const HistoryRow& row, int column) const
{
    // The shown dd.MM.yyyy text would order by day first. ISO text puts the year first, so string
    // order matches date order.
    if (column == tlHistoryDate)
        return row.date.toString(Qt::ISODate);
    return ColumnTableModel::sortKey(row, column);
}
