/*
 * Keeps the raw server rows of one order-list answer and builds order texts from their UTF-8 bytes
 * only when asked. list() finds the column of each value and records, for every kept row, its row
 * number and parsed id. text(), order(), texts() and bytes() read through that index, and
 * reorder() permutes it. m_inRowOrder tracks whether the index still follows the row order, and
 * forEachByRow uses it to choose between a direct walk and a row-ordered walk. keepNames() caches
 * every name, and reorder() keeps that cache aligned.
 */
#include "orders/OrderTable.h"

#include "db/Error.h"

#include <algorithm>
#include <charconv>

namespace {

const char* ColumnName(OrderTable::Value value)
{
    // Maps each Value to its column name in the statement's rows; the empty fallback is reached
    // only for a value outside the enum.
    switch (value) {
    case OrderTable::Value::Name:
        return "DOC_DESCR";
    case OrderTable::Value::Status:
        return "DOC_STATUS";
    case OrderTable::Value::Express:
        return "EXPRESS";
    case OrderTable::Value::Test:
        return "TEST";
    case OrderTable::Value::TypeDelivery:
        return "TYPE_DELIVERY";
    case OrderTable::Value::Id:
        return "DOCUMENT_ID";
    case OrderTable::Value::Colour:
        return "COLOUR";
    case OrderTable::Value::DatePriem:
        return "DATEPRIEM";
    case OrderTable::Value::TimePriem:
        return "TIMEPRIEM";
    }
    return "";
}

// The values a search reads.
bool SearchReads(OrderTable::Value value)
{
    using V = OrderTable::Value;
    return value == V::Id || value == V::Name || value == V::Status || value == V::Express;
}

int RequiredColumn(const db::RowTable& rows, const char* name)
{
    // A missing column throws db::Error naming that column, so list() fails before any row is
    // listed.
    const int index = rows.columnIndex(QLatin1StringView(name));
    if (index < 0)
        throw db::Error(QStringLiteral("No field %1 in the rows of the statement")
                            .arg(QLatin1StringView(name)));
    return index;
}

// Characters of code 5 are dropped from the bytes: in UTF-8 that byte is always the
// character itself, and a name without one (nearly all) is converted as it is.
QByteArray WithoutCode5(QByteArrayView bytes)
{
    // For example, "\x05AB\x05" gives "AB".
    return bytes.toByteArray().removeIf([](char b) { return b == '\x05'; });
}

QString NameText(QByteArrayView bytes)
{
    return bytes.contains('\x05') ? QString::fromUtf8(WithoutCode5(bytes))
                                  : QString::fromUtf8(bytes);
}

} // namespace

void OrderTable::list(db::RowTable rows, bool search)
{
    // All previous state is reset before anything can throw, so a failed or empty load leaves no
    // index or names of the previous answer.
    m_rows = std::move(rows);
    m_columns.fill(-1);
    m_listed.clear();
    m_inRowOrder = true;
    m_names.clear();
    // With no rows no column is looked up, so an empty answer never throws for a missing column.
    if (m_rows.rowCount() == 0)
        return;
    for (std::size_t v = 0; v < ValueCount; ++v) {
        const auto value = static_cast<Value>(v);
        // A search looks up only its four values; the others stay -1, and text() gives null for
        // them.
        if (!search || SearchReads(value))
            m_columns[v] = RequiredColumn(m_rows, ColumnName(value));
    }
    const int id = column(Value::Id);
    const int status = column(Value::Status);
    // TRACE_CH is needed only for the listing check and is not a Value, so it gets no slot in
    // m_columns.
    const int traceCh = search ? -1 : RequiredColumn(m_rows, "TRACE_CH");
    // Reserves for the case where every row is listed.
    m_listed.reserve(static_cast<std::size_t>(m_rows.rowCount()));
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        // Compared as the bytes read: no text is made for a row that is not listed.
        if (!search && !m_rows.isNull(row, status) &&
            m_rows.utf8(row, status) == QByteArrayView("забрать") &&
            m_rows.utf8(row, traceCh) == QByteArrayView("-1"))
            continue;
        const QByteArrayView digits = m_rows.utf8(row, id);
        qint64 value = 0;
        // from_chars parses the digits in place without making a string; for example, "12345"
        // gives 12345 with end at the view's end.
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
        // Anything but plain digits reads as the column's type does, or fails as it does.
        if (error != std::errc() || end != digits.end())
            value = m_rows.field(row, id).asInt64();
        m_listed.push_back({row, value});
    }
}

QString OrderTable::text(int order, Value value) const
{
    // The id comes from the index as a number, not from the row's bytes.
    if (value == Value::Id)
        return QString::number(id(order));
    // Once keepNames() has run, names come from the cache, which reorder() keeps in the present
    // order.
    if (value == Value::Name && !m_names.isEmpty())
        return m_names[order];
    const int col = column(value);
    const int row = listed(order).row;
    // A value a search does not read has column -1 and gives a null text, just as a NULL field
    // does.
    if (col < 0 || m_rows.isNull(row, col))
        return QString();
    const QByteArrayView bytes = m_rows.utf8(row, col);
    return value == Value::Name ? NameText(bytes) : QString::fromUtf8(bytes);
}

