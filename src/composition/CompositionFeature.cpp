/*
 * Wires the composition page's actions to the operations that load, add, delete and open items of
 * the order in FOrderId. The members are built in declaration order, which the initializer list
 * follows. m_page comes first because most of the others take *m_page, and m_lock, m_operations
 * and m_picker exist before the objects given them. m_context is set last, so the constructor
 * passes context itself. A refused delete or item edit reloads the list through showServerState.
 */
#include "composition/CompositionFeature.h"

#include "common/TFrmSearchText.h"
#include "common/WorkModeSource.h"
#include "composition/CompositionPage.h"
#include "composition/TfrmNewPosition.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QAction>

#include <algorithm>

CompositionFeature::CompositionFeature(db::Session& session, const FeatureContext& context,
                                       const Actions& actions, QObject* parent)
    : QObject(parent), m_page(new CompositionPage({actions.addPosition, actions.aDelete,
                                                   actions.aaInfo, actions.aGetNaklList})),
      m_operations(session, *m_page, context.statusLine), m_lock(session),
      m_deletion(session, *m_page, m_lock, context.unsavedChanges), m_focusedRow(*m_page),
      m_itemParams(session, context, m_focusedRow, m_lock), m_nomenclature(session),
      m_picker(new TfrmNewPosition(m_nomenclature, context.window)),
      m_adding(session, *m_page, m_lock, m_operations, *m_picker, context.unsavedChanges),
      m_context(context)
{
    setObjectName(QStringLiteral("CompositionFeature"));
    connect(actions.aRefresh, &QAction::triggered, this, &CompositionFeature::Refresh);
    connect(actions.aDelete, &QAction::triggered, this, [this] {
        if (!m_deletion.aDeleteExecute())
            showServerState();
    });
    // The Delete key goes through aDelete, so it takes the same path as the action.
    connect(m_page, &CompositionPage::deleteKeyPressed, actions.aDelete, &QAction::trigger);
    connect(actions.addPosition, &QAction::triggered, this,
            &CompositionFeature::addPositionExecute);
    connect(actions.aAddPosition, &QAction::triggered, this, [this] { AddItem(QString()); });
    // ItemAdding opens the item editor by triggering aaInfo, which runs openFocusedItem.
    m_adding.setItemInformation([aaInfo = actions.aaInfo] { aaInfo->trigger(); });
    connect(actions.aaInfo, &QAction::triggered, this, &CompositionFeature::openFocusedItem);
    connect(m_page, &CompositionPage::listDoubleClicked, this,
            &CompositionFeature::openFocusedItem);
}

void CompositionFeature::openOrder(qint64 orderId, const QString& name)
{
    FOrderId = orderId;
    m_orderName = name;
    loadOrder();
}

void CompositionFeature::Refresh()
{
    // Unlike loadOrder, a failed refresh leaves the rows and the name shown as they were.
    m_operations.Refresh(FOrderId);
}

void CompositionFeature::loadOrder()
{
    if (m_operations.Refresh(FOrderId)) {
        m_page->showOrderName(m_orderName);
        return;
    }
    // Nothing of an order that is not shown: neither the rows of the order shown before
    // nor the name of the one that could not be loaded.
    m_page->model().setRows({});
    m_page->Renumber();
    m_page->showOrderName(QString());
}

void CompositionFeature::showServerState()
{
    // The row is clamped to the new list: focus on row 5 with 3 rows left goes to row 2, and an
    // empty list gives -1.
    const int row = m_page->focusedRow();
    m_operations.Refresh(FOrderId);
    m_page->focusRow(std::min(row, m_page->model().rowCount() - 1));
    m_page->focusList();
}

void CompositionFeature::AddItem(const QString& barcode)
{
    // A repeat opens the listed item only where the orders in processing are listed.
    m_adding.AddItem(FOrderId, barcode,
                     m_context.workMode.orderEvent() == QStringLiteral("ORDER_USL_2"));
}

void CompositionFeature::addPositionExecute()
{
    TFrmSearchText entry(m_context.window);
    // With its options hidden the dialog takes only text, and smBarcode accepts only twelve digits
    // or blanks; the prefilled text is selected on show, so typing replaces it.
    entry.setSearchMode(TFrmSearchText::smBarcode);
    entry.setWindowTitle(QStringLiteral("Штрих-код"));
    entry.rb1->hide();
    entry.rb2->hide();
    entry.fc->hide();
    entry.SText->setText(QStringLiteral("701700000001"));
    if (entry.exec() == QDialog::Accepted)
        AddItem(entry.text());
}

void CompositionFeature::openFocusedItem()
{
    const ScanItem* item = m_page->focusedItem();
    if (item && !m_itemParams.EditCode(item->id))
        showServerState();
}

void CompositionFeature::reload()
{
    loadOrder();
}

void CompositionFeature::pageEntered()
{
    // FOrderId stays -1 until openOrder, so entering the page before that loads nothing but still
    // renumbers and focuses the list.
    if (FOrderId > 0)
        loadOrder();
    m_page->Renumber();
    m_page->focusList();
}
