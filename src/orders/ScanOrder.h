#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// One order of the order list, as the server's order-list function returns it.
struct ScanOrder
{
    qint64 id = 0;        // DOCUMENT_ID
    QString name;         // DOC_DESCR without the characters of code 5
    QString status;       // DOC_STATUS
    QString express;      // EXPRESS: urgency code
    QString test;         // TEST: test flag, the initial sort key
    QString typeDelivery; // TYPE_DELIVERY: delivery code
    QVariant colour;      // COLOUR text; null when the server sent NULL
    QString datePriem;    // DATEPRIEM
    QString timePriem;    // TIMEPRIEM
};
// Lists of orders grow and shrink by moving memory.
Q_DECLARE_TYPEINFO(ScanOrder, Q_RELOCATABLE_TYPE);
