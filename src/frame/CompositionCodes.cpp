/*
 * Dispatches each code scanned on the composition list. An item code is added in any mode; the
 * command codes act only in the processing mode; anything else gets the retry message.
 */
#include "frame/CompositionCodes.h"

#include "common/CommandCodes.h"
#include "common/MessageBoxes.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "frame/PageFlow.h"
#include "frame/SessionSaving.h"

CompositionCodes::CompositionCodes(CompositionFeature& composition, PageFlow& flow,
                                   SessionSaving& saving)
    : m_composition(composition), m_flow(flow), m_saving(saving)
{
}

void CompositionCodes::codeScanned(const QString& code)
{
    // Checked first, so an item code is never taken for a command, whatever the mode.
    if (code.startsWith(u'7')) {
        m_composition.AddItem(code);
        return;
    }
    if (m_flow.workMode() == wmProcessing) {
        if (code == MainCommand::SetStatus) {
            m_composition.page()->clickStatus();
            return;
        }
        if (code == MainCommand::Back) {
            m_flow.bbZakListClick();
            return;
        }
        if (code == MainCommand::Save) {
            m_saving.aSaveExecute();
            return;
        }
    }
    // Also reached by a command code outside the processing mode.
    ShowPlain(QStringLiteral("Неверный код: ") + code + QStringLiteral(" Повторите..."));
}
