#pragma once

#include "common/FeatureContext.h"
#include "db/Query.h"

class WaybillPage;

namespace db {
class Session;
}

// Loading the opened order's waybill lines into the waybill page, and showing the page.
class WaybillList
{
public:
    WaybillList(db::Session& session, WaybillPage& page, const FeatureContext& context);

    // Nothing for an order id of 0 or less. A failing statement keeps the old rows and the
    // page (an error box and a log line). An error while reading the rows keeps the rows
    // read so far, does not change the page and reaches the caller.
    void GetNaklList(qint64 orderId);

private:
    void readRows();

    WaybillPage& m_page;
    FeatureContext m_context;
    db::Query QNaklList;
};
