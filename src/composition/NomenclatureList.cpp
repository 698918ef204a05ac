#include "composition/NomenclatureList.h"

#include "common/MessageBoxes.h"
#include "db/Error.h"
#include "log/LogFile.h"

NomenclatureList::NomenclatureList(db::Session& session) : QNomList(session)
{
    QNomList.declareVariable(QStringLiteral("DESCR"), db::DataType::String);
    QNomList.setText(
        QStringLiteral("SELECT *\n"
                       "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_NOM_LIST(:DESCR) AS\n"
                       "                  T_SCAN_NOM_LIST)) \n"),
        // The function is overloaded (by item id, by pattern): say which.
        QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_NOM_LIST(CAST(:DESCR AS text))"));
}

int NomenclatureList::LoadNomList(const QString& pattern)
{
    if (pattern.isEmpty() && !FFirstLoad) {
        m_rows = m_cache;
        return static_cast<int>(m_rows.size());
    }
    try {
        QNomList.close();
        QNomList.setVariable(QStringLiteral("DESCR"), pattern);
        QNomList.execute();
    } catch (const db::Error& e) {
        ShowError(QStringLiteral("Ошибка при получении списка услуг!"));
        WriteLog(QStringLiteral("GetNomList : ") + e.message());
        return -100;
    }
    const bool fillCache = pattern.isEmpty() && FFirstLoad;
    m_rows.clear();
    // The first full read counts as done even when reading stops half-way.
    struct FirstLoadDone
    {
        bool& flag;
        ~FirstLoadDone() { flag = false; }
    } done{FFirstLoad};
    for (; !QNomList.eof(); QNomList.next()) {
        const NomenclatureRow row{QNomList.field(QStringLiteral("ID_NOM")).asInt64(),
                                  QNomList.field(QStringLiteral("NOM")).asString(),
                                  QNomList.field(QStringLiteral("TYPES")).asString(),
                                  QNomList.field(QStringLiteral("BREND")).asString()};
        m_rows.append(row);
        if (fillCache)
            m_cache.append(row);
    }
    QNomList.close();
    return static_cast<int>(m_rows.size());
}
