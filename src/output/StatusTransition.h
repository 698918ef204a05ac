#pragma once

#include "common/FeatureContext.h"

class CompositionFeature;
class DocumentStatus;
class StatusButton;

// The status button of the composition page: ends the current stage of the opened order
// under the order's document lock, then shows the page that comes next in the work mode
// and the order's message.
class StatusTransition
{
public:
    StatusTransition(const FeatureContext& context, CompositionFeature& composition,
                     const StatusButton& button, DocumentStatus& status);

    // Sets the button's event (FDoneEvent) on the opened order, after a question unless the
    // scanner's status command is being processed. A refused lock ends it quietly (the
    // lock has told why); a refused change is rolled back and shown.
    void bStatusClick();

private:
    void showNextPage();

    FeatureContext m_context;
    CompositionFeature& m_composition;
    const StatusButton& m_button;
    DocumentStatus& m_status;
};
