#pragma once

#include "db/Query.h"

#include <QString>

#include <functional>

struct ScanState;
class OrderListPage;

namespace db {
class Session;
}

// The order list's server work: loading the mode's orders, searching them, and finding
// the order that holds an item. The statements are this page's components.
class OrderListOperations
{
public:
    using StatusLine = std::function<void(const QString&)>;

    OrderListOperations(db::Session& session, ScanState& state, OrderListPage& page,
                        StatusLine statusLine);

    // Fills the list with the current mode's orders; the number listed, or -100 after a
    // failure (logged, the list ends empty).
    int LoadOrderList();
    // Fills the list with the orders matching the pattern; -100 after a failure.
    int SearchOrders(const QString& pattern);
    // Asks for a text and searches for "%" + text + "%".
    void aFindOrderExecute();
    // Focuses the listed order that holds the item; false when the server does not know
    // the code (an information box), on a failure (an error box) or when the order is not
    // listed. orderId receives the order the server named.
    bool FindOrderByItemCode(const QString& code, qint64& orderId);

private:
    int fill(const QString& searchText, bool search);

    ScanState& m_state;
    OrderListPage& m_page;
    StatusLine m_statusLine;
    db::Query QOrderList;
    db::Query QFindApply;
};
