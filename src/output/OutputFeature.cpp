#include "output/OutputFeature.h"

#include "composition/CompositionFeature.h"
#include "output/WaybillPage.h"

OutputFeature::OutputFeature(db::Session& session, const FeatureContext& context,
                             CompositionFeature& composition, QAction* aNaklDone, QObject* parent)
    : QObject(parent), m_page(new WaybillPage(aNaklDone)),
      m_statusButton(*composition.page(), context.workMode)
{
    Q_UNUSED(session);
    setObjectName(QStringLiteral("OutputFeature"));
}
