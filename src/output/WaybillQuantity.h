#pragma once

#include "db/Query.h"

class WaybillPage;

namespace db {
class Session;
}

// Saving the quantity the operator entered into a waybill line. The statement commits the
// session's whole transaction, as the server's block does.
class WaybillQuantity
{
public:
    WaybillQuantity(db::Session& session, WaybillPage& page);

    // Sends the row's quantity when its text is digits and blanks forming a whole number;
    // otherwise, or when the server refuses it, an error box (and a log line for what
    // was sent or could not be converted), and the cell keeps the text. When the connection
    // is lost no box of its own is shown and the cell goes back to the server's quantity.
    void tlRashodEdited(int row);

private:
    WaybillPage& m_page;
    db::Query QUpdateCount;
};
