#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class TestDatabase;

// The server's data as the keys found it, read on a connection of the test's own: a
// digest per order (the order with its items, waybills, properties and events), a digest of
// every document outside the orders and of the reference tables, the known barcodes, and the
// barcodes that more than one item of an order carries.
struct ServerSnapshot
{
    static ServerSnapshot take(const TestDatabase& db);

    QMap<qint64, QString> orders;
    QString outsideOrders;
    QString reference;
    // The barcodes the server knows: an item added under a new barcode adds one.
    QStringList barcodes;
    QStringList duplicatedItems;
    int items = 0;
};

// The program's own connection to the database (the only other one): its document locks
// and whether its transaction holds a change not yet committed.
struct ProgramSession
{
    static ProgramSession read(const TestDatabase& db);

    int documentLocks = 0;
    bool uncommittedChange = false;
};
