/*
 * Loads the opened order's waybill lines into the WaybillPage model, then updates the counter,
 * shows the waybill page and focuses the list. GetNaklList executes the statement under error
 * reporting, and readRows copies each result row into a WaybillLine. A guard object finishes the
 * page whether or not reading completes.
 */
#include "output/WaybillList.h"

#include "common/PageNavigator.h"
#include "common/StatusLine.h"
#include "log/StatementFailure.h"
#include "output/WaybillPage.h"

namespace {

const db::Statement QNaklListText{
    QStringLiteral("QNaklList"),
    QStringLiteral("SELECT *\n"
                   "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_NAKL_LIST(:ORDER_ID) AS\n"
                   "                  T_SCAN_NAKL_LIST)) \n"),
    QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_NAKL_LIST(:ORDER_ID)"),
    {{QStringLiteral("ORDER_ID"), db::DataType::Integer}}};

} // namespace

WaybillList::WaybillList(db::Session& session, WaybillPage& page, const FeatureContext& context)
    : m_page(page), m_context(context), QNaklList(session, QNaklListText)
{
}

void WaybillList::GetNaklList(qint64 orderId)
{
    if (orderId <= 0)
        return;
    const bool executed =
        RunReported(QStringLiteral("Ошибка при получении списка накладных!"),
                    QStringLiteral("GetNaklList : "), [&] {
                        // Closing first lets a repeated call reuse the query while an earlier
                        // result may still be open.
                        QNaklList.close();
                        QNaklList.setVariable(QStringLiteral("ORDER_ID"), orderId);
                        QNaklList.execute();
                    });
    if (!executed)
        return;
    readRows();
    QNaklList.close();
    m_page.showCount();
    // The list takes the keyboard focus only if the navigator actually switched to the waybill
    // page.
    if (m_context.navigator.showPage(ScanPage::Waybills))
        m_page.focusList();
}

void WaybillList::readRows()
{
    // Runs also when reading stops half-way: the rows read so far are shown, the last
    // one focused.
    struct Finish
    {
        WaybillList& self;
        ~Finish()
        {
            // With no rows this passes -1, which focusRow treats as no row focused.
            self.m_page.focusRow(self.m_page.model().rowCount() - 1);
            self.m_page.suspendListUpdates(false);
            self.m_context.statusLine.setStatusDescr(QStringLiteral("Список накладных получен"));
        }
    };
    // Repainting stays off while the model is cleared and refilled; the guard turns it back on.
    m_page.suspendListUpdates(true);
    m_page.model().clear();
    // The guard is built after updates are suspended, so an exception from any row read below
    // still re-enables them and focuses the last row.
    const Finish finish{*this};
    for (; !QNaklList.eof(); QNaklList.next()) {
        WaybillLine line;
        line.lineId = QNaklList.field(QStringLiteral("ID_NAKL_CH")).asInt64();
        line.waybillId = QNaklList.field(QStringLiteral("ID_NAKL")).asInt64();
        line.name = QNaklList.field(QStringLiteral("TOVAR_NAME")).asString();
        line.type = QNaklList.field(QStringLiteral("TOVAR_TYPE")).asString();
        line.count = QNaklList.field(QStringLiteral("CNT")).asString();
        // serverCount starts equal to the shown count, so an unedited row is never sent as a
        // change.
        line.serverCount = line.count;
        // Numbers follow the rows already appended: the third row read gets 3.
        line.number = m_page.model().rowCount() + 1;
        m_page.model().append(line);
    }
}
