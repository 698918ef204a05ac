#include "composition/CompositionFeature.h"

#include "common/TFrmSearchText.h"
#include "common/WorkModeSource.h"
#include "composition/CompositionPage.h"
#include "composition/TfrmNewPosition.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QAction>

CompositionFeature::CompositionFeature(db::Session& session, const FeatureContext& context,
                                       const Actions& actions, QObject* parent)
    : QObject(parent), m_page(new CompositionPage({actions.addPosition, actions.aDelete,
                                                   actions.aaInfo, actions.aGetNaklList})),
      m_operations(session, *m_page, context.statusLine), m_lock(session),
      m_deletion(session, *m_page, m_lock, context.unsavedChanges),
      m_itemParams(session, context, *m_page, m_lock), m_nomenclature(session),
      m_picker(new TfrmNewPosition(m_nomenclature, context.window)),
      m_adding(session, *m_page, m_lock, m_operations, *m_picker, context.unsavedChanges),
      m_context(context)
{
    setObjectName(QStringLiteral("CompositionFeature"));
    connect(actions.aRefresh, &QAction::triggered, this, &CompositionFeature::Refresh);
    connect(actions.aDelete, &QAction::triggered, this, [this] { m_deletion.aDeleteExecute(); });
    connect(m_page, &CompositionPage::deleteKeyPressed, actions.aDelete, &QAction::trigger);
    connect(actions.addPosition, &QAction::triggered, this,
            &CompositionFeature::addPositionExecute);
    connect(actions.aAddPosition, &QAction::triggered, this, [this] { AddItem(QString()); });
    m_adding.setItemInformation([aaInfo = actions.aaInfo] { aaInfo->trigger(); });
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

void CompositionFeature::AddItem(const QString& barcode)
{
    // A repeat opens the listed item only where the orders in processing are listed.
    m_adding.AddItem(FOrderId, barcode,
                     m_context.workMode.orderEvent() == QStringLiteral("ORDER_USL_2"));
}

void CompositionFeature::addPositionExecute()
{
    TFrmSearchText entry(m_context.window);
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
    if (const ScanItem* item = m_page->focusedItem())
        m_itemParams.EditCode(item->id);
}

void CompositionFeature::pageEntered()
{
    Refresh();
    m_page->Renumber();
    m_page->focusList();
}
