#include "composition/CompositionOperations.h"

#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "common/ScanState.h"
#include "composition/CompositionPage.h"
#include "db/Error.h"
#include "log/LogFile.h"

#include <QPlainTextEdit>

using db::DataType;
using db::Direction;

namespace {

ScanItem ReadItem(const db::Query& q)
{
    ScanItem item;
    item.id = q.field(QStringLiteral("ID_ZAKAZ")).asInt64();
    item.barcode = q.field(QStringLiteral("BARCODE")).asString();
    item.nom = q.field(QStringLiteral("NOM")).asString();
    item.types = q.field(QStringLiteral("TYPES")).asString();
    item.brend = q.field(QStringLiteral("BREND")).asString();
    item.status = q.field(QStringLiteral("ORDER_ZR")).asString();
    item.shotName = q.field(QStringLiteral("SHOT_NAME")).asString();
    const db::Field reklama = q.field(QStringLiteral("REKLAMA"));
    if (!reklama.isNull() && reklama.asFloat() == 1)
        item.shotName.prepend(QStringLiteral("Рекламация: "));
    item.note = q.field(QStringLiteral("NOTE")).asString();
    return item;
}

// A block that returns one text of an order; the call reads the same for both servers.
void DeclareOrderText(db::Query& q, const QString& call)
{
    q.declareVariable(QStringLiteral("RESULT"), DataType::String, Direction::Out);
    q.declareVariable(QStringLiteral("ORDER_ID"), DataType::Integer);
    q.setText(QStringLiteral("begin\n  -- Call the function\n  :result := ") + call +
                  QStringLiteral(";\nend;"),
              QStringLiteral("select ") + call + QStringLiteral(" as result"));
}

} // namespace

CompositionOperations::CompositionOperations(db::Session& session, ScanState& state,
                                             CompositionPage& page, StatusLine statusLine)
    : m_state(state), m_page(page), m_statusLine(std::move(statusLine)), QZakazList(session),
      GetCodeInfo(session), QGetOrderInfo(session), QGetOrderMessage(session)
{
    QZakazList.declareVariable(QStringLiteral("ORDER_ID"), DataType::Integer);
    QZakazList.setText(
        QStringLiteral("SELECT *\n"
                       "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_ZAKAZ_LIST(:ORDER_ID) AS\n"
                       "                  T_SCAN_ZAKAZ_LIST)) \n"),
        QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_ZAKAZ_LIST(:ORDER_ID)"));

    GetCodeInfo.declareVariable(QStringLiteral("DOC_ID"), DataType::Integer);
    GetCodeInfo.setText(
        QStringLiteral("SELECT *\n"
                       "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_NOM_LIST(:DOC_ID) AS\n"
                       "                  T_SCAN_NOM_LIST)) \n"),
        // The function is overloaded (by item id, by pattern): say which.
        QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_NOM_LIST(CAST(:DOC_ID AS bigint))"));

    DeclareOrderText(QGetOrderInfo,
                     QStringLiteral("appl_scaner.get_scan_comment(id_order_usl$ => :ORDER_ID)"));
    DeclareOrderText(
        QGetOrderMessage,
        QStringLiteral("appl_message.get_order_usl_message(order_usl_id$ => :ORDER_ID)"));
}

void CompositionOperations::Refresh()
{
    const qint64 orderId = m_state.FOrderId;
    if (orderId <= 0)
        return;
    m_page.mNote->clear();
    QString comment;
    GetDescr(orderId, comment);
    m_page.mNote->setPlainText(comment);

    try {
        QZakazList.close();
        QZakazList.setVariable(QStringLiteral("ORDER_ID"), orderId);
        QZakazList.execute();
    } catch (const db::Error& e) {
        ShowError(QStringLiteral("Ошибка при получении списка услуг!"));
        WriteLog(QStringLiteral("GetOrderList : ") + e.message());
        return;
    }
    readRows();
    QZakazList.close();
    m_page.Renumber();
}

void CompositionOperations::readRows()
{
    ScanListView* list = m_page.tlZakazList;
    // Runs also when reading stops half-way: the rows read so far are shown and focused.
    struct Finish
    {
        CompositionOperations& self;
        ScanListView* list;
        ~Finish()
        {
            list->focusRow(self.m_page.model().rowCount() - 1);
            list->setUpdatesEnabled(true);
            self.m_statusLine(QStringLiteral("Список картриджей получен"));
        }
    };
    list->setUpdatesEnabled(false);
    m_page.model().clear();
    const Finish finish{*this, list};
    for (; !QZakazList.eof(); QZakazList.next())
        m_page.model().append(ReadItem(QZakazList));
}

int CompositionOperations::GetNomList(qint64 itemId, QString& name, QString& type, QString& brand)
{
    name.clear();
    type.clear();
    brand.clear();
    try {
        GetCodeInfo.close();
        GetCodeInfo.setVariable(QStringLiteral("DOC_ID"), itemId);
        GetCodeInfo.execute();
        if (!GetCodeInfo.eof()) {
            QString n = GetCodeInfo.field(QStringLiteral("NOM")).asString();
            QString t = GetCodeInfo.field(QStringLiteral("TYPES")).asString();
            QString b = GetCodeInfo.field(QStringLiteral("BREND")).asString();
            name = std::move(n);
            type = std::move(t);
            brand = std::move(b);
        }
        GetCodeInfo.close();
        return 0;
    } catch (const db::Error& e) {
        ShowError(QStringLiteral("Ошибка при получении списка услуг!"));
        WriteLog(QStringLiteral("GetNomList : ") + e.message());
        return -100;
    }
}

bool CompositionOperations::GetDescr(qint64 orderId, QString& text)
{
    return readOrderText(QGetOrderInfo, orderId, text,
                         QStringLiteral("Ошибка при получении примечания!"),
                         QStringLiteral("GetDescr : "));
}

bool CompositionOperations::GetMessage(qint64 orderId, QString& text)
{
    return readOrderText(QGetOrderMessage, orderId, text,
                         QStringLiteral("Ошибка при получении сообщения!"),
                         QStringLiteral("GetMessage : "));
}

bool CompositionOperations::readOrderText(db::Query& query, qint64 orderId, QString& text,
                                          const QString& errorBox, const QString& logPrefix)
{
    try {
        query.close();
        query.setVariable(QStringLiteral("ORDER_ID"), orderId);
        query.execute();
        text = query.getVariable(QStringLiteral("RESULT")).asString();
        query.close();
        return true;
    } catch (const db::Error& e) {
        ShowError(errorBox);
        WriteLog(logPrefix + e.message());
        return false;
    }
}
