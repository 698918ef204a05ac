/*
 * Builds the waybill output feature: creates the waybill page and the helpers behind it, all
 * sharing one session and feature context, and connects the page's signals, the composition page's
 * status click and the waybill and document actions to them. Actions that concern an order pass
 * the composition's opened order id.
 */
#include "output/OutputFeature.h"

#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "output/WaybillPage.h"

#include <QAction>

OutputFeature::OutputFeature(db::Session& session, const FeatureContext& context,
                             CompositionFeature& composition, const WaybillActions& waybills,
                             const DocumentActions& documents, QObject* parent)
    : QObject(parent), m_composition(composition), m_page(new WaybillPage(waybills.aNaklDone)),
      m_statusButton(*composition.page(), context.workMode), m_status(session),
      m_transition(context, composition, m_statusButton, m_status),
      m_waybills(session, *m_page, context), m_quantity(session, *m_page),
      m_completion(*m_page, context, m_status), m_report(session, context.statusLine),
      m_labels(session, context.window)
{
    setObjectName(QStringLiteral("OutputFeature"));
    // A double click on a waybill line opens the focused item through the composition feature.
    connect(m_page, &WaybillPage::listDoubleClicked, &composition,
            &CompositionFeature::openFocusedItem);
    connect(composition.page(), &CompositionPage::statusClicked, this,
            [this] { m_transition.bStatusClick(); });
    // The order id is read when the action fires, so each trigger uses the order opened at that
    // moment; the report and label actions below do the same.
    connect(waybills.aGetNaklList, &QAction::triggered, this,
            [this, &composition] { m_waybills.GetNaklList(composition.openedOrderId()); });
    connect(waybills.aNaklDone, &QAction::triggered, this,
            [this] { m_completion.aNaklDoneExecute(); });
    connect(m_page, &WaybillPage::quantityEdited, this,
            [this](int row) { m_quantity.tlRashodEdited(row); });
    connect(documents.aReport, &QAction::triggered, this,
            [this, &composition] { m_report.aReportExecute(composition.openedOrderId()); });
    connect(documents.aPrintEtik, &QAction::triggered, this,
            [this, &composition] { m_labels.aPrintEtikExecute(composition.openedOrderId()); });
    connect(documents.aPrintEtik_New, &QAction::triggered, this,
            [this, &composition] { m_labels.aPrintEtik_NewExecute(composition.openedOrderId()); });
    // Command codes take no order id.
    connect(documents.aCommandCodes, &QAction::triggered, this,
            [this] { m_labels.aCommandCodesExecute(); });
}

void OutputFeature::reload()
{
    // Same load as the aGetNaklList action, for the currently opened order.
    m_waybills.GetNaklList(m_composition.openedOrderId());
}
