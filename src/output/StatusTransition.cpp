/*
 * Carries out the status button's change on the opened order: an optional question, the order's
 * document lock, the status change with rollback on failure, and then the next page, a status line
 * and an info box. The event that is set comes from StatusButton, so whatever applyWorkMode or
 * orderOpened stored last decides which stage ends.
 */
#include "output/StatusTransition.h"

#include "common/CommandCodes.h"

#include "common/MessageBoxes.h"
#include "common/PageNavigator.h"
#include "common/ScanBuffer.h"
#include "common/StatusLine.h"
#include "common/WorkModeSource.h"
#include "composition/CompositionFeature.h"
#include "output/DocumentStatus.h"
#include "output/StatusButton.h"

namespace {

// The scanner's status command: while it is being processed, nothing is asked.
const QString StatusSet = QStringLiteral("Статус успешно установлен !");

} // namespace

StatusTransition::StatusTransition(const FeatureContext& context, CompositionFeature& composition,
                                   const StatusButton& button, DocumentStatus& status)
    : m_context(context), m_composition(composition), m_button(button), m_status(status)
{
}

void StatusTransition::bStatusClick()
{
    // The question is skipped only when the last scanned code is the SetStatus command; any other
    // code needs a Yes.
    if (m_context.scanBuffer.lastCode() != MainCommand::SetStatus &&
        AskYesNo(QStringLiteral("Установить статус?")) != QMessageBox::Yes)
        return;
    const qint64 orderId = m_composition.openedOrderId();
    // A nonzero result means the lock was refused, and nothing is changed.
    if (m_composition.documentLock().LockDocument(orderId) != 0)
        return;
    if (!m_status.SetStatus(orderId, QStringLiteral("ORDER_USL"), m_button.doneEvent(),
                            DocumentStatus::OnFailure::RollBack))
        return;
    // The status is set and committed: what follows reports its own failures.
    showNextPage();
    m_context.statusLine.setStatusDescr(QStringLiteral("Статус оформлен установлен"));
    QString message;
    m_composition.operations().GetMessage(orderId, message);
    // An empty order message leaves the fixed text alone; otherwise the message follows it on a
    // new line.
    ShowInfo(message.isEmpty() ? StatusSet : StatusSet + QStringLiteral("\r\n") + message);
}

void StatusTransition::showNextPage()
{
    // The page follows the work mode's order event, not the event just set: ORDER_USL_6 returns to
    // the start page, ORDER_USL_2 to the order list, and any other event stays on the current
    // page.
    const QString orderEvent = m_context.workMode.orderEvent();
    if (orderEvent == QStringLiteral("ORDER_USL_6"))
        m_context.navigator.showPage(ScanPage::Begin);
    else if (orderEvent == QStringLiteral("ORDER_USL_2"))
        // Entered only when the reloaded list is not empty.
        m_context.navigator.showPage(ScanPage::Orders);
}
