#pragma once

#include "orders/OrderListModel.h"

#include <QWidget>

class QAction;
class QPushButton;
class ScanListView;
class TitleBar;

// The order list page: the orders of the work mode, with the buttons that open the
// focused order, refresh the list, search it and go back.
class OrderListPage : public QWidget
{
    Q_OBJECT

public:
    OrderListPage(QAction* aFindOrder, QWidget* parent = nullptr);

    ScanListView* tlApplyList = nullptr;
    QPushButton* btnZakazList = nullptr;
    QPushButton* bRefresh = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* bSearchOrder = nullptr;

    OrderListModel& model() { return m_model; }
    // Replaces the rows, sorts them by the list's sort column and focuses the first.
    void showOrders(QList<ScanOrder> orders);
    // The focused order, nullptr when no row is focused.
    const ScanOrder* focusedOrder() const;
    // Focuses the first row of that order id; false when it is not listed.
    bool focusOrder(qint64 id);

    // The work mode decides which columns show: the status group (status, urgency,
    // delivery) and the reception group (date, time).
    void setStatusColumnsVisible(bool visible);
    void setReceptionColumnsVisible(bool visible);

private:
    OrderListModel m_model;
};
