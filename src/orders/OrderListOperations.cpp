#include "orders/OrderListOperations.h"

#include "common/MessageBoxes.h"
#include "common/StatusLine.h"
#include "common/StringTools.h"
#include "common/TFrmSearchText.h"
#include "log/StatementFailure.h"
#include "orders/OrderListPage.h"

#include <QCheckBox>
#include <QRadioButton>

using db::DataType;
using db::Direction;

namespace {

const db::Statement QOrderListText{
    QStringLiteral("QOrderList"),
    QStringLiteral("SELECT * FROM TABLE(APPL_ZRS_SCANER.GET_SCANER_ORDER_USL_LIST("
                   "T_STRING_LIST(:SUBST), :SEARCH_TEXT))"),
    QStringLiteral("SELECT * FROM APPL_ZRS_SCANER.GET_SCANER_ORDER_USL_LIST("
                   "T_STRING_LIST(:SUBST), :SEARCH_TEXT)"),
    {{QStringLiteral("SUBST"), DataType::Substitution},
     {QStringLiteral("SEARCH_TEXT"), DataType::String}}};

const db::Statement QFindApplyText{
    QStringLiteral("QFindApply"),
    QStringLiteral("begin\n"
                   " :result := appl_scaner.find_apply(barcode$ => :barcode$,\n"
                   "                                    apply_id$ => :apply_id$);\n"
                   "end;"),
    QStringLiteral("select * from appl_scaner.find_apply(barcode$ => :barcode$)"),
    {{QStringLiteral("RESULT"), DataType::Integer, Direction::Out},
     {QStringLiteral("BARCODE$"), DataType::String},
     {QStringLiteral("APPLY_ID$"), DataType::Integer, Direction::Out}}};

ScanOrder ReadOrder(const db::Query& q, bool search)
{
    ScanOrder order;
    order.id = q.field(QStringLiteral("DOCUMENT_ID")).asInt64();
    order.name = q.field(QStringLiteral("DOC_DESCR")).asString();
    ReplaceAll(order.name, QString(QChar(5)), QString(), false);
    order.status = q.field(QStringLiteral("DOC_STATUS")).asString();
    order.express = q.field(QStringLiteral("EXPRESS")).asString();
    if (search)
        return order;
    order.test = q.field(QStringLiteral("TEST")).asString();
    order.typeDelivery = q.field(QStringLiteral("TYPE_DELIVERY")).asString();
    const db::Field colour = q.field(QStringLiteral("COLOUR"));
    if (!colour.isNull())
        order.colour = colour.asString();
    order.datePriem = q.field(QStringLiteral("DATEPRIEM")).asString();
    order.timePriem = q.field(QStringLiteral("TIMEPRIEM")).asString();
    return order;
}

} // namespace

OrderListOperations::OrderListOperations(db::Session& session, OrderListPage& page,
                                         StatusLine& statusLine)
    : m_page(page), m_statusLine(statusLine), QOrderList(session, QOrderListText),
      QFindApply(session, QFindApplyText)
{
}

int OrderListOperations::LoadOrderList()
{
    return fill(QString(), false);
}

int OrderListOperations::SearchOrders(const QString& pattern)
{
    return fill(pattern, true);
}

int OrderListOperations::fill(const QString& searchText, bool search)
{
    const bool executed = RunReported(QString(), QStringLiteral("GetOrderList : "), [&] {
        QOrderList.close();
        // An empty mode list still has to be valid SQL: it lists nothing.
        QOrderList.setVariable(QStringLiteral("SUBST"),
                               FEventList.isEmpty() ? QStringLiteral("NULL") : FEventList);
        QOrderList.setVariable(QStringLiteral("SEARCH_TEXT"), searchText);
        QOrderList.execute();
    });
    QList<ScanOrder> rows;
    // Runs also when reading stops half-way: the rows read so far are listed, and the error
    // goes on to the caller.
    struct Finish
    {
        OrderListOperations& self;
        QList<ScanOrder>& rows;
        ~Finish()
        {
            self.m_page.showOrders(std::move(rows));
            self.m_statusLine.setStatusDescr(QStringLiteral("Список заказов получен"));
            self.QOrderList.close();
        }
    } finish{*this, rows};
    if (!executed)
        return -100;
    for (; !QOrderList.eof(); QOrderList.next()) {
        // An order to be fetched without a route yet is not the mode's work.
        if (!search &&
            QOrderList.field(QStringLiteral("DOC_STATUS")).asString() ==
                QStringLiteral("забрать") &&
            QOrderList.field(QStringLiteral("TRACE_CH")).asString() == QStringLiteral("-1"))
            continue;
        rows.append(ReadOrder(QOrderList, search));
    }
    return static_cast<int>(rows.size());
}

void OrderListOperations::aFindOrderExecute(QWidget* parent)
{
    TFrmSearchText dialog(parent);
    dialog.setSearchMode(TFrmSearchText::smText);
    dialog.rb1->hide();
    dialog.rb2->hide();
    dialog.fc->hide();
    if (dialog.exec() != QDialog::Accepted)
        return;
    SearchOrders(dialog.pattern());
}

bool OrderListOperations::FindOrderByItemCode(const QString& code, qint64& orderId)
{
    bool known = false;
    const bool answered =
        RunReported(QStringLiteral("Ошибка при поиске заявки по бар коду!"),
                    QStringLiteral("EditCode : "), [&] {
                        QFindApply.close();
                        QFindApply.setVariable(QStringLiteral("BARCODE$"), code);
                        QFindApply.execute();
                        known = QFindApply.getVariable(QStringLiteral("RESULT")).asInteger() == 0;
                        if (known)
                            orderId = QFindApply.getVariable(QStringLiteral("APPLY_ID$")).asInt64();
                        QFindApply.close();
                    });
    if (!answered)
        return false;
    if (!known) {
        ShowInfo(QStringLiteral("Код ") + code + QStringLiteral(" не найден!"));
        return false;
    }
    return m_page.focusOrder(orderId);
}
