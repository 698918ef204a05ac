#pragma once

#include "db/Query.h"

#include <QString>

class OrderListPage;
class StatusLine;
class QWidget;

namespace db {
class Session;
}

// The order list's server work: loading the mode's orders, searching them, and finding
// the order that holds an item.
class OrderListOperations
{
public:
    OrderListOperations(db::Session& session, OrderListPage& page, StatusLine& statusLine);

    // The applied work mode's events, quoted and comma-joined; empty lists nothing.
    void setEventList(const QString& eventList) { FEventList = eventList; }

    // Fills the list with the current mode's orders; the number listed, or -100 after a
    // failure (logged, the list ends empty).
    int LoadOrderList();
    // Fills the list with the orders matching the pattern; -100 after a failure.
    int SearchOrders(const QString& pattern);
    // Asks for a text (in a window over `parent`) and searches for "%" + text + "%".
    void aFindOrderExecute(QWidget* parent);
    // Focuses the listed order that holds the item; false when the server does not know
    // the code (an information box), on a failure (an error box) or when the order is not
    // listed. orderId receives the order the server named.
    bool FindOrderByItemCode(const QString& code, qint64& orderId);

private:
    int fill(const QString& searchText, bool search);

    OrderListPage& m_page;
    StatusLine& m_statusLine;
    QString FEventList;
    db::Query QOrderList;
    db::Query QFindApply;
};
