#pragma once

#include "common/FeatureContext.h"
#include "common/PageNavigator.h"
#include "output/HtmlReport.h"
#include "output/StatusButton.h"
#include "output/labels/LabelPrinting.h"

#include <QObject>

class CompositionFeature;
class QAction;
class WaybillPage;

namespace db {
class Session;
}

// Completing an order and what leaves the workstation: the status button, the waybill page,
// the HTML report, the labels and the command-barcode sheet.
class OutputFeature : public QObject, public PageHooks
{
    Q_OBJECT

public:
    // The actions that print or show the opened order's documents.
    struct DocumentActions
    {
        QAction* aReport;
        QAction* aPrintEtik;
        QAction* aPrintEtik_New;
        QAction* aCommandCodes;
    };

    OutputFeature(db::Session& session, const FeatureContext& context,
                  CompositionFeature& composition, QAction* aNaklDone,
                  const DocumentActions& documents, QObject* parent = nullptr);

    WaybillPage* page() const { return m_page; }
    StatusButton& statusButton() { return m_statusButton; }
    HtmlReport& htmlReport() { return m_report; }
    LabelPrinting& labelPrinting() { return m_labels; }

private:
    WaybillPage* m_page;
    StatusButton m_statusButton;
    HtmlReport m_report;
    LabelPrinting m_labels;
};
