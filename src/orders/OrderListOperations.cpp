#include "orders/OrderListOperations.h"

#include "common/MessageBoxes.h"
#include "common/ScanState.h"
#include "common/StringTools.h"
#include "db/Error.h"
#include "log/LogFile.h"
#include "orders/OrderListPage.h"
#include "orders/TFrmSearchText.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

using db::DataType;
using db::Direction;

OrderListOperations::OrderListOperations(db::Session& session, ScanState& state,
                                         OrderListPage& page, StatusLine statusLine)
    : m_state(state), m_page(page), m_statusLine(std::move(statusLine)), QOrderList(session),
      QFindApply(session)
{
    QOrderList.declareVariable(QStringLiteral("SUBST"), DataType::Substitution);
    QOrderList.declareVariable(QStringLiteral("SEARCH_TEXT"), DataType::String);
    QOrderList.setText(
        QStringLiteral("SELECT * FROM TABLE(APPL_ZRS_SCANER.GET_SCANER_ORDER_USL_LIST("
                       "T_STRING_LIST(:SUBST), :SEARCH_TEXT))"),
        QStringLiteral("SELECT * FROM APPL_ZRS_SCANER.GET_SCANER_ORDER_USL_LIST("
                       "T_STRING_LIST(:SUBST), :SEARCH_TEXT)"));

    QFindApply.declareVariable(QStringLiteral("RESULT"), DataType::Integer, Direction::Out);
    QFindApply.declareVariable(QStringLiteral("BARCODE$"), DataType::String);
    QFindApply.declareVariable(QStringLiteral("APPLY_ID$"), DataType::Integer, Direction::Out);
    QFindApply.setText(
        QStringLiteral("begin\n"
                       " :result := appl_scaner.find_apply(barcode$ => :barcode$,\n"
                       "                                    apply_id$ => :apply_id$);\n"
                       "end;"),
        QStringLiteral("select result, apply_id$ "
                       "from appl_scaner.find_apply(barcode$ => :barcode$)"));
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
    int result = 0;
    QList<ScanOrder> rows;
    try {
        QOrderList.close();
        // An empty mode list still has to be valid SQL: it lists nothing.
        QOrderList.setVariable(QStringLiteral("SUBST"), m_state.FEventList.isEmpty()
                                                            ? QStringLiteral("NULL")
                                                            : m_state.FEventList);
        QOrderList.setVariable(QStringLiteral("SEARCH_TEXT"), searchText);
        QOrderList.execute();
        for (; !QOrderList.eof(); QOrderList.next()) {
            const QString status = QOrderList.field(QStringLiteral("DOC_STATUS")).asString();
            if (!search && status == QStringLiteral("забрать") &&
                QOrderList.field(QStringLiteral("TRACE_CH")).asString() == QStringLiteral("-1"))
                continue;
            ScanOrder order;
            order.id = QOrderList.field(QStringLiteral("DOCUMENT_ID")).asString();
            order.name = QOrderList.field(QStringLiteral("DOC_DESCR")).asString();
            ReplaceAll(order.name, QString(QChar(5)), QString(), false);
            order.status = status;
            order.express = QOrderList.field(QStringLiteral("EXPRESS")).asString();
            if (!search) {
                order.test = QOrderList.field(QStringLiteral("TEST")).asString();
                order.typeDelivery = QOrderList.field(QStringLiteral("TYPE_DELIVERY")).asString();
                const db::Field colour = QOrderList.field(QStringLiteral("COLOUR"));
                if (!colour.isNull())
                    order.colour = colour.asString();
                order.datePriem = QOrderList.field(QStringLiteral("DATEPRIEM")).asString();
                order.timePriem = QOrderList.field(QStringLiteral("TIMEPRIEM")).asString();
            }
            rows.append(order);
        }
        result = static_cast<int>(rows.size());
    } catch (const db::Error& e) {
        WriteLog(QStringLiteral("GetOrderList : ") + e.message());
        rows.clear();
        result = -100;
    }
    m_page.showOrders(std::move(rows));
    m_statusLine(QStringLiteral("Список заказов получен"));
    QOrderList.close();
    return result;
}

void OrderListOperations::aFindOrderExecute()
{
    TFrmSearchText dialog(QApplication::activeWindow());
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
    try {
        QFindApply.close();
        QFindApply.setVariable(QStringLiteral("BARCODE$"), code);
        QFindApply.execute();
        const bool found = QFindApply.getVariable(QStringLiteral("RESULT")).asInteger() == 0;
        if (!found) {
            QFindApply.close();
            ShowInfo(QStringLiteral("Код ") + code + QStringLiteral(" не найден!"));
            return false;
        }
        orderId = QFindApply.getVariable(QStringLiteral("APPLY_ID$")).asInt64();
        QFindApply.close();
        return m_page.focusOrder(orderId);
    } catch (const db::Error& e) {
        ShowError(QStringLiteral("Ошибка при поиске заявки по бар коду!"));
        WriteLog(QStringLiteral("EditCode : ") + e.message());
        return false;
    }
}
