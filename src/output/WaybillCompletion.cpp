/*
 * Completes the waybill of the focused line: after a Yes it sets the NAKL_FORM event on that
 * waybill through DocumentStatus with the Keep failure mode, unlike the order's status change,
 * which rolls back. Then it returns to the start page and reports success.
 */
#include "output/WaybillCompletion.h"

#include "common/MessageBoxes.h"
#include "common/PageNavigator.h"
#include "common/StatusLine.h"
#include "output/DocumentStatus.h"
#include "output/WaybillPage.h"

WaybillCompletion::WaybillCompletion(WaybillPage& page, const FeatureContext& context,
                                     DocumentStatus& status)
    : m_page(page), m_context(context), m_status(status)
{
}

void WaybillCompletion::aNaklDoneExecute()
{
    const WaybillLine* line = m_page.focusedLine();
    // The line is checked before asking, so with no focused row no question appears.
    if (!line || AskYesNo(QStringLiteral("Установить статус?")) != QMessageBox::Yes)
        return;
    // The key is the waybill's id, not the line's, so every line of one waybill completes the same
    // waybill.
    if (!m_status.SetStatus(line->waybillId, QStringLiteral("NAKL"), QStringLiteral("NAKL_FORM"),
                            DocumentStatus::OnFailure::Keep))
        return;
    m_context.navigator.showPage(ScanPage::Begin);
    m_context.statusLine.setStatusDescr(QStringLiteral("Статус оформлен установлен"));
    ShowInfo(QStringLiteral("Статус успешно установлен !"));
}
