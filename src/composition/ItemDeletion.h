#pragma once

#include "db/Query.h"

#include <QString>

class CompositionPage;
class DocumentLock;
class UnsavedChanges;

namespace db {
class Session;
}

// Deleting the focused item of the composition list, under the item's document lock.
// Each delete is committed at once, or rolled back when the server refuses it.
class ItemDeletion
{
public:
    ItemDeletion(db::Session& session, CompositionPage& page, DocumentLock& lock,
                 UnsavedChanges& changes);

    // Deletes the focused item without asking: an item added with a new barcode together
    // with what it taught the server. The list is renumbered and focused in every case.
    // False when the server refused the delete: the item may be gone or changed meanwhile,
    // so the list may no longer show what the server holds.
    bool aDeleteExecute();
    // Delete one item (a known barcode / a new barcode): 0 when deleted; -100 when the
    // lock was refused or the server failed (rolled back, an error box and a log line).
    int DeleteZakaz(qint64 itemId);
    int DeleteWithCode(qint64 itemId);

private:
    int deleteItem(db::Query& statement, qint64 itemId, const QString& logPrefix);

    bool m_refused = false; // the server refused the last delete

    db::Session& m_session;
    CompositionPage& m_page;
    DocumentLock& m_lock;
    UnsavedChanges& m_changes;
    db::Query QDelDoc;
    db::Query QDelWithCode;
};
