#pragma once

#include "common/LogonLists.h"
#include "composition/item/ItemParamsServer.h"

#include <optional>

class CompositionPage;
class DocumentLock;
class QWidget;
class TfrmPosition;
class UnsavedChanges;
class WorkModeSource;
struct FeatureContext;

namespace db {
class Error;
class Session;
} // namespace db

// Opening an item's service parameters in the item editor and saving what the operator
// confirmed, each change under the item's document lock and committed at once. Two ways
// lead to an item: a barcode scanned in the cartridge check, and the focused row of the
// composition list. They differ in what they read, in the statuses that allow a save, in
// the note they send and in what they do after saving.
class ItemParamsOperations
{
public:
    ItemParamsOperations(db::Session& session, const FeatureContext& context, CompositionPage& page,
                         DocumentLock& lock);

    // The scan path: an unknown barcode is answered with an information box; only an item
    // in status "ZAKAZ_001" is saved, with the operator's note alone.
    void EditCode(const QString& barcode);
    // The list path, for the focused row's item: items in status "ZAKAZ_001", "created",
    // "ZAKAZ_007" and "ZAKAZ_008" are saved, with the automatic text before the note; a
    // replaced housing replaces the barcode; the row shows what was saved. False when the
    // row may no longer show what the server holds: the item was gone, another workstation
    // changed it, or the server refused the save.
    bool EditCode(qint64 itemId);

private:
    // Runs the editor for the item; false when it was not closed with OK.
    bool confirmed(TfrmPosition& editor);
    // The item's values as a save reads them; nullopt when the server does not know it.
    std::optional<ItemParams> readSaved(qint64 itemId);
    // Locks the item and, in one transaction, replaces its barcode when a new one is given
    // and saves the parameters. False when nothing was saved because of the lock, a change
    // saved by another workstation since `opened` was read (told), or a failure (rolled
    // back, reported).
    bool save(const std::optional<ItemParams>& opened, const ItemParams& params,
              const std::optional<QString>& newBarcode, int& result);
    // The barcode the focused row shows (the one a replacement replaces).
    QString focusedBarcode() const;
    // Rolls back and reports a failed save; a refusal of the server leaves the row stale.
    void saveFailed(const db::Error& error, const QString& text, const QString& logPrefix);

    bool m_stale = false; // the last list-path edit left the row unlike the server's item
    void showSaved(const ItemParams& params, const QString& serviceShort);

    db::Session& m_session;
    QWidget* m_window;
    const WorkModeSource& m_workMode;
    UnsavedChanges& m_changes;
    const LogonLists m_lists;
    CompositionPage& m_page;
    DocumentLock& m_lock;
    ItemParamsServer m_server;
};
