#pragma once

#include "db/Query.h"

#include <QString>

#include <functional>

class CompositionOperations;
class CompositionPage;
class DocumentLock;
class TfrmNewPosition;
class UnsavedChanges;

namespace db {
class Session;
}

// Adding an item to the opened order by its barcode: scanned, typed in, or none. The server
// registers a known barcode at once, asks for the nomenclature of a new one (picked in the
// nomenclature picker), or refuses a repeat or with an error text. The new row is appended
// to the list without reloading it.
class ItemAdding
{
public:
    ItemAdding(db::Session& session, CompositionPage& page, DocumentLock& lock,
               CompositionOperations& operations, TfrmNewPosition& picker, UnsavedChanges& changes);

    // The item information of the focused row (aaInfo), for a repeat in "Обработка".
    void setItemInformation(std::function<void()> show) { m_itemInformation = std::move(show); }

    // Adds the barcode (empty: an item without a barcode) to the order. inProcessing: the
    // mode lists the orders in processing, where a repeat opens the listed item.
    void AddItem(qint64 orderId, const QString& barcode, bool inProcessing);
    // One call of the server: above 0 the item's id; -1 the barcode needs a nomenclature;
    // 0 nothing added (a repeat, told here, or the order's lock refused); below -1 refused
    // (told here when the server gave a text); -100 the call failed (rolled back, logged).
    int AddBarcode(qint64 orderId, const QString& barcode, qint64 nomenclatureId);

private:
    int listedRow(const QString& barcode) const;

    db::Session& m_session;
    CompositionPage& m_page;
    DocumentLock& m_lock;
    CompositionOperations& m_operations;
    TfrmNewPosition& m_picker;
    UnsavedChanges& m_changes;
    std::function<void()> m_itemInformation;
    db::Query OAddBarcode;
};
