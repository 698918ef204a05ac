#include "output/OutputFeature.h"

#include "composition/CompositionFeature.h"
#include "output/WaybillPage.h"

#include <QAction>

OutputFeature::OutputFeature(db::Session& session, const FeatureContext& context,
                             CompositionFeature& composition, QAction* aNaklDone,
                             const DocumentActions& documents, QObject* parent)
    : QObject(parent), m_page(new WaybillPage(aNaklDone)),
      m_statusButton(*composition.page(), context.workMode), m_report(session, context.statusLine),
      m_labels(session, context.window)
{
    setObjectName(QStringLiteral("OutputFeature"));
    connect(documents.aReport, &QAction::triggered, this,
            [this, &composition] { m_report.aReportExecute(composition.openedOrderId()); });
    connect(documents.aPrintEtik, &QAction::triggered, this,
            [this, &composition] { m_labels.aPrintEtikExecute(composition.openedOrderId()); });
    connect(documents.aPrintEtik_New, &QAction::triggered, this,
            [this, &composition] { m_labels.aPrintEtik_NewExecute(composition.openedOrderId()); });
    connect(documents.aCommandCodes, &QAction::triggered, this,
            [this] { m_labels.aCommandCodesExecute(); });
}
