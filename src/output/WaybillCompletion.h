#pragma once

#include "common/FeatureContext.h"

class DocumentStatus;
class WaybillPage;

// Completing the waybill of the focused waybill line ("Оформить накладную"). Waybills take
// no document lock.
class WaybillCompletion
{
public:
    WaybillCompletion(WaybillPage& page, const FeatureContext& context, DocumentStatus& status);

    // Nothing without a focused line or without a Yes. After the change the start page
    // follows; a refused change is shown and logged.
    void aNaklDoneExecute();

private:
    WaybillPage& m_page;
    FeatureContext m_context;
    DocumentStatus& m_status;
};
