/*
 * Reads an order's items, an item's nomenclature, and the order's note and message through four
 * queries on one session. Each statement carries an Oracle text, a text for the other server, and
 * its declared variables. Every server call runs inside RunReported with an error box text and a
 * log prefix, and its bool result is the method's success. Refresh shows the note, then reads the
 * rows into the page in one go and renumbers them.
 */
#include "composition/CompositionOperations.h"

#include "common/StatusLine.h"
#include "composition/CompositionPage.h"
#include "log/StatementFailure.h"

using db::DataType;
using db::Direction;

namespace {

// The Oracle form reads the function's result as rows through TABLE(CAST ... AS
// T_SCAN_ZAKAZ_LIST); the other form selects from the function directly.
const db::Statement QZakazListText{
    QStringLiteral("QZakazList"),
    QStringLiteral("SELECT *\n"
                   "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_ZAKAZ_LIST(:ORDER_ID) AS\n"
                   "                  T_SCAN_ZAKAZ_LIST)) \n"),
    QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_ZAKAZ_LIST(:ORDER_ID)"),
    {{QStringLiteral("ORDER_ID"), DataType::Integer}}};

const db::Statement GetCodeInfoText{
    QStringLiteral("GetCodeInfo"),
    QStringLiteral("SELECT *\n"
                   "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_NOM_LIST(:DOC_ID) AS\n"
                   "                  T_SCAN_NOM_LIST)) \n"),
    // The function is overloaded (by item id, by pattern): say which.
    QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_NOM_LIST(CAST(:DOC_ID AS bigint))"),
    {{QStringLiteral("DOC_ID"), DataType::Integer}}};

// A block that returns one text of an order; the call reads the same for both servers.
QString OracleOrderText(const QString& call)
{
    // Example: the call "f(:ORDER_ID)" becomes "begin\n  -- Call the function\n  :result :=
    // f(:ORDER_ID);\nend;", whose out variable RESULT carries the text.
    return QStringLiteral("begin\n  -- Call the function\n  :result := ") + call +
           QStringLiteral(";\nend;");
}

const QList<db::Statement::Declared> OrderTextVariables{
    {QStringLiteral("RESULT"), DataType::String, Direction::Out},
    {QStringLiteral("ORDER_ID"), DataType::Integer}};

// This is defined before the statement built from it because globals in one file are initialized
// in order, so the text is ready when QGetOrderInfoText is made.
const QString GetScanComment =
    QStringLiteral("appl_scaner.get_scan_comment(id_order_usl$ => :ORDER_ID)");
const db::Statement QGetOrderInfoText{
    QStringLiteral("QGetOrderInfo"), OracleOrderText(GetScanComment),
    QStringLiteral("select ") + GetScanComment + QStringLiteral(" as result"), OrderTextVariables};

const QString GetOrderMessage =
    QStringLiteral("appl_message.get_order_usl_message(order_usl_id$ => :ORDER_ID)");
const db::Statement QGetOrderMessageText{
    QStringLiteral("QGetOrderMessage"), OracleOrderText(GetOrderMessage),
    QStringLiteral("select ") + GetOrderMessage + QStringLiteral(" as result"), OrderTextVariables};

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
    // A null REKLAMA, or one other than 1, leaves the service name as read; 1 puts the prefix
    // before it.
    const db::Field reklama = q.field(QStringLiteral("REKLAMA"));
    if (!reklama.isNull() && reklama.asFloat() == 1)
        item.shotName.prepend(QStringLiteral("Рекламация: "));
    item.note = q.field(QStringLiteral("NOTE")).asString();
    return item;
}

} // namespace

CompositionOperations::CompositionOperations(db::Session& session, CompositionPage& page,
                                             StatusLine& statusLine)
    : m_page(page), m_statusLine(statusLine), QZakazList(session, QZakazListText),
      GetCodeInfo(session, GetCodeInfoText), QGetOrderInfo(session, QGetOrderInfoText),
      QGetOrderMessage(session, QGetOrderMessageText)
{
}

bool CompositionOperations::Refresh(qint64 orderId)
{
    // An order id of 0 or below is no order, and nothing on the page changes.
    if (orderId <= 0)
        return false;
    // The note is cleared first so the previous order's note is not shown while the new one is
    // read; a failed read leaves it empty, and the list is still read.
    m_page.showNote(QString());
    QString comment;
    GetDescr(orderId, comment);
    m_page.showNote(comment);

    const bool executed =
        RunReported(QStringLiteral("Ошибка при получении списка услуг!"),
                    QStringLiteral("GetOrderList : "), [&] {
                        // Closing first resets a query still open from an earlier run before the
                        // new id is set.
                        QZakazList.close();
                        QZakazList.setVariable(QStringLiteral("ORDER_ID"), orderId);
                        QZakazList.execute();
                    });
    // A failed execution returns before readRows, so the list shown stays as it was.
    if (!executed)
        return false;
    readRows();
    QZakazList.close();
    // Numbers the rows after setRows, since ReadItem sets no numbers.
    m_page.Renumber();
    return true;
}

void CompositionOperations::readRows()
{
    // Runs also when reading stops half-way: the rows read so far are shown and focused.
    // The list takes them at once (one reset, not one insertion per row).
    struct Finish
    {
        CompositionOperations& self;
        QList<ScanItem> rows;
        ~Finish()
        {
            self.m_page.model().setRows(std::move(rows));
            // Focuses the last row; with no rows that is -1.
            self.m_page.focusRow(self.m_page.model().rowCount() - 1);
            self.m_page.suspendListUpdates(false);
            self.m_statusLine.setStatusDescr(QStringLiteral("Список картриджей получен"));
        }
    };
    m_page.suspendListUpdates(true);
    Finish finish{*this, {}};
    for (; !QZakazList.eof(); QZakazList.next())
        finish.rows.append(ReadItem(QZakazList));
}

int CompositionOperations::GetNomList(qint64 itemId, QString& name, QString& type, QString& brand)
{
    // The outputs are cleared first, so a failure, or an item that returns no row, leaves all
    // three empty.
    name.clear();
    type.clear();
    brand.clear();
    const bool read = RunReported(
        QStringLiteral("Ошибка при получении списка услуг!"), QStringLiteral("GetNomList : "), [&] {
            GetCodeInfo.close();
            GetCodeInfo.setVariable(QStringLiteral("DOC_ID"), itemId);
            GetCodeInfo.execute();
            if (!GetCodeInfo.eof()) {
                // The fields are read into locals and moved together, so a failure on one field
                // leaves none of the three set.
                QString n = GetCodeInfo.field(QStringLiteral("NOM")).asString();
                QString t = GetCodeInfo.field(QStringLiteral("TYPES")).asString();
                QString b = GetCodeInfo.field(QStringLiteral("BREND")).asString();
                name = std::move(n);
                type = std::move(t);
                brand = std::move(b);
            }
            GetCodeInfo.close();
        });
    // Returns 0 when the call ran, including when no row came back, and -100 when it failed.
    return read ? 0 : -100;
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
    return RunReported(errorBox, logPrefix, [&] {
        query.close();
        query.setVariable(QStringLiteral("ORDER_ID"), orderId);
        query.execute();
        // text is set only once execute succeeds; on failure the caller's value stays.
        text = query.getVariable(QStringLiteral("RESULT")).asString();
        query.close();
    });
}
