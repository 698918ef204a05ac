#pragma once

#include "common/FeatureContext.h"
#include "common/PageNavigator.h"
#include "output/DocumentStatus.h"
#include "output/StatusButton.h"
#include "output/StatusTransition.h"
#include "output/WaybillCompletion.h"
#include "output/WaybillList.h"
#include "output/WaybillQuantity.h"

#include <QObject>

class CompositionFeature;
class QAction;
class WaybillPage;

namespace db {
class Session;
}

// Completing an order and what leaves the workstation: the status button and its status
// change, the waybill page with its quantities and the completion of a waybill.
class OutputFeature : public QObject, public PageHooks
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction* aGetNaklList;
        QAction* aNaklDone;
    };

    OutputFeature(db::Session& session, const FeatureContext& context,
                  CompositionFeature& composition, const Actions& actions,
                  QObject* parent = nullptr);

    WaybillPage* page() const { return m_page; }
    StatusButton& statusButton() { return m_statusButton; }
    StatusTransition& statusTransition() { return m_transition; }
    WaybillList& waybillList() { return m_waybills; }

private:
    WaybillPage* m_page;
    StatusButton m_statusButton;
    DocumentStatus m_status;
    StatusTransition m_transition;
    WaybillList m_waybills;
    WaybillQuantity m_quantity;
    WaybillCompletion m_completion;
};
