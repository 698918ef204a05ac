/*
 * Presents NomenclatureRow values as a four-column table, with columns given as caption/getter
 * pairs, and finds a row by its nomenclature id.
 */
#include "composition/NomenclatureModel.h"

namespace {

// The order here must match the Column enum, because views hide and size columns by those indices.
QList<ColumnTableModel<NomenclatureRow>::Column> NomenclatureColumns()
{
    return {
        {QStringLiteral("ID"), [](const NomenclatureRow& r) { return QVariant(r.id); }},
        {QStringLiteral("Условное наименование"),
         [](const NomenclatureRow& r) { return QVariant(r.name); }},
        {QStringLiteral("Тип "), [](const NomenclatureRow& r) { return QVariant(r.type); }},
        {QStringLiteral("Бренд"), [](const NomenclatureRow& r) { return QVariant(r.brand); }},
    };
}

} // namespace

NomenclatureModel::NomenclatureModel(QObject* parent)
    : ColumnTableModel(NomenclatureColumns(), parent)
{
}

int NomenclatureModel::rowOf(qint64 id) const
{
    // Linear scan in model order, so the first matching row wins. An id that is not present gives
    // -1.
    for (int row = 0; row < rowCount(); ++row) {
        if (this->row(row).id == id)
            return row;
    }
    return -1;
}
