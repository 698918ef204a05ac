/*
 * Builds the order selection page: a title, a sortable order list backed by OrderListModel and
 * drawn by the row colour delegate, and buttons whose clicks become the page's request signals.
 * showOrders replaces the model's orders, sorts them again by the header's current indicator and
 * focuses the first row; focusOrder finds a row by order id. The status and reception columns are
 * shown or hidden as groups, while the test, id and colour columns stay hidden.
 */
#include "orders/OrderListPage.h"

#include "common/ActionButton.h"
#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "common/TitleBar.h"
#include "orders/RowColourDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

OrderListPage::OrderListPage(QAction* aFindOrder, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsApplay"));

    auto* title = new TitleBar(QStringLiteral("  Выбор заявки для ввода"), this);

    tlApplyList = new ScanListView(this);
    tlApplyList->setObjectName(QStringLiteral("tlApplyList"));
    tlApplyList->setModel(&m_model);
    tlApplyList->setItemDelegate(new RowColourDelegate(tlApplyList));
    tlApplyList->setSortingEnabled(true);
    // The initial indicator is on the hidden test column, so the list is ordered by that value,
    // ascending, until the operator clicks another header.
    tlApplyList->header()->setSortIndicator(OrderListModel::tlApplyListTest, Qt::AscendingOrder);
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListTest, true);
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListID, true);
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListColor, true);
    // Only the name column stretches, and stretching of the last section is off, so spare width
    // goes to the name while the other columns keep the fixed widths below.
    tlApplyList->header()->setSectionResizeMode(OrderListModel::tlApplyListName,
                                                QHeaderView::Stretch);
    tlApplyList->header()->setStretchLastSection(false);
    tlApplyList->setColumnWidth(OrderListModel::tlApplyListStatus, 140);
    tlApplyList->setColumnWidth(OrderListModel::tlApplyListExpr, 60);
    tlApplyList->setColumnWidth(OrderListModel::tlApplyListTypeDelivery, 70);
    tlApplyList->setColumnWidth(OrderListModel::tlApplyListDatePriem, 110);
    tlApplyList->setColumnWidth(OrderListModel::tlApplyListTimePriem, 110);

    // The error box shows the order's status and delivery type joined by a dash.
    connect(&m_model, &OrderListModel::colourError, this,
            [](const ScanOrder& order) { ShowError(order.status + u'-' + order.typeDelivery); });

    auto* bSearchOrder = new ActionButton(aFindOrder, this);
    bSearchOrder->setObjectName(QStringLiteral("bSearchOrder"));
    btnZakazList = new QPushButton(QStringLiteral("Ввод составов услуг [ENTER]"), this);
    btnZakazList->setObjectName(QStringLiteral("btnZakazList"));
    auto* bRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    bRefresh->setObjectName(QStringLiteral("bRefresh"));
    auto* btnBack = new QPushButton(QStringLiteral("Назад"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    for (QPushButton* b : {btnZakazList, bRefresh, btnBack})
        b->setAutoDefault(false);
    QFont bold = btnZakazList->font();
    bold.setBold(true);
    btnZakazList->setFont(bold);

    // The button and a double-click in the list both emit openRequested; the page only signals and
    // leaves the opening to whoever is connected.
    connect(btnZakazList, &QPushButton::clicked, this, &OrderListPage::openRequested);
    connect(tlApplyList, &QAbstractItemView::doubleClicked, this, &OrderListPage::openRequested);
    connect(bRefresh, &QPushButton::clicked, this, &OrderListPage::refreshRequested);
    connect(btnBack, &QPushButton::clicked, this, &OrderListPage::backRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bSearchOrder);
    buttons->addStretch();
    buttons->addWidget(btnZakazList);
    buttons->addWidget(bRefresh);
    buttons->addWidget(btnBack);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(title);
    layout->addWidget(tlApplyList, 1);
    layout->addLayout(buttons);
}

void OrderListPage::showOrders(OrderTable orders)
{
    // Repainting is off while the model is reset and sorted, so the list is drawn once with the
    // final order.
    tlApplyList->setUpdatesEnabled(false);
    m_model.setOrders(std::move(orders));
    const QHeaderView* header = tlApplyList->header();
    // Resetting the model drops the view's order, so the header's indicator is applied again; a
    // section outside the columns leaves the rows in the order they arrived, since sort ignores
    // it.
    m_model.sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    tlApplyList->setUpdatesEnabled(true);
    // Row 0 gets the focus when there are rows; otherwise -1 is passed.
    tlApplyList->focusRow(m_model.rowCount() > 0 ? 0 : -1);
}

QWidget* OrderListPage::scanControl() const
{
    return tlApplyList;
}

std::optional<ScanOrder> OrderListPage::focusedOrder() const
{
    // A negative row means no row has the focus, so there is no order.
    const int row = tlApplyList->focusedRow();
    if (row < 0)
        return std::nullopt;
    return m_model.order(row);
}

bool OrderListPage::focusOrder(qint64 id)
{
    // The rows are scanned in display order and the first row with the id wins; false when the id
    // is not listed.
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_model.orderId(row) == id) {
            tlApplyList->focusRow(row);
            return true;
        }
    }
    return false;
}

void OrderListPage::focusList()
{
    tlApplyList->setFocus();
}

void OrderListPage::setStatusColumnsVisible(bool visible)
{
    // The status, urgency and delivery columns are shown or hidden together.
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListStatus, !visible);
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListExpr, !visible);
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListTypeDelivery, !visible);
}

void OrderListPage::setReceptionColumnsVisible(bool visible)
{
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListDatePriem, !visible);
    tlApplyList->setColumnHidden(OrderListModel::tlApplyListTimePriem, !visible);
}