ScanOrder OrderTable::order(int order) const
{
    ScanOrder o;
    o.id = id(order);
    o.name = text(order, Value::Name);
    o.status = text(order, Value::Status);
    o.express = text(order, Value::Express);
    o.test = text(order, Value::Test);
    o.typeDelivery = text(order, Value::TypeDelivery);
    const QString colour = text(order, Value::Colour);
    // A null colour text leaves o.colour an invalid QVariant.
    if (!colour.isNull())
        o.colour = colour;
    o.datePriem = text(order, Value::DatePriem);
    o.timePriem = text(order, Value::TimePriem);
    return o;
}

template <class Visit> bool OrderTable::forEachByRow(Visit visit) const
{
    // When the index still follows the rows, walking it directly already visits the rows in
    // ascending order.
    if (m_inRowOrder) {
        for (std::size_t order = 0; order < m_listed.size(); ++order) {
            if (!visit(static_cast<int>(order), m_listed[order].row))
                return false;
        }
        return true;
    }
    // Otherwise an inverse map from row to order is built, with -1 for rows that are not listed.
    // For example, listed rows [5, 2] give orderOf[2] = 1 and orderOf[5] = 0, so row 2 is visited
    // before row 5.
    std::vector<int> orderOf(static_cast<std::size_t>(m_rows.rowCount()), -1);
    for (std::size_t order = 0; order < m_listed.size(); ++order)
        orderOf[static_cast<std::size_t>(m_listed[order].row)] = static_cast<int>(order);
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        const int order = orderOf[static_cast<std::size_t>(row)];
        if (order >= 0 && !visit(order, row))
            return false;
    }
    return true;
}

QList<QString> OrderTable::texts(Value value) const
{
    QList<QString> all(size());
    forEachByRow([&](int order, int) {
        // Each text is written at its order's index, so the list comes out in the present order
        // although it is filled in row order.
        all[order] = text(order, value);
        return true;
    });
    return all;
}

std::optional<OrderTable::Bytes> OrderTable::bytes(Value value) const
{
    // The id shows as a number, so its digit bytes would not sort like its values.
    if (value == Value::Id)
        return std::nullopt;
    Bytes bytes;
    bytes.values.resize(m_listed.size());
    const int col = column(value);
    // For a value that is not read, every view stays default-constructed.
    if (col < 0)
        return bytes;
    const bool inTextOrder = forEachByRow([&](int order, int row) {
        QByteArrayView text = m_rows.utf8(row, col);
        // Bytes from 0xF0 up only begin four-byte sequences. UTF-16 stores those characters as
        // surrogates, which compare below U+E000..U+FFFF, so their byte order would disagree with
        // QString order.
        bool beyondFfff = false;
        for (const char b : text) // no early exit: the loop is vectorised
            beyondFfff |= static_cast<unsigned char>(b) >= 0xF0;
        // A lead byte of four: a character beyond U+FFFF, which sorts apart in UTF-16.
        if (beyondFfff)
            return false;
        if (value == Value::Name && text.contains('\x05')) {
            // The buffer stays where it is when the list of buffers grows.
            bytes.cleaned.push_back(WithoutCode5(text));
            text = bytes.cleaned.back();
        }
        // The views point into the table's rows or into `cleaned`, so they hold only while the
        // rows are unchanged and the returned Bytes exists.
        bytes.values[static_cast<std::size_t>(order)] = text;
        return true;
    });
    // A single such character anywhere cancels the whole byte result, and the caller has to sort
    // by texts instead.
    if (!inTextOrder)
        return std::nullopt;
    return bytes;
}

void OrderTable::keepNames() const
{
    // The cache is built once; a later list() clears it.
    if (m_names.isEmpty())
        m_names = texts(Value::Name);
}

void OrderTable::reorder(const QList<qsizetype>& oldOrders)
{
    // The name cache is permuted with the same mapping, so m_names[i] keeps matching order i.
    if (!m_names.isEmpty()) {
        QList<QString> names;
        names.reserve(m_names.size());
        // For example, oldOrders [2, 0, 1] puts the old order 2 first.
        for (const qsizetype old : oldOrders)
            names.append(std::move(m_names[old]));
        m_names = std::move(names);
    }
    std::vector<Listed> listed;
    listed.reserve(m_listed.size());
    for (const qsizetype old : oldOrders)
        listed.push_back(m_listed[static_cast<std::size_t>(old)]);
    m_listed = std::move(listed);
    // After a sort that leaves the rows ascending, forEachByRow takes its direct path again.
    m_inRowOrder = std::is_sorted(m_listed.begin(), m_listed.end(),
                                  [](const Listed& a, const Listed& b) { return a.row < b.row; });
}
