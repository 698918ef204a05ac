#pragma once

#include "db/Query.h"
#include "output/labels/LabelRow.h"

#include <QList>

namespace db {
class Session;
}

// The label rows of an order as the server lists them (dEtik). The query stays open until
// the next order is read, as the labels were printed from it.
class LabelDataSet
{
public:
    explicit LabelDataSet(db::Session& session);

    // The order's rows in print order; a server error (db::Error) reaches the caller.
    QList<LabelRow> open(qint64 orderId);

private:
    db::Query dEtik;
};
