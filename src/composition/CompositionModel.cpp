/*
 * Lays out the ten composition columns as readers of ScanItem and keeps m_numbered, the leading
 * rows whose numbers are current. An insertion or removal at row first lowers it to first, a reset
 * or layout change lowers it to 0, and renumber() starts there. The barcode column's index answers
 * barcodeRow for unlisted barcodes without a scan.
 */
#include "composition/CompositionModel.h"

#include <algorithm>

namespace {

using Columns = QList<ColumnTableModel<ScanItem>::Column>;

Columns ItemColumns()
{
    return {
        {QStringLiteral("№"),
         [](const ScanItem& i) { return i.number > 0 ? QVariant(i.number) : QVariant(); }},
        {QStringLiteral("Штрих-код"), [](const ScanItem& i) { return QVariant(i.barcode); }},
        {QStringLiteral("Номенклатура"), [](const ScanItem& i) { return QVariant(i.nom); }},
        {QStringLiteral("Тип"), [](const ScanItem& i) { return QVariant(i.types); }},
        {QStringLiteral("Бренд"), [](const ScanItem& i) { return QVariant(i.brend); }},
        {QStringLiteral("Услуга"), [](const ScanItem& i) { return QVariant(i.shotName); }},
        {QStringLiteral("Статус"), [](const ScanItem& i) { return QVariant(i.status); }},
        {QStringLiteral("Новый бар-код"), [](const ScanItem& i) { return QVariant(i.newBarcode); }},
        {QString(), [](const ScanItem& i) { return QVariant(i.id); }},
        {QStringLiteral("Примечание"), [](const ScanItem& i) { return QVariant(i.note); }},
    };
}

} // namespace

CompositionModel::CompositionModel(QObject* parent)
    : ColumnTableModel(ItemColumns(), parent), m_barcodes(*this, tlZakazListCode)
{
    const auto moved = [this](const QModelIndex&, int first) {
        // Example: with 100 numbered rows, removing row 40 means rows 40 on need new numbers, so
        // m_numbered becomes 40; appending row 100 keeps it at 100.
        m_numbered = std::min(m_numbered, first);
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, moved);
    connect(this, &QAbstractItemModel::rowsRemoved, this, moved);
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_numbered = 0; });
    connect(this, &QAbstractItemModel::layoutChanged, this, [this] { m_numbered = 0; });
}

void CompositionModel::renumber()
{
    updateRows(
        [](ScanItem& item, int row) {
            const bool changed = item.number != row + 1;
            item.number = row + 1;
            return changed;
        },
        m_numbered);
    m_numbered = rowCount();
}

int CompositionModel::barcodeRow(const QString& barcode) const
{
    if (!m_barcodes.contains(barcode))
        return -1;
    // For a listed barcode, returns the first row holding it, going over the rows in order.
    for (int row = 0; row < rowCount(); ++row) {
        if (this->row(row).barcode == barcode)
            return row;
    }
    return -1;
}
