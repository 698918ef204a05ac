#include "composition/CompositionModel.h"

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

CompositionModel::CompositionModel(QObject* parent) : ColumnTableModel(ItemColumns(), parent) {}

void CompositionModel::renumber()
{
    updateRows([](ScanItem& item, int row) {
        const bool changed = item.number != row + 1;
        item.number = row + 1;
        return changed;
    });
}
