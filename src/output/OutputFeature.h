#pragma once

#include "common/FeatureContext.h"
#include "common/PageNavigator.h"
#include "output/StatusButton.h"

#include <QObject>

class CompositionFeature;
class QAction;
class WaybillPage;

namespace db {
class Session;
}

// Completing an order and what leaves the workstation: the status button, the waybill page.
class OutputFeature : public QObject, public PageHooks
{
    Q_OBJECT

public:
    OutputFeature(db::Session& session, const FeatureContext& context,
                  CompositionFeature& composition, QAction* aNaklDone, QObject* parent = nullptr);

    WaybillPage* page() const { return m_page; }
    StatusButton& statusButton() { return m_statusButton; }

private:
    WaybillPage* m_page;
    StatusButton m_statusButton;
};
