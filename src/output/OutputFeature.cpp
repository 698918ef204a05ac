#include "output/OutputFeature.h"

#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "output/WaybillPage.h"

#include <QAction>

OutputFeature::OutputFeature(db::Session& session, const FeatureContext& context,
                             CompositionFeature& composition, const Actions& actions,
                             QObject* parent)
    : QObject(parent), m_page(new WaybillPage(actions.aNaklDone)),
      m_statusButton(*composition.page(), context.workMode), m_status(session),
      m_transition(context, composition, m_statusButton, m_status),
      m_waybills(session, *m_page, context), m_quantity(session, *m_page),
      m_completion(*m_page, context, m_status)
{
    setObjectName(QStringLiteral("OutputFeature"));
    connect(composition.page(), &CompositionPage::statusClicked, this,
            [this] { m_transition.bStatusClick(); });
    connect(actions.aGetNaklList, &QAction::triggered, this,
            [this, &composition] { m_waybills.GetNaklList(composition.openedOrderId()); });
    connect(actions.aNaklDone, &QAction::triggered, this,
            [this] { m_completion.aNaklDoneExecute(); });
    connect(m_page, &WaybillPage::quantityEdited, this,
            [this](int row) { m_quantity.tlRashodEdited(row); });
}
