#pragma once

#include "common/FeatureContext.h"
#include "common/PageNavigator.h"
#include "output/DocumentStatus.h"
#include "output/HtmlReport.h"
#include "output/StatusButton.h"
#include "output/StatusTransition.h"
#include "output/WaybillCompletion.h"
#include "output/WaybillList.h"
#include "output/WaybillQuantity.h"
#include "output/labels/LabelPrinting.h"

#include <QObject>

class CompositionFeature;
class QAction;
class WaybillPage;

namespace db {
class Session;
}

// Completing an order and what leaves the workstation: the status button and its status
// change, the waybill page with its quantities and the completion of a waybill, the HTML
// report, the labels and the command-barcode sheet.
class OutputFeature : public QObject, public PageHooks
{
    Q_OBJECT

public:
    // The actions of the waybill page: showing it, completing a waybill.
    struct WaybillActions
    {
        QAction* aGetNaklList;
        QAction* aNaklDone;
    };
    // The actions that print or show the opened order's documents.
    struct DocumentActions
    {
        QAction* aReport;
        QAction* aPrintEtik;
        QAction* aPrintEtik_New;
        QAction* aCommandCodes;
    };

    OutputFeature(db::Session& session, const FeatureContext& context,
                  CompositionFeature& composition, const WaybillActions& waybills,
                  const DocumentActions& documents, QObject* parent = nullptr);

    WaybillPage* page() const { return m_page; }
    StatusButton& statusButton() { return m_statusButton; }
    StatusTransition& statusTransition() { return m_transition; }
    WaybillList& waybillList() { return m_waybills; }
    HtmlReport& htmlReport() { return m_report; }
    LabelPrinting& labelPrinting() { return m_labels; }

    // The waybill lines of the opened order, read again.
    void reload() override;

private:
    const CompositionFeature& m_composition;
    WaybillPage* m_page;
    StatusButton m_statusButton;
    DocumentStatus m_status;
    StatusTransition m_transition;
    WaybillList m_waybills;
    WaybillQuantity m_quantity;
    WaybillCompletion m_completion;
    HtmlReport m_report;
    LabelPrinting m_labels;
};
