/*
 * Saves an edited waybill quantity: tlRashodEdited checks the row's text, converts it to an
 * integer and sends it with QUpdateCount, which updates the NAKL_CH line's COUNT and commits. On
 * success serverCount takes the new count; on failure the error is reported and, after a lost
 * connection, the cell goes back to serverCount.
 */
#include "output/WaybillQuantity.h"

#include "common/MessageBoxes.h"
#include "common/StringTools.h"
#include "log/StatementFailure.h"
#include "output/WaybillPage.h"

namespace {

const db::Statement QUpdateCountText{
    QStringLiteral("QUpdateCount"),
    QStringLiteral("declare \n"
                   "  STATUS_ID$ NUMBER;\n"
                   "  DOCKIND_ID$ NUMBER;\n"
                   "BEGIN\n"
                   "  UPDATE_SIMPLE_FIELD_AS_NUMBER(:DOCUMENT_ID,'COUNT','NAKL_CH', :NEW_VAL);\n"
                   "  COMMIT; \n"
                   "end;"),
    QStringLiteral(
        "select UPDATE_SIMPLE_FIELD_AS_NUMBER(:DOCUMENT_ID,'COUNT','NAKL_CH', :NEW_VAL)"),
    {{QStringLiteral("DOCUMENT_ID"), db::DataType::Integer},
     {QStringLiteral("NEW_VAL"), db::DataType::Integer}}};

const QString Refused = QStringLiteral("Ошибка при изменении кол-ва материалов!");

// The quantity as a whole number of the integer range, blanks around it aside.
int QuantityOf(const QString& text)
{
    bool whole = false;
    const int value = text.trimmed().toInt(&whole);
    // toInt also fails outside the int range, so "99999999999" is refused like "12a".
    if (!whole)
        throw db::Error(QStringLiteral("\"%1\" не является целым числом").arg(text));
    return value;
}

} // namespace

WaybillQuantity::WaybillQuantity(db::Session& session, WaybillPage& page)
    : m_page(page), QUpdateCount(session, QUpdateCountText)
{
    QUpdateCount.setCommitsTransaction(true);
}

void WaybillQuantity::tlRashodEdited(int row)
{
    if (row < 0 || row >= m_page.model().rowCount() ||
        !IsDigitsOrBlanks(m_page.model().row(row).count)) {
        ShowError(Refused);
        return;
    }
    const WaybillLine& line = m_page.model().row(row);
    try {
        QUpdateCount.close();
        QUpdateCount.setVariable(QStringLiteral("DOCUMENT_ID"), line.lineId);
        QUpdateCount.setVariable(QStringLiteral("NEW_VAL"), QuantityOf(line.count));
        QUpdateCount.execute();
        QUpdateCount.close();
        // serverCount moves only after execute returns, so a failed save leaves it at the last
        // saved value and the same text can be sent again.
        m_page.model().updateRow(row, [](WaybillLine& saved) { saved.serverCount = saved.count; });
    } catch (const db::Error& error) {
        ReportFailure(error, Refused + u' ' + error.message(), QStringLiteral("QUpdateCount : "));
        // No box tells the operator of this save when the connection is gone: the cell shows
        // what the server holds instead of a quantity it never took.
        if (error.isConnectionFailure())
            m_page.model().updateRow(row, [](WaybillLine& lost) { lost.count = lost.serverCount; });
    }
}
