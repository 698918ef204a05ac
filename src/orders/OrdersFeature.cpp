/*
 * Wires the order list page to OrderListOperations and to the shared FeatureContext. The find
 * action and the page's refresh and open signals are routed to the operations, and the page hooks
 * decide whether the page may be entered and where the focus goes. Opening an order switches the
 * navigator to the composition page, then emits orderOpened with the order focused at that moment.
 */
#include "orders/OrdersFeature.h"

#include "common/MessageBoxes.h"
#include "common/ScanBuffer.h"
#include "common/WorkMode.h"
#include "common/WorkModeSource.h"
#include "orders/OrderListPage.h"

#include <QAction>

OrdersFeature::OrdersFeature(db::Session& session, const FeatureContext& context,
                             QAction* aFindOrder, QObject* parent)
    : QObject(parent), m_context(context), m_page(new OrderListPage(aFindOrder)),
      m_operations(session, *m_page, context.statusLine)
{
    setObjectName(QStringLiteral("OrdersFeature"));
    // The search is run against the context's window.
    connect(aFindOrder, &QAction::triggered, this,
            [this] { m_operations.aFindOrderExecute(m_context.window); });
    connect(m_page, &OrderListPage::refreshRequested, this,
            [this] { m_operations.LoadOrderList(); });
    connect(m_page, &OrderListPage::openRequested, this, &OrdersFeature::btnZakazListClick);
}

void OrdersFeature::showColumns(std::optional<bool> statusColumns,
                                std::optional<bool> receptionColumns)
{
    if (statusColumns)
        m_page->setStatusColumnsVisible(*statusColumns);
    if (receptionColumns)
        m_page->setReceptionColumnsVisible(*receptionColumns);
}

bool OrdersFeature::hasFocusedOrder() const
{
    return m_page->focusedOrder().has_value();
}

void OrdersFeature::pageEntered()
{
    m_page->focusList();
}

void OrdersFeature::reload()
{
    m_operations.LoadOrderList();
}

bool OrdersFeature::pageChanging()
{
    // The page may be entered only when the load returns a count above zero; zero or less keeps
    // the current page.
    return m_operations.LoadOrderList() > 0;
}

void OrdersFeature::btnZakazListClick()
{
    const int mode = m_context.workMode.workMode();
    // Outside a work mode, or with no focused order, nothing happens.
    if (!IsWorkMode(mode) || !m_page->focusedOrder())
        return;
    if (mode == wmProcessing) {
        const QString code = m_context.scanBuffer.takeItemCode();
        qint64 orderId = 0;
        // An empty buffer skips the lookup. A failed lookup warns with the id it reported and
        // leaves the page as it is.
        if (!code.isEmpty() && !m_operations.FindOrderByItemCode(code, orderId)) {
            ShowWarning(QStringLiteral("Бар код не найден в списке необработанных заявок! ЗУ ID=") +
                        QString::number(orderId));
            return;
        }
    }
    // Entering the page reloads the order opened before; the new one is loaded after.
    m_context.navigator.showPage(ScanPage::Composition);
    // The order is read after the switch, so the emitted order is the one focused once the
    // item-code lookup and the page change are done.
    if (const std::optional<ScanOrder> order = m_page->focusedOrder())
        emit orderOpened(*order);
}
