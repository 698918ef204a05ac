#pragma once

#include "common/TextPool.h"
#include "orders/ScanOrder.h"

#include <vector>

namespace db {
class Query;
}

// Reads the rows of the order-list statement into orders: the columns are looked up once,
// at the first row, and the texts that repeat from order to order are shared.
class OrderRowReader
{
public:
    // `search`: the rows of a search, of which only the order's id, name, status and
    // urgency are read.
    OrderRowReader(const db::Query& query, bool search);

    // False for an order to be fetched without a route yet: not the work mode's orders.
    // Searches list every order.
    bool listed();
    // The order of the current row.
    ScanOrder read();

private:
    struct Columns
    {
        int id, name, status, express;
        int test = -1, typeDelivery = -1, colour = -1, datePriem = -1, timePriem = -1, traceCh = -1;
    };
    const Columns& columns();
    // The column's text, shared with the other rows that hold the same.
    QString shared(int column);

    const db::Query& m_query;
    bool m_search;
    bool m_resolved = false;
    Columns m_columns{};
    // A pool per column number.
    std::vector<TextPool> m_texts;
};
