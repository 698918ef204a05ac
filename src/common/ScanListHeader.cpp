/*
 * Keeps the header's size hint until the model's header data, reset or layout changes, the screen
 * changes, or the shape it was computed for differs. sizeHint recomputes lazily on the next ask,
 * and computedSizeHint measures a sample of the shown sections.
 */
#include "common/ScanListHeader.h"

#include <QEvent>

ScanListHeader::ScanListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize ScanListHeader::sizeHint() const
{
    // The shape is compared on every ask. This is cheap next to measuring each section's text, and
    // it catches changes that emit no model signal, such as hiding a section.
    Shape now = shape();
    if (!m_sizeHint.isValid() || now != m_shape) {
        m_sizeHint = computedSizeHint();
        m_shape = std::move(now);
    }
    return m_sizeHint;
}

void ScanListHeader::setModel(QAbstractItemModel* model)
{
    // Drops the old model's connections first, so its signals stop clearing the hint once another
    // model is shown.
    for (const QMetaObject::Connection& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    forgetSizeHint();
    QHeaderView::setModel(model);
    if (!model)
        return;
    const auto forget = [this] { forgetSizeHint(); };
    m_modelConnections = {connect(model, &QAbstractItemModel::headerDataChanged, this, forget),
                          connect(model, &QAbstractItemModel::modelReset, this, forget),
                          connect(model, &QAbstractItemModel::layoutChanged, this, forget)};
}

bool ScanListHeader::event(QEvent* event)
{
    // On another screen the same font may measure differently.
    if (event->type() == QEvent::ScreenChangeInternal)
        forgetSizeHint();
    return QHeaderView::event(event);
}

ScanListHeader::Shape ScanListHeader::shape() const
{
    Shape now;
    now.font = font();
    now.style = style();
    now.count = count();
    now.hidden.resize(now.count);
    for (int section = 0; section < now.count; ++section)
        now.hidden.setBit(section, isSectionHidden(section));
    now.sortIndicatorShown = isSortIndicatorShown();
    now.sortSection = sortIndicatorSection();
    now.sortOrder = sortIndicatorOrder();
    now.alignment = defaultAlignment();
    now.iconSize = iconSize();
    return now;
}

QSize ScanListHeader::computedSizeHint() const
{
    // As QHeaderView computes it: the largest of the first and the last hundred shown
    // sections' sizes.
    constexpr int Sampled = 100;
    // Starts at 0×0, so with no shown section the hint is empty.
    QSize hint(0, 0);
    const int sections = count();
    int first = 0;
    // Goes from the front until a hundred shown sections are measured; `first` ends one past the
    // last section looked at.
    for (int sampled = 0; sampled < Sampled && first < sections; ++first) {
        if (isSectionHidden(first))
            continue;
        ++sampled;
        hint = hint.expandedTo(sectionSizeFromContents(first));
    }
    // Stops at `first`, so no section is measured twice. For example, with 150 shown sections,
    // 0–99 are taken from the front and 149 down to 100 from the back.
    for (int last = sections - 1, sampled = 0; sampled < Sampled && last >= first; --last) {
        if (isSectionHidden(last))
            continue;
        ++sampled;
        hint = hint.expandedTo(sectionSizeFromContents(last));
    }
    return hint;
}
