#pragma once

#include "db/Query.h"

#include <QString>

class CompositionPage;
class StatusLine;

namespace db {
class Session;
}

// The composition list's server work: loading an order's items, the nomenclature of one
// item, and the order's comment and message.
class CompositionOperations
{
public:
    CompositionOperations(db::Session& session, CompositionPage& page, StatusLine& statusLine);

    // Reloads the items of the order (nothing for an id of 0 or less). A failing statement
    // keeps the rows (an error box and a log line); an error while reading the rows keeps
    // the rows read so far, finishes the list and reaches the caller. True when the rows
    // were read.
    bool Refresh(qint64 orderId);
    // The nomenclature name, type and brand of an item: 0, or -100 after a failure (an
    // error box and a log line).
    int GetNomList(qint64 itemId, QString& name, QString& type, QString& brand);
    // The order's comment and the order's message after its last status change. False
    // after a failure (an error box and a log line), with the text left as it was.
    bool GetDescr(qint64 orderId, QString& text);
    bool GetMessage(qint64 orderId, QString& text);

private:
    bool readOrderText(db::Query& query, qint64 orderId, QString& text, const QString& errorBox,
                       const QString& logPrefix);
    void readRows();

    CompositionPage& m_page;
    StatusLine& m_statusLine;
    db::Query QZakazList;
    db::Query GetCodeInfo;
    db::Query QGetOrderInfo;
    db::Query QGetOrderMessage;
};
