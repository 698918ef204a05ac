#pragma once

#include "composition/item/ItemParams.h"
#include "db/Query.h"

namespace db {
class Session;
}

// The server's reading and saving of an item's service parameters, and its barcode
// replacement. Every call throws db::Error when the statement fails; none commits.
class ItemParamsServer
{
public:
    explicit ItemParamsServer(db::Session& session);

    // By barcode: 0 when an item carries it, with its id and parameters in params (whose
    // barcode is the one asked for); anything else when none does.
    int readByBarcode(const QString& barcode, ItemParams& params);
    // By item id: 0 with the item's barcode and parameters; anything else for an unknown
    // item, with params left as they were.
    int readById(qint64 itemId, ItemParams& params);
    // Saves the parameters (never the prices); below 0 when the server refused them.
    int update(const ItemParams& params);
    // Replaces the item's barcode; below 0 when the server refused it.
    int replaceBarcode(qint64 itemId, const QString& oldBarcode, const QString& newBarcode);

private:
    db::Query QGetZakazInfoByBarNew;
    db::Query QGetZakInfoNew;
    db::Query QUpdateUslNew;
    db::Query QUPDATE_BARCODE_USL;
};
