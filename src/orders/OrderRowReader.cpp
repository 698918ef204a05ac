/*
 * Turns the current row of an order-list query into a ScanOrder. Column indexes are looked up
 * lazily on first use and then kept, and each column has a TextPool so that equal texts from
 * different rows share one string. listed() and read() both go through columns(), so either may be
 * called first on a row.
 */
#include "orders/OrderRowReader.h"

#include "db/Query.h"

OrderRowReader::OrderRowReader(const db::Query& query, bool search)
    : m_query(query), m_search(search)
{
}

const OrderRowReader::Columns& OrderRowReader::columns()
{
    // The lookup runs once per reader, and later rows reuse the indexes, so every row read must
    // come from the same query.
    if (m_resolved)
        return m_columns;
    const auto index = [&](const char* name) {
        return m_query.fieldIndex(QLatin1StringView(name));
    };
    m_columns.id = index("DOCUMENT_ID");
    m_columns.name = index("DOC_DESCR");
    m_columns.status = index("DOC_STATUS");
    m_columns.express = index("EXPRESS");
    // Search rows lack these columns. Their indexes stay -1 and are never read, because listed()
    // returns early and read() returns before them.
    if (!m_search) {
        m_columns.test = index("TEST");
        m_columns.typeDelivery = index("TYPE_DELIVERY");
        m_columns.colour = index("COLOUR");
        m_columns.datePriem = index("DATEPRIEM");
        m_columns.timePriem = index("TIMEPRIEM");
        m_columns.traceCh = index("TRACE_CH");
    }
    // One pool per query field, so shared() can pick the pool by column number.
    m_texts.resize(static_cast<std::size_t>(m_query.fieldCount()));
    m_resolved = true;
    return m_columns;
}

QString OrderRowReader::shared(int column)
{
    // A NULL field yields a null QString and touches no pool.
    return m_query.isNull(column)
               ? QString()
               : m_texts[static_cast<std::size_t>(column)].text(m_query.utf8(column));
}

bool OrderRowReader::listed()
{
    if (m_search)
        return true;
    const Columns& c = columns();
    // Compared as the bytes read: no text is made for a row that is not listed.
    return !(!m_query.isNull(c.status) && m_query.utf8(c.status) == QByteArrayView("забрать") &&
             m_query.utf8(c.traceCh) == "-1");
}

ScanOrder OrderRowReader::read()
{
    const Columns& c = columns();
    ScanOrder order;
    // The id goes through the field's own conversion, not through the text bytes.
    order.id = m_query.field(c.id).asInt64();
    if (!m_query.isNull(c.name)) {
        // Characters of code 5 are dropped from the bytes: in UTF-8 that byte is always the
        // character itself, and a name without one (nearly all) is converted as it is.
        const QByteArrayView bytes = m_query.utf8(c.name);
        if (bytes.contains('\x05')) {
            QByteArray kept = bytes.toByteArray();
            // For example, the bytes "A\x05B" become "AB" before conversion.
            kept.removeIf([](char b) { return b == '\x05'; });
            order.name = QString::fromUtf8(kept);
        } else {
            order.name = QString::fromUtf8(bytes);
        }
    }
    order.status = shared(c.status);
    order.express = shared(c.express);
    if (m_search)
        return order;
    order.test = shared(c.test);
    order.typeDelivery = shared(c.typeDelivery);
    // On NULL the colour stays an invalid QVariant, so a NULL stays apart from an empty text.
    if (!m_query.isNull(c.colour))
        order.colour = shared(c.colour);
    order.datePriem = shared(c.datePriem);
    order.timePriem = shared(c.timePriem);
    return order;
}
