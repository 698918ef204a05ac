#include "composition/CompositionFeature.h"

#include "composition/CompositionPage.h"

#include <QAction>

CompositionFeature::CompositionFeature(db::Session& session, const FeatureContext& context,
                                       const Actions& actions, QObject* parent)
    : QObject(parent), m_page(new CompositionPage({actions.addPosition, actions.aDelete,
                                                   actions.aaInfo, actions.aGetNaklList})),
      m_operations(session, *m_page, context.statusLine), m_lock(session),
      m_deletion(session, *m_page, m_lock, context.unsavedChanges),
      m_itemParams(session, context, *m_page, m_lock), m_nomenclature(session)
{
    setObjectName(QStringLiteral("CompositionFeature"));
    connect(actions.aRefresh, &QAction::triggered, this, &CompositionFeature::Refresh);
    connect(actions.aDelete, &QAction::triggered, this, [this] { m_deletion.aDeleteExecute(); });
    connect(m_page, &CompositionPage::deleteKeyPressed, actions.aDelete, &QAction::trigger);
    connect(actions.aaInfo, &QAction::triggered, this, &CompositionFeature::openFocusedItem);
    connect(m_page, &CompositionPage::listDoubleClicked, this,
            &CompositionFeature::openFocusedItem);
}

void CompositionFeature::openOrder(qint64 orderId, const QString& name)
{
    m_page->showOrderName(name);
    FOrderId = orderId;
    Refresh();
}

void CompositionFeature::Refresh()
{
    m_operations.Refresh(FOrderId);
}

void CompositionFeature::openFocusedItem()
{
    if (const ScanItem* item = m_page->focusedItem())
        m_itemParams.EditCode(item->id);
}

void CompositionFeature::pageEntered()
{
    Refresh();
    m_page->Renumber();
    m_page->focusList();
}
