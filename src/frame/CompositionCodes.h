#pragma once

#include "common/ScanBuffer.h"

class CompositionFeature;
class PageFlow;
class SessionSaving;

// The codes scanned into the composition list: an item code ("7...") adds the item to the
// opened order; in "Обработка" the command codes press the page's buttons (the status
// button, "Назад", saving); any other code is answered "Неверный код: ... Повторите...".
class CompositionCodes : public ScanTarget
{
public:
    CompositionCodes(CompositionFeature& composition, PageFlow& flow, SessionSaving& saving);

    void codeScanned(const QString& code) override;

private:
    CompositionFeature& m_composition;
    PageFlow& m_flow;
    SessionSaving& m_saving;
};
