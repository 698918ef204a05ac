#pragma once

#include "common/FeatureContext.h"
#include "common/PageNavigator.h"
#include "orders/OrderListOperations.h"

#include <QObject>

#include <optional>

class OrderListPage;
class QAction;
struct ScanOrder;

namespace db {
class Session;
}

// The order selection: the order list page, its server work and opening an order. The
// main window shows the page and hears which order was opened.
class OrdersFeature : public QObject, public PageHooks
{
    Q_OBJECT

public:
    OrdersFeature(db::Session& session, const FeatureContext& context, QAction* aFindOrder,
                  QObject* parent = nullptr);

    OrderListPage* page() const { return m_page; }

    // The applied work mode's events (FEventList): what the list shows.
    void setEventList(const QString& eventList) { m_operations.setEventList(eventList); }
    // The applied work mode's column groups; an unset group keeps its visibility.
    void showColumns(std::optional<bool> statusColumns, std::optional<bool> receptionColumns);
    // True when the order list has a focused order.
    bool hasFocusedOrder() const;

    // The order list is entered only with a freshly loaded, non-empty list.
    bool pageChanging() override;
    // The list takes the keyboard, whichever control of the page had it before: the next
    // scan goes to it.
    void pageEntered() override;
    // The order list read again.
    void reload() override;

    // Opens the focused order; in "Обработка" a scanned item code first finds and focuses
    // the order that holds the item.
    void btnZakazListClick();

    OrderListOperations& operations() { return m_operations; }

signals:
    // The composition page is active and shows the order's caption; the order is the one
    // to load.
    void orderOpened(const ScanOrder& order);

private:
    FeatureContext m_context;
    OrderListPage* m_page;
    OrderListOperations m_operations;
};
