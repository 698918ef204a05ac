#pragma once

#include "common/FeatureContext.h"
#include "common/PageNavigator.h"
#include "composition/CompositionOperations.h"
#include "composition/DocumentLock.h"
#include "composition/FocusedItemRow.h"
#include "composition/ItemAdding.h"
#include "composition/ItemDeletion.h"
#include "composition/NomenclatureList.h"
#include "composition/item/ItemParamsOperations.h"

#include <QObject>

class CompositionPage;
class TfrmNewPosition;
class QAction;

namespace db {
class Session;
}

// The opened order's composition: the page, loading the order's items, deleting them under
// their document locks. It owns FOrderId, the order opened on the page.
class CompositionFeature : public QObject, public PageHooks
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction* aRefresh;
        QAction* aDelete;
        QAction* addPosition;
        QAction* aAddPosition;
        QAction* aaInfo;
        QAction* aGetNaklList;
    };

    CompositionFeature(db::Session& session, const FeatureContext& context, const Actions& actions,
                       QObject* parent = nullptr);

    CompositionPage* page() const { return m_page; }
    // The opened order; -1 until one is opened.
    qint64 openedOrderId() const { return FOrderId; }

    // Shows the order's name on the page and loads its items.
    void openOrder(qint64 orderId, const QString& name);
    // aRefresh: reloads the opened order's items.
    void Refresh();

    // Adds an item by its barcode to the opened order (a scan, the typed barcode, or none).
    void AddItem(const QString& barcode);
    // addPosition: asks for a barcode and adds it.
    void addPositionExecute();
    // aaInfo and a double click in the list: the item editor for the focused row's item;
    // nothing without a focused row.
    void openFocusedItem();

    // Entering the page reloads the opened order, numbers the rows and focuses the list.
    void pageEntered() override;
    // The opened order's items read again.
    void reload() override;

    CompositionOperations& operations() { return m_operations; }
    DocumentLock& documentLock() { return m_lock; }
    ItemDeletion& itemDeletion() { return m_deletion; }
    ItemAdding& itemAdding() { return m_adding; }
    // The item editor's two ways in: a scanned barcode and a row of the list.
    ItemParamsOperations& itemParams() { return m_itemParams; }
    // The nomenclature picker's list, read whole at logon and cached for the run.
    NomenclatureList& nomenclature() { return m_nomenclature; }

private:
    // Loads the opened order's items; its name is shown only with them.
    void loadOrder();
    // Reloads the list after an operation the server refused, keeping the focused place.
    void showServerState();

    CompositionPage* m_page;
    CompositionOperations m_operations;
    DocumentLock m_lock;
    ItemDeletion m_deletion;
    FocusedItemRow m_focusedRow;
    ItemParamsOperations m_itemParams;
    NomenclatureList m_nomenclature;
    TfrmNewPosition* m_picker;
    ItemAdding m_adding;
    FeatureContext m_context;
    qint64 FOrderId = -1;
    QString m_orderName; // shown with the order's items, once they are loaded
};
