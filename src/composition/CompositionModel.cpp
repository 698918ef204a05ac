#include "composition/CompositionModel.h"

CompositionModel::CompositionModel(QObject* parent) : QAbstractTableModel(parent) {}

void CompositionModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void CompositionModel::append(const ScanItem& item)
{
    const int at = static_cast<int>(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(item);
    endInsertRows();
}

void CompositionModel::removeAt(int index)
{
    beginRemoveRows({}, index, index);
    m_rows.removeAt(index);
    endRemoveRows();
}

void CompositionModel::renumber()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].number = i + 1;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, tlZakazListNum), index(rowCount() - 1, tlZakazListNum));
}

int CompositionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CompositionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CompositionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const ScanItem& item = m_rows.at(index.row());
    switch (index.column()) {
    case tlZakazListNum:
        return item.number > 0 ? QVariant(item.number) : QVariant();
    case tlZakazListCode:
        return item.barcode;
    case tlZakazListNom:
        return item.nom;
    case tlZakazListType:
        return item.types;
    case tlZakazListBrend:
        return item.brend;
    case tlZakazListShortName:
        return item.shotName;
    case tlZakazListReclam:
        return item.status;
    case tlZakazListNew:
        return item.newBarcode;
    case tlZakazListId:
        return item.id;
    case tlZakazListNote:
        return item.note;
    default:
        return {};
    }
}

QVariant CompositionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case tlZakazListNum:
        return QStringLiteral("№");
    case tlZakazListCode:
        return QStringLiteral("Штрих-код");
    case tlZakazListNom:
        return QStringLiteral("Номенклатура");
    case tlZakazListType:
        return QStringLiteral("Тип");
    case tlZakazListBrend:
        return QStringLiteral("Бренд");
    case tlZakazListShortName:
        return QStringLiteral("Услуга");
    case tlZakazListReclam:
        return QStringLiteral("Статус");
    case tlZakazListNew:
        return QStringLiteral("Новый бар-код");
    case tlZakazListNote:
        return QStringLiteral("Примечание");
    default:
        return {};
    }
}
