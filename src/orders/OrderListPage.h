#pragma once

#include "orders/OrderListModel.h"

#include <QWidget>

#include <optional>

class QAction;
class QPushButton;
class ScanListView;

// The order list page: the orders of the work mode, with the buttons that open the
// focused order, refresh the list, search it and go back.
class OrderListPage : public QWidget
{
    Q_OBJECT

public:
    OrderListPage(QAction* aFindOrder, QWidget* parent = nullptr);

    const OrderListModel& model() const { return m_model; }
    // Replaces the rows, sorts them by the list's sort column and focuses the first.
    void showOrders(OrderTable orders);
    // The focused order; none when no row is focused.
    std::optional<ScanOrder> focusedOrder() const;
    // Focuses the first row of that order id; false when it is not listed.
    bool focusOrder(qint64 id);
    // Gives the list the keyboard focus.
    void focusList();

    // The work mode decides which columns show: the status group (status, urgency,
    // delivery) and the reception group (date, time).
    void setStatusColumnsVisible(bool visible);
    void setReceptionColumnsVisible(bool visible);

    // For the main window's key routing: the button Enter presses, and the list whose
    // typed characters are scanner input.
    QPushButton* defaultButton() const { return btnZakazList; }
    QWidget* scanControl() const;

signals:
    // "Ввод составов услуг", Enter or a double click on a row.
    void openRequested();
    void refreshRequested();
    void backRequested();

private:
    OrderListModel m_model;
    ScanListView* tlApplyList = nullptr;
    QPushButton* btnZakazList = nullptr;
};
