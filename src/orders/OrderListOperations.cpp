/*
 * Runs the order list page's two server statements. QOrderList lists the orders of the applied
 * mode's events, filtered by a search text, and QFindApply turns a barcode into an order id. fill
 * runs the list statement under RunReported, then hands the orders it read to the page and updates
 * the status line. FindOrderByItemCode asks the server for the order and focuses it if it is
 * listed. A failure becomes an error box and a log line, except that a listing failure only writes
 * the log line.
 */
#include "orders/OrderListOperations.h"

#include "common/MessageBoxes.h"
#include "common/StatusLine.h"
#include "common/TFrmSearchText.h"
#include "log/StatementFailure.h"
#include "orders/OrderListPage.h"
#include "orders/OrderTable.h"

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

} // namespace

OrderListOperations::OrderListOperations(db::Session& session, OrderListPage& page,
                                         StatusLine& statusLine)
    : m_page(page), m_statusLine(statusLine), QOrderList(session, QOrderListText),
      QFindApply(session, QFindApplyText)
{
}

int OrderListOperations::LoadOrderList()
{
    // An empty search text with search off asks for the whole list of the mode.
    return fill(QString(), false);
}

int OrderListOperations::SearchOrders(const QString& pattern)
{
    return fill(pattern, true);
}

int OrderListOperations::fill(const QString& searchText, bool search)
{
    // An empty box text means a listing failure only writes the log line.
    const bool executed = RunReported(QString(), QStringLiteral("GetOrderList : "), [&] {
        QOrderList.close();
        // An empty mode list still has to be valid SQL: it lists nothing.
        QOrderList.setVariable(QStringLiteral("SUBST"),
                               FEventList.isEmpty() ? QStringLiteral("NULL") : FEventList);
        QOrderList.setVariable(QStringLiteral("SEARCH_TEXT"), searchText);
        QOrderList.execute();
    });
    OrderTable orders;
    // Runs also when listing stops half-way: the orders listed so far are shown, and the
    // error goes on to the caller.
    struct Finish
    {
        OrderListOperations& self;
        OrderTable& orders;
        // Because this runs in a destructor, the page gets the orders and the status line gets its
        // message on every return, including the -100 one and an exception from orders.list; the
        // query is closed last.
        ~Finish()
        {
            self.m_page.showOrders(std::move(orders));
            self.m_statusLine.setStatusDescr(QStringLiteral("Список заказов получен"));
            self.QOrderList.close();
        }
    } finish{*this, orders};
    // After a failed execution the page is given the empty table.
    if (!executed)
        return -100;
    orders.list(QOrderList.table(), search);
    // The count returned is the number of rows that orders.list put into the table.
    return orders.size();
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
                        // A RESULT of 0 means the server knows the code; only then is APPLY_ID$
                        // read, so otherwise orderId keeps its old value.
                        known = QFindApply.getVariable(QStringLiteral("RESULT")).asInteger() == 0;
                        if (known)
                            orderId = QFindApply.getVariable(QStringLiteral("APPLY_ID$")).asInt64();
                        QFindApply.close();
                    });
    // On a failure RunReported has already shown the box and written the log line.
    if (!answered)
        return false;
    if (!known) {
        ShowInfo(QStringLiteral("Код ") + code + QStringLiteral(" не найден!"));
        return false;
    }
    // A known code whose order is not in the current list returns false with no message, although
    // orderId holds the id.
    return m_page.focusOrder(orderId);
}
