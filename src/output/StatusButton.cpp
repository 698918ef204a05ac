/*
 * Keeps the status button's caption, enabled state and stored done event in step with the work
 * mode and, in reception mode, with the opened order's test flag; StatusTransition later reads
 * that event through doneEvent().
 */
#include "output/StatusButton.h"

#include "common/WorkMode.h"
#include "common/WorkModeSource.h"
#include "composition/CompositionPage.h"

StatusButton::StatusButton(CompositionPage& page, const WorkModeSource& workMode)
    : m_page(page), m_workMode(workMode)
{
}

void StatusButton::applyWorkMode(const QString& caption, bool enabled, const QString& doneEvent)
{
    m_page.setStatusButton(caption, enabled);
    FDoneEvent = doneEvent;
}

void StatusButton::orderOpened(const QString& testFlag)
{
    // Outside reception mode the caption and event that applyWorkMode set stay as they are.
    if (m_workMode.workMode() != wmReception)
        return;
    bool number = false;
    // The flag counts as tested only when it parses as a number equal to 1: "1" or "1.0" give the
    // test event, while "", "0" or "x" end the reception.
    const bool tested = testFlag.toDouble(&number) == 1 && number;
    m_page.setStatusCaption(tested ? QStringLiteral("Тест. проведено")
                                   : QStringLiteral("Прием окончен"));
    FDoneEvent = tested ? QStringLiteral("ORDER_USL_5") : QStringLiteral("ORDER_USL_2");
}
