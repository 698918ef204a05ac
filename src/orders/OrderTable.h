#pragma once

#include "db/RowTable.h"
#include "orders/ScanOrder.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The orders of one answer of the order-list statement. Loading keeps the server's rows as
// they came; an order's texts are made when the order is shown, sorted, searched or
// opened, so that a list of a hundred thousand orders loads at about the cost of its
// transfer. Rows of orders the work mode does not list are left out, and the listed ones
// can be put in another order.
class OrderTable
{
public:
    // The values of an order, as the list shows them.
    enum class Value
    {
        Name,
        Status,
        Express,
        Test,
        TypeDelivery,
        Id,
        Colour,
        DatePriem,
        TimePriem,
    };

    // Lists the orders of the rows, in their order. `search`: the rows of a search, of
    // which only the order's id, name, status and urgency are read; every row is listed.
    // Otherwise an order to be fetched without a route yet is left out: not the work mode's
    // order. db::Error when the rows lack a column that is read, or at the first order
    // whose id cannot be read; the orders before it stay listed.
    void list(db::RowTable rows, bool search);

    int size() const { return static_cast<int>(m_listed.size()); }
    qint64 id(int order) const { return listed(order).id; }
    // A value as text; null when the server sent NULL or a search does not read it. The
    // name comes without the characters of code 5.
    QString text(int order, Value value) const;
    ScanOrder order(int order) const;
    // The value of every order, in their present order, as UTF-8 bytes (names without their
    // characters of code 5): a list sorts by them without making texts. Their byte order is
    // the order of the texts unless a text holds a character beyond U+FFFF; none then, and
    // none for the id, which shows as a number.
    struct Bytes
    {
        std::vector<QByteArrayView> values;
        std::vector<QByteArray> cleaned; // the names that held characters of code 5
    };
    std::optional<Bytes> bytes(Value value) const;
    // The value of every order as text, in their present order.
    QList<QString> texts(Value value) const;
    // Makes every name once, for what reads all of them many times over (a search through
    // the list as the operator types); they are then read from there.
    void keepNames() const;
    // Puts the orders in a new order: order i is the one that was at oldOrders[i].
    void reorder(const QList<qsizetype>& oldOrders);

private:
    static constexpr std::size_t ValueCount = 9;

    int column(Value value) const { return m_columns[static_cast<std::size_t>(value)]; }
    struct Listed
    {
        int row; // the server's
        qint64 id;
    };
    // Calls visit(order, row) for every listed order, going through the server's rows in
    // their own order, which reads a long sorted list many times faster than jumping from
    // row to row; stops with false when visit() does.
    template <class Visit> bool forEachByRow(Visit visit) const;
    const Listed& listed(int order) const { return m_listed[static_cast<std::size_t>(order)]; }

    db::RowTable m_rows;
    // The column of each value; -1 for a value not read.
    std::array<int, ValueCount> m_columns{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The listed orders, in their present order.
    std::vector<Listed> m_listed;
    // Whether the listed orders are in the order of the server's rows (as listed).
    bool m_inRowOrder = true;
    // Their names, in the same order, once kept; empty before.
    mutable QList<QString> m_names;
};
