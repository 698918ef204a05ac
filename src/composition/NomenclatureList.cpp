/*
 * Loads the nomenclature rows for the picker through one reusable query on the server function
 * GET_SCAN_NOM_LIST, and keeps the latest result in m_rows. The first read of the whole list, made
 * with an empty pattern while FFirstLoad is set, is also copied into m_cache. After that, an empty
 * pattern is answered from m_cache and runs no query. Any other call closes the query, binds
 * DESCR, executes, and reads every row. FFirstLoad is the only state that decides between these
 * two paths.
 */
#include "composition/NomenclatureList.h"

#include "log/StatementFailure.h"

namespace {

// One named statement that carries two SQL texts for the same call and declares DESCR as its
// single string variable.
const db::Statement QNomListText{
    QStringLiteral("QNomList"),
    QStringLiteral("SELECT *\n"
                   "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_NOM_LIST(:DESCR) AS\n"
                   "                  T_SCAN_NOM_LIST)) \n"),
    // The function is overloaded (by item id, by pattern): say which.
    QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_NOM_LIST(CAST(:DESCR AS text))"),
    {{QStringLiteral("DESCR"), db::DataType::String}}};

} // namespace

NomenclatureList::NomenclatureList(db::Session& session) : QNomList(session, QNomListText) {}

int NomenclatureList::LoadNomList(const QString& pattern)
{
    // Cache path: once the first load has cleared FFirstLoad, "Весь список" and each pick cost no
    // round trip. For example, a first empty load of 500 rows fills both lists, and every later
    // empty load returns 500 from m_cache.
    if (pattern.isEmpty() && !FFirstLoad) {
        m_rows = m_cache;
        return static_cast<int>(m_rows.size());
    }
    // RunReported returns false when the statement fails. m_rows is cleared only after this check,
    // so a failure leaves the previous rows and FFirstLoad untouched, and the next empty load asks
    // the server again.
    const bool executed = RunReported(QStringLiteral("Ошибка при получении списка услуг!"),
                                      QStringLiteral("GetNomList : "), [&] {
                                          QNomList.close();
                                          QNomList.setVariable(QStringLiteral("DESCR"), pattern);
                                          QNomList.execute();
                                      });
    if (!executed)
        return -100;
    // Taken before the guard below clears FFirstLoad, so the decision is made for this call only.
    const bool fillCache = pattern.isEmpty() && FFirstLoad;
    m_rows.clear();
    // The first full read counts as done even when reading stops half-way.
    struct FirstLoadDone
    {
        bool& flag;
        // The destructor runs whether the function returns or an exception escapes the reading
        // loop, so FFirstLoad is cleared on every path past the execute.
        ~FirstLoadDone() { flag = false; }
    } done{FFirstLoad};
    for (; !QNomList.eof(); QNomList.next()) {
        const NomenclatureRow row{QNomList.field(QStringLiteral("ID_NOM")).asInt64(),
                                  QNomList.field(QStringLiteral("NOM")).asString(),
                                  QNomList.field(QStringLiteral("TYPES")).asString(),
                                  QNomList.field(QStringLiteral("BREND")).asString()};
        m_rows.append(row);
        // Rows are appended to the cache as they are read, so an interrupted first read leaves a
        // partial cache behind.
        if (fillCache)
            m_cache.append(row);
    }
    // The query is closed only after a complete read. An exception from the loop leaves it open
    // until the close at the start of the next call.
    QNomList.close();
    return static_cast<int>(m_rows.size());
}
